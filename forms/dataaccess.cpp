#include "dataaccess.h"

#include "common/modGlobal.h"
#include "platform/msgbox.h"
#include "platform/pointer.h"

namespace tolvane
{

clsDataStore &dataStore()
{
    if (!gDataStore)
        throw missingComponentError();
    return *gDataStore;
}

RuntimeError missingComponentError()
{
    return RuntimeError(ErrorNumber::CannotCreateObject,
                        QStringLiteral("The data-access component is not available"));
}

QString errorReportText(const RuntimeError &error)
{
    return QStringLiteral("Error: ") + QString::number(error.number()) + QStringLiteral("  -  ") +
           error.description();
}

void reportDataError(const RuntimeError &error, int style)
{
    CloseRecordset();
    setPointer(Pointer::Default);
    MsgBox(errorReportText(error), style);
}

bool tryWrite(const std::function<bool()> &write, QString *failure)
{
    try {
        return write();
    } catch (const RuntimeError &error) {
        if (failure)
            *failure = QStringLiteral("\r\n\r\n") + errorReportText(error) + QLatin1Char(' ');
        return false;
    }
}

} // namespace tolvane
