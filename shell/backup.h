#pragma once

namespace tolvane
{

/**
 * Offers a backup copy of the database before the day's work begins and,
 * on Yes, copies tolv/tolv.tvx to DataBackup/tolv.tvx in the program folder
 * and confirms. A copy that fails is passed over without a message.
 */
void OfferBackup();

/** The copy for a backup folder that already holds a database copy. Returns whether it was made. */
bool CopyDatabaseToBackup();

} // namespace tolvane
