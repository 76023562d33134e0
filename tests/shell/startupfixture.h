#pragma once

// A program folder for start-up tests, with every outside effect replaced:
// components come from a fake store (or a failing factory), detached
// processes are recorded instead of started, the shut-down only records,
// Pause reads a clock that runs fast, and message boxes are scripted.

#include "support/fakedatastore.h"

#include "common/modGlobal.h"
#include "platform/comfactory.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "platform/registry.h"
#include "platform/singleinstance.h"
#include "platform/urlopener.h"
#include "shell/frmMain.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tolvane::testing
{

struct StartupFixture {
    QTemporaryDir folder;
    std::shared_ptr<FakeDataStore> store = std::make_shared<FakeDataStore>();
    std::function<void()> failCreation; // throws when set
    int created = 0;
    int shutDowns = 0;
    QList<QStringList> started; // program, then its arguments
    qint64 clock = QDateTime(QDate(2026, 12, 15), QTime(9, 0)).toMSecsSinceEpoch();

    StartupFixture()
    {
        setProgramFolder(folder.path());
        Registry::setStoreFile(folder.filePath(QStringLiteral("registry.json")));
        SingleInstance::setLockFile(folder.filePath(QStringLiteral("tolvane.lock")));
        Com::setFactoryOverride([this](const QString &) -> std::shared_ptr<clsDataStore> {
            ++created;
            if (failCreation)
                failCreation();
            return store;
        });
        setProcessStarter([this](const QString &program, const QStringList &arguments) {
            started.append(QStringList{program} + arguments);
            return true;
        });
        setShutDownHook([this] { ++shutDowns; });
        setPauseClock([this] { return clock += 50; });
        MsgBoxScript::install();
    }

    ~StartupFixture()
    {
        delete mainWindow();
        SingleInstance::release();
        SingleInstance::setLockFile(QString());
        Com::setFactoryOverride({});
        setProcessStarter({});
        setShutDownHook({});
        setPauseClock({});
        MsgBoxScript::uninstall();
        Registry::setStoreFile(QString());
        setProgramFolder(QString());
        gDataStore.reset();
        gRecordset.reset();
        gBusinessName.clear();
        gTaxRate = 0;
        QDir::setCurrent(QDir::tempPath());
    }

    QString path(const QString &relative) const { return folder.filePath(relative); }

    /** Lays out a database file; its bytes are what a backup must copy. */
    QByteArray makeDatabase()
    {
        QDir(folder.path()).mkpath(QStringLiteral("tolv"));
        QByteArray bytes("SQLite format 3");
        bytes.append(QByteArray(4096, '\x5a'));
        QFile file(path(QStringLiteral("tolv/tolv.tvx")));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return bytes;
    }

    void setProfile(const QString &business, const QVariant &rate)
    {
        store->results.insert(
            QStringLiteral("GetBusinessRecord"),
            FakeDataStore::rows({QStringLiteral("Business"), QStringLiteral("TaxRate")},
                                {{business, rate}}));
    }
};

} // namespace tolvane::testing
