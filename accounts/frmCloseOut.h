#pragma once

#include "forms/recordlistwindow.h"

namespace tolvane
{

/**
 * The close-out windows: when a renter leaves, the manager picks the
 * account from the list the component offers and removes it, which frees
 * the unit it held. One record-list window, configured for private
 * accounts (frmCloseOutPrivate) and for commercial ones (frmCloseOutCommercial).
 */
RecordListConfig closeOutPrivateConfig();
RecordListConfig closeOutCommercialConfig();

} // namespace tolvane
