#pragma once

// The question a window asks before it saves what the user has entered.

namespace tolvane
{

/** Asks "Is everything correct? " with No as the default; true on Yes. */
bool confirmEntries();

} // namespace tolvane
