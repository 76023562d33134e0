#pragma once

// A facility for the statement and receipt window tests: a keyed test
// installation with a profile, four units, two private and two commercial
// accounts, a main window whose child-window area shows the windows and
// their previews, a clock that lets Pause end at once, and scripted boxes.

#include "datastore/records.h"
#include "support/childwindows.h"
#include "support/fakedatastore.h"
#include "support/testinstallation.h"

#include "billing/billingwindow.h"
#include "platform/comfactory.h"
#include "platform/programfolder.h"

#include "common/modGlobal.h"
#include "forms/textbox.h"
#include "platform/msgbox.h"
#include "reports/DataReport.h"
#include "reports/printreport.h"
#include "reports/reportwindow.h"

#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace tolvane::testing
{

using namespace Qt::StringLiterals;

/** The stored document of that number, positioned on its row; null when there is none. */
inline RecordsetPtr documentRow(const RecordsetPtr &documents, const QString &idField,
                                const QString &id)
{
    for (documents->moveFirst(); !documents->eof(); documents->moveNext())
        if (documents->text(idField) == id)
            return documents;
    return nullptr;
}

/** The stored statement or receipt of that number, of either kind; null when there is none. */
inline RecordsetPtr storedDocument(clsDataStore &store, bool receipt, const QString &id)
{
    const bool isPrivate = id.startsWith(QLatin1String("P-"));
    const RecordsetPtr all =
        receipt ? (isPrivate ? store.GetPrivateReceipts() : store.GetCommercialReceipts())
                : (isPrivate ? store.GetPrivateInvoices() : store.GetCommercialInvoices());
    return documentRow(all, receipt ? u"ReceiptID"_s : u"InvoiceID"_s, id);
}

/** How many statements or receipts of both kinds are stored. */
inline int documentCount(clsDataStore &store, bool receipt)
{
    return receipt ? store.GetPrivateReceipts()->recordCount() +
                         store.GetCommercialReceipts()->recordCount()
                   : store.GetPrivateInvoices()->recordCount() +
                         store.GetCommercialInvoices()->recordCount();
}

/** The stored row of the account, or null. */
inline RecordsetPtr accountRow(clsDataStore &store, const QString &id)
{
    const bool isPrivate = id.startsWith(QLatin1String("P-"));
    const RecordsetPtr rows =
        isPrivate ? store.GetPrivateAccounts() : store.GetCommercialAccounts();
    return documentRow(rows, isPrivate ? QStringLiteral("PrivateID") : QStringLiteral("CompanyID"),
                       id);
}

/** Writes the window's picture under the screenshot folder when TOLVANE_SCREENSHOTS names one. */
inline void saveScreenshot(QWidget *window, const QString &fileName)
{
    const QString folder =
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("TOLVANE_SCREENSHOTS"));
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QWidget *shown = window->parentWidget() ? window->parentWidget() : window;
    shown->grab().save(QDir(folder).filePath(fileName));
}

/** Picks the account's row as a click does. */
inline void pick(BillingWindow *w, const QString &key)
{
    const int row = w->list->rowWithKey(key);
    QVERIFY2(row >= 0, qPrintable(key));
    w->list->selectRow(row);
    w->list->pickSelected();
}

/**
 * Presses the window's button of that name, or picks a row ("pick:C-2"), at
 * the first wait of the handler that runs next.
 */
inline void pressWhileWaiting(BillingWindow *w, const QString &what)
{
    QTimer::singleShot(0, w, [w, what] {
        if (what.startsWith(QLatin1String("pick:")))
            pick(w, what.mid(5));
        else
            w->findChild<QPushButton *>(what)->click();
    });
}

/** Types the texts into the boxes from the first on. */
inline void type(BillingWindow *w, const QStringList &texts)
{
    for (int i = 0; i < texts.size(); ++i)
        w->txtBox[i]->setText(texts[i]);
}

/** The sub total, tax and total due as the window shows them. */
inline QStringList totalsShown(const BillingWindow *w)
{
    return {w->totalLabel(0)->text(), w->totalLabel(1)->text(), w->totalLabel(2)->text()};
}

/** The stored amounts of the row's fields, in plain "1234.50" form. */
inline QStringList storedAmounts(const RecordsetPtr &row, const QStringList &fields)
{
    QStringList amounts;
    for (const QString &field : fields)
        amounts.append(row->value(field).value<Money>().toPlainString());
    return amounts;
}

