#pragma once

#include "forms/recordlistwindow.h"

namespace tolvane
{

/**
 * The windows that delete a saved statement or receipt again: the manager
 * picks it from the list of every document of its kind and deletes it; the
 * account's balance then follows its latest remaining document. One
 * record-list window, configured four times: private and commercial
 * statements (frmDeletePrvInvoice, frmDeleteCommercialInvoice) and private
 * and commercial receipts (frmDeletePrvReceipts, frmDeleteCommercialReceipts).
 */
RecordListConfig deletePrivateStatementsConfig();
RecordListConfig deleteCommercialStatementsConfig();
RecordListConfig deletePrivateReceiptsConfig();
RecordListConfig deleteCommercialReceiptsConfig();

} // namespace tolvane
