#pragma once

// The question a window asks before it saves what the user has entered.

namespace tolvane
{

class HandlerGuard;

/**
 * Asks "Is everything correct? " with No as the default; true on Yes while
 * the guard's window is still there. For a window closed while the question
 * was up nothing is saved: its entries went with it.
 */
bool confirmEntries(const HandlerGuard &guard);

} // namespace tolvane
