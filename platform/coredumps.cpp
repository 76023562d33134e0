#include "coredumps.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace tolvane
{

bool disableCoreDumps()
{
    // Both: a zero core limit alone still lets a core pipe handler
    // (core_pattern "|...") receive the memory, and a process that is not
    // dumpable writes no core whatever the limit.
    const rlimit none{0, 0};
    const bool limited = ::setrlimit(RLIMIT_CORE, &none) == 0;
    const bool undumpable = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    return limited && undumpable;
}

} // namespace tolvane
