#pragma once

#include "forms/recordlistwindow.h"

class QWidget;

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

/** A new close-out window for private accounts. */
QWidget *newCloseOutPrivate();
/** A new close-out window for commercial accounts. */
QWidget *newCloseOutCommercial();

} // namespace tolvane
