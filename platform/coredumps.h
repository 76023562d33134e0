#pragma once

namespace tolvane
{

/**
 * Keeps the process's memory, which holds the database key once the
 * component has opened the database, out of core files: no core is written
 * when the process crashes, and other processes of the same user cannot
 * attach to it or read its memory through /proc. Returns false when the
 * system refused either step.
 */
bool disableCoreDumps();

} // namespace tolvane
