#include "modMain.h"

#include "backup.h"
#include "common/modGlobal.h"
#include "errorlog.h"
#include "frmMain.h"
#include "frmSplash.h"

#include "datastore/installation.h"
#include "facility/frmAddBusiness.h"
#include "forms/dataaccess.h"
#include "platform/comfactory.h"
#include "platform/coredumps.h"
#include "platform/msgbox.h"
#include "platform/pictures.h"
#include "platform/pointer.h"
#include "platform/programfolder.h"
#include "platform/registry.h"
#include "platform/singleinstance.h"
#include "platform/urlopener.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

#include <functional>
#include <memory>

namespace tolvane
{

namespace
{

constexpr long ErrorOther = 51; // errors that carry no number of their own

/**
 * The start-up error handler. Returns true when start-up goes on with the
 * next step (file not found and path or file access errors), false when the
 * error was logged and reported and start-up stops.
 */
bool handleStartupError(long number, const QString &description)
{
    if (number == ErrorNumber::FileNotFound || number == ErrorNumber::PathFileAccess) {
        setPointer(Pointer::Default);
        return true;
    }
    setPointer(Pointer::Hourglass);
    // A log that cannot be written does not keep the message from showing.
    ErrorLog::append(programPath(InstallPath::ErrorLog), number, description);
    setPointer(Pointer::Default);
    gProcName = QStringLiteral("SubMain Load Procedure");
    MsgBox(QStringLiteral("ERROR #") + QString::number(number) + QStringLiteral("\r\n\r\n") +
               description + QStringLiteral("\r\n") +
               QStringLiteral("In the: ModMain code module") + QStringLiteral("\r\n") +
               QStringLiteral("Procedure: ") + gProcName,
           vbCritical + vbOKOnly);
    return false;
}

enum class StepResult { Next, Stop };

/** Runs one step of start-up; a failure goes to the error handler. */
StepResult runStep(const std::function<void()> &step)
{
    long number = 0;
    QString description;
    try {
        step();
        return StepResult::Next;
    } catch (const RuntimeError &error) {
        number = error.number();
        description = error.description();
    } catch (const std::exception &error) {
        number = ErrorOther;
        description = QString::fromLocal8Bit(error.what());
    }
    return handleStartupError(number, description) ? StepResult::Next : StepResult::Stop;
}

void clearClipboard()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->clear();
    }
}

void registerComponent()
{
    const QString tool = registrationTool();
    qint64 pid = 0;
    // Start-up does not wait for the registration; only a creation that
    // finds the class unregistered does, once.
    if (!tool.isEmpty() && startDetachedProcess(tool, registrationArguments(), &pid))
        Com::noteRegistrationStarted(pid);
}

// A registry file that cannot be read is kept under another name before the
// registration writes a new one, and the user is told once.
void setAsideDamagedRegistry()
{
    const QString keptAs = Registry::setAsideDamagedStore();
    if (keptAs.isEmpty())
        return;
    setPointer(Pointer::Default);
    MsgBox(QStringLiteral("The registry could not be read. It was kept as ") + keptAs +
               QStringLiteral(" and a new one was begun. "),
           vbExclamation + vbOKOnly);
    setPointer(Pointer::Hourglass);
}

} // namespace

QString registrationTool()
{
    const QString name = QStringLiteral("tolvregsvr");
    for (const QString &folder : {QCoreApplication::applicationDirPath(), programFolder()}) {
        const QFileInfo candidate(QDir(folder).filePath(name));
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.absoluteFilePath();
    }
    // The search path only: never the current folder.
    return QStandardPaths::findExecutable(name);
}

QStringList registrationArguments()
{
    return {QStringLiteral("/s"),
            QFileInfo(programPath(InstallPath::Component)).absoluteFilePath()};
}

bool CheckDatabase()
{
    setPointer(Pointer::Hourglass);
    if (QDir::currentPath() != programFolder())
        QDir::setCurrent(programFolder());
    const bool found = QFileInfo(programPath(InstallPath::Database)).isFile();
    setPointer(Pointer::Arrow);
    return found;
}

bool LoadStartupProfile()
{
    gRecordset = std::make_shared<Recordset>();
    // A read that fails is not an empty profile: it throws to the error
    // handler instead of offering the first-use window, which would add a
    // second profile row.
    gRecordset = dataStore().GetBusinessRecord();
    if (!gRecordset)
        throw RuntimeError(91, QStringLiteral("Object variable or With block variable not set"));

    if (gRecordset->isEmpty()) {
        auto profile = std::make_unique<frmAddBusiness>();
        const bool saved = profile->runModal();
        CloseRecordset();
        return saved;
    }

    try {
        gBusinessName = gRecordset->text(QStringLiteral("Business"));
    } catch (const RuntimeError &) {
    }
    try {
        const QVariant rate = gRecordset->value(QStringLiteral("TaxRate"));
        bool ok = false;
        const double value = rate.metaType() == QMetaType::fromType<Money>()
                                 ? (ok = true, rate.value<Money>().toDouble())
                                 : rate.toDouble(&ok);
        if (ok)
            gTaxRate = value;
    } catch (const RuntimeError &) {
    }
    CloseRecordset();
    setPointer(Pointer::Default);
    return true;
}

int Main()
{
    // Before anything can read the database key.
    disableCoreDumps();
    // Every window carries the program's icon, those Qt makes itself (the print
    // and page set-up dialogs) too.
    QGuiApplication::setWindowIcon(programIcon());
    setPointer(Pointer::Hourglass);
    clearClipboard();
    if (!SingleInstance::acquire()) {
        setPointer(Pointer::Default);
        MsgBox(programTitle() + QStringLiteral(" is already running on this computer! "),
               vbExclamation + vbOKOnly);
        return StartupAlreadyRunning;
    }
    setAsideDamagedRegistry();
    registerComponent();

    int status = StartupRunning;
    frmMain *main = nullptr;
    std::unique_ptr<frmSplash> splash;
    const std::function<void()> steps[] = {
        [] {
            // The help file is found by the help viewer in the program folder.
        },
        [] { gDataStore = Com::CreateObject(QString::fromLatin1(TOLVEX_CLASS_NAME)); },
        [&status] {
            if (!CheckDatabase()) {
                setPointer(Pointer::Default);
                MsgBox(QStringLiteral("Database Not Found.") + QStringLiteral("\r\n\r\n") +
                           QStringLiteral("The database must reside in the folder where it was "
                                          "originally installed."),
                       vbCritical + vbOKOnly, QStringLiteral(" ERROR - DATABASE NOT FOUND"));
                status = StartupDatabaseMissing;
                ShutDownProgram();
            }
        },
        [] { QCoreApplication::processEvents(); },
        [] { OfferBackup(); },
        [&status] {
            if (!LoadStartupProfile())
                status = StartupDeclined;
        },
        [&main] { main = new frmMain; },
        [&splash] {
            splash = std::make_unique<frmSplash>();
            splash->load();
        },
        [] { setPointer(Pointer::Hourglass); },
        [&splash] {
            if (splash)
                splash->close();
            splash.reset();
        },
        [] { setPointer(Pointer::Default); },
        [&main] {
            if (main)
                main->show();
        },
    };
    for (const auto &step : steps) {
        if (runStep(step) == StepResult::Stop) {
            delete main;
            return StartupFailed;
        }
        if (status != StartupRunning) {
            delete main;
            return status;
        }
    }
    return StartupRunning;
}

} // namespace tolvane
