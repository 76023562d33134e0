#include "confirmentries.h"

#include "platform/msgbox.h"

#include <QString>

namespace tolvane
{

bool confirmEntries()
{
    return MsgBox(QStringLiteral("Is everything correct? "),
                  vbYesNo + vbQuestion + vbDefaultButton2) == vbYes;
}

} // namespace tolvane
