/*
 * Asks before a save and counts only Yes; a window closed during the question gives no answer,
 * which never equals vbYes.
 */
#include "confirmentries.h"

#include "forms/handlerguard.h"
#include "platform/msgbox.h"

#include <QString>

namespace tolvane
{

bool confirmEntries(const HandlerGuard &guard)
{
    return guard.ask(QStringLiteral("Is everything correct? "),
                     vbYesNo + vbQuestion + vbDefaultButton2) == vbYes;
}

} // namespace tolvane