/** One account of each kind as the component lists them, for the fake store. */
inline RecordsetPtr fakeAccounts(bool isPrivate)
{
    const auto m = [](qint64 c) { return QVariant::fromValue(Money::fromCents(c)); };
    if (isPrivate)
        return FakeDataStore::rows(
            {u"PrivateID"_s, u"LName"_s,    u"FName"_s,    u"Add1"_s,      u"Add2"_s,
             u"City"_s,      u"State"_s,    u"Zip"_s,      u"Phone1"_s,    u"Phone2"_s,
             u"Email"_s,     u"Employer"_s, u"AdminFee"_s, u"RentalFee"_s, u"Accessory"_s,
             u"Cycle"_s,     u"UnitID"_s,   u"UnitSize"_s, u"StartDate"_s, u"BalanceDue"_s},
            {{u"P-1"_s,
              u"Doe"_s,
              u"Jane"_s,
              u"12 Elm Street"_s,
              u""_s,
              u"Dover"_s,
              u"NH"_s,
              u"03820"_s,
              u""_s,
              u""_s,
              u""_s,
              u""_s,
              m(1000),
              m(4500),
              m(500),
              u"Monthly"_s,
              u"A1"_s,
              u"10X10"_s,
              QDate(2026, 11, 1),
              m(0)}});
    return FakeDataStore::rows({u"CompanyID"_s, u"Company"_s,   u"Add1"_s,      u"Add2"_s,
                                u"City"_s,      u"State"_s,     u"Zip"_s,       u"Phone1"_s,
                                u"FPhone"_s,    u"Agent"_s,     u"Email"_s,     u"PONo"_s,
                                u"AdminFee"_s,  u"RentalFee"_s, u"Accessory"_s, u"Cycle"_s,
                                u"UnitID"_s,    u"UnitSize"_s,  u"StartDate"_s, u"BalanceDue"_s},
                               {{u"C-1"_s,
                                 u"Harbor Freight Co"_s,
                                 u"1 Dock Road"_s,
                                 u""_s,
                                 u"Portsmouth"_s,
                                 u"NH"_s,
                                 u"03801"_s,
                                 u""_s,
                                 u""_s,
                                 u"Sam Agent"_s,
                                 u""_s,
                                 u"po-77"_s,
                                 m(1000),
                                 m(4500),
                                 m(500),
                                 u"Quarterly"_s,
                                 u"A3"_s,
                                 u"10X20"_s,
                                 QDate(2026, 11, 1),
                                 m(5000)}});
}

/**
 * A program folder whose component is a fake store holding one account of
 * each kind, with 41 as the last statement and receipt number.
 */
struct FakeFixture {
    QTemporaryDir folder;
    std::shared_ptr<FakeDataStore> store = std::make_shared<FakeDataStore>();
    FakeFixture()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        setProgramFolder(folder.path());
        Com::setFactoryOverride(
            [this](const QString &) -> std::shared_ptr<clsDataStore> { return store; });
        gDataStore = store;
        gTaxRate = 0.05;
        MsgBoxScript::install();
        store->results.insert(QStringLiteral("GetPrivateAccounts"), fakeAccounts(true));
        store->results.insert(QStringLiteral("GetCommercialAccounts"), fakeAccounts(false));
        store->results.insert(QStringLiteral("GetLastInvoiceID"),
                              FakeDataStore::rows({u"NewInvoiceID"_s}, {{41}}));
        store->results.insert(QStringLiteral("GetLastReceiptID"),
                              FakeDataStore::rows({u"NewReceiptID"_s}, {{41}}));
    }
    ~FakeFixture()
    {
        MsgBoxScript::uninstall();
        Com::setFactoryOverride({});
        setProgramFolder(QString());
        gDataStore.reset();
        gRecordset.reset();
        gTaxRate = 0;
    }
};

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
        other[NewCommercialAccountText::Agent] = QStringLiteral("Lee Other");
        other[NewCommercialAccountText::PONumber] = QStringLiteral("po-88");
        store->SaveNewCommercialAccount(other, opened, openingAmounts());

        main.setCentralWidget(area);
        main.resize(1400, 1000);
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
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
        const Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint |
                                      Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        QMdiSubWindow *frame = area->addSubWindow(window, flags);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
        main.activateWindow();
        area->setActiveSubWindow(frame);
        return window;
    }

    /** Opens another child window, a box the user types into, beside the windows shown. */
    QLineEdit *showOtherWindow()
    {
        auto *box = new QLineEdit;
        box->setObjectName(QStringLiteral("otherWindow"));
        QMdiSubWindow *frame = area->addSubWindow(box);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
        return box;
    }

    /** The texts the open preview of the report prints on its first page. */
    static QStringList printed(const QString &reportName)
    {
        QStringList texts;
        if (ReportWindow *preview = openReportWindow(reportName))
            for (const report::PlacedItem &item : preview->laidOut().pages.value(0).items)
                texts.append(item.text);
        return texts;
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
