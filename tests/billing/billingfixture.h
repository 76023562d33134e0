#pragma once

// A facility for the statement and receipt window tests: a keyed test
// installation with a profile, four units, two private and two commercial
// accounts, a main window whose child-window area shows the windows and
// their previews, a clock that lets Pause end at once, and scripted boxes.

#include "datastore/records.h"
#include "support/testinstallation.h"

#include "common/modGlobal.h"
#include "platform/msgbox.h"
#include "reports/DataReport.h"

#include <QDateTime>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcessEnvironment>
#include <QTest>

namespace tolvane::testing
{

/** The stored document of that number, positioned on its row; null when there is none. */
inline RecordsetPtr documentRow(const RecordsetPtr &documents, const QString &idField,
                                const QString &id)
{
    for (documents->moveFirst(); !documents->eof(); documents->moveNext())
        if (documents->text(idField) == id)
            return documents;
    return nullptr;
}

/** The stored row of the account, or null. */
inline RecordsetPtr accountRow(clsDataStore &store, const QString &id)
{
    const bool isPrivate = id.startsWith(QLatin1String("P-"));
    const RecordsetPtr rows = isPrivate ? store.GetPrivateAccounts() : store.GetCommercialAccounts();
    return documentRow(rows, isPrivate ? QStringLiteral("PrivateID") : QStringLiteral("CompanyID"),
                       id);
}

/** Writes the window's picture under the screenshot folder when TOLVANE_SCREENSHOTS names one. */
inline void saveScreenshot(QWidget *window, const QString &fileName)
{
    const QString folder = QProcessEnvironment::systemEnvironment().value(
        QStringLiteral("TOLVANE_SCREENSHOTS"));
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QWidget *shown = window->parentWidget() ? window->parentWidget() : window;
    shown->grab().save(QDir(folder).filePath(fileName));
}

struct BillingFixture {
    TestInstallation inst;
    std::shared_ptr<SqlCipherDataStore> store;
    QMainWindow main;
    QMdiArea *area = new QMdiArea;
    qint64 clock = QDateTime(QDate(2026, 12, 15), QTime(9, 0)).toMSecsSinceEpoch();

    BillingFixture()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        store = inst.newDataStore();
        gDataStore = store;
        gTaxRate = 0.05;
        gBusinessName = QStringLiteral("Seacoast Storage");
        store->AddBusinessProfile(profile(), 0.05, cents(1500), 5);
        for (int i = 1; i <= 4; ++i)
            store->AddUnit(unitRecord(QStringLiteral("A%1").arg(i), QStringLiteral("U%1").arg(i)),
                           cents(4500));
        const QDate opened(2026, 11, 1);
        store->SaveNewPrivateAccount(privateAccount(QStringLiteral("P-1"), QStringLiteral("A1")),
                                     opened, openingAmounts());
        store->SaveNewPrivateAccount(privateAccount(QStringLiteral("P-2"), QStringLiteral("A2"),
                                                    QStringLiteral("Roe"), QString()),
                                     opened, openingAmounts());
        store->SaveNewCommercialAccount(
            commercialAccount(QStringLiteral("C-1"), QStringLiteral("A3")), opened,
            openingAmounts(5000, 0));
        TextArray other = commercialAccount(QStringLiteral("C-2"), QStringLiteral("A4"),
                                            QStringLiteral("Bay Tools"));
        other[9] = QStringLiteral("Lee Other");
        other[11] = QStringLiteral("po-88");
        store->SaveNewCommercialAccount(other, opened, openingAmounts());

        main.setCentralWidget(area);
        main.resize(1400, 1000);
        main.show();
        main.activateWindow();
        QTest::qWaitForWindowActive(&main);
        setPauseClock([this] { return clock += 50; });
        MsgBoxScript::install();
    }

    ~BillingFixture()
    {
        MsgBoxScript::uninstall();
        setPauseClock({});
        delete area;
        DataReport::release();
        gRecordset.reset();
        gDataStore.reset();
        gTaxRate = 0;
        gBusinessName.clear();
    }

    /** Shows the window in the child-window area, as the main window does. */
    template <class Window> Window *show(Window *window)
    {
        QMdiSubWindow *frame = area->addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
        main.activateWindow();
        area->setActiveSubWindow(frame);
        return window;
    }

    /** The titles of the open previews. */
    QStringList previews() const
    {
        QStringList titles;
        for (QMdiSubWindow *sub : area->subWindowList())
            if (sub->windowTitle().startsWith(QLatin1String("Tolvane - ")))
                titles.append(sub->windowTitle());
        return titles;
    }
};

} // namespace tolvane::testing
