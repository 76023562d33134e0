// The private and commercial account update windows: the list, the pick,
// the checks, the record an update hands the component, moves, deletes and
// the print.

#include "accountfixtures.h"

#include "accounts/accountupdatewindow.h"
#include "common/modGlobal.h"
#include "forms/textbox.h"
#include "platform/msgbox.h"
#include "reports/DataReport.h"
#include "reports/reportwindow.h"
#include "support/childwindows.h"
#include "support/fakestorefixture.h"
#include "support/thrownerror.h"
#include "support/unitfixtures.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace tolvane;
using namespace tolvane::testing;

namespace
{

// Asked first by every save; the tests answer vbYes to go on, and checksInOrder shows that its
// default button is the second one.
const QString Question = QStringLiteral("Is everything correct? ");
// Shown after an update succeeds; the scripts answer it with vbOK before the print question comes.
const QString Updated =
    QStringLiteral("Account Record Updated! \r\n\r\nCustomer Account Record Updated! ");
// Shown when Update or Delete is pressed while no account is picked.
const QString NoRecord = QStringLiteral("No record selected! ");

// Lets each data-driven test run one body for both kinds of account window.
const AccountUpdateConfig &configOf(bool commercial)
{
    return commercial ? AccountUpdateConfig::commercialAccounts()
                      : AccountUpdateConfig::privateAccounts();
}

// The two kinds word the print question differently, so the prompt lists the tests expect depend
// on the kind.
QString printQuestion(bool commercial)
{
    return commercial ? QStringLiteral("Do you want to print this customer's profile now? ")
                      : QStringLiteral("Do you want to print this customer's profile record now? ");
}

// The customer name a unit records for the first account of each kind: the company, or for a
// private account the "first last" text that addPrivateAccount stores, here "Ann Smith".
QString renter(bool commercial)
{
    return commercial ? QStringLiteral("Dock Co") : QStringLiteral("Ann Smith");
}

// Short form for amounts given in cents: cents(4000) is 40.00.
Money cents(qint64 c)
{
    return Money::fromCents(c);
}

} // namespace

// Each test builds its own installation or fake store; init scripts the message boxes and makes
// pauses end at once, and cleanup undoes all of that, so no test sees another test's rows, answers
// or windows.
class tst_AccountUpdate : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_inst;
    // The store the tests use to seed rows and to read them back, apart from the fake that
    // recordWrites may put behind the window.
    std::shared_ptr<SqlCipherDataStore> m_store;

    /**
     * An installation with units A-01 to A-04 (rates 45.00 to 48.00) and one
     * account of the kind on A-01 with its own fee of 40.00, started
     * 5 January 2026; a second account of the kind holds A-03.
     */
    void useInstallation(bool commercial, const QString &longText = QString())
    {
        // A fresh installation on every call, so rows written by an earlier test are never seen
        // here.
        m_inst = std::make_unique<TestInstallation>();
        QVERIFY(m_inst->isValid());
        m_store = m_inst->newDataStore();
        QVERIFY(addUnits(*m_store, 4));
        const QDate start(2026, 1, 5);
        if (commercial) {
            // The long text, when given, replaces the company of a commercial account or the
            // employer of a private one; the rest of the account is the same either way.
            QVERIFY(addCommercialAccount(*m_store, QStringLiteral("C-1"),
                                         longText.isEmpty() ? renter(true) : longText,
                                         QStringLiteral("A-01"), cents(4000), start));
            QVERIFY(addCommercialAccount(*m_store, QStringLiteral("C-2"), QStringLiteral("Bay Ltd"),
                                         QStringLiteral("A-03"), cents(4700), start));
        } else {
            QVERIFY(addPrivateAccount(*m_store, QStringLiteral("P-1"), QStringLiteral("Smith"),
                                      QStringLiteral("Ann"), QStringLiteral("A-01"), cents(4000),
                                      start, longText));
            QVERIFY(addPrivateAccount(*m_store, QStringLiteral("P-2"), QStringLiteral("Hale"),
                                      QStringLiteral("Jo"), QStringLiteral("A-03"), cents(4700),
                                      start));
        }
    }

    // The caller owns the window; a window that never becomes active only gives a warning, and the
    // focus checks of the test then fail.
    static AccountUpdateWindow *openWindow(bool commercial)
    {
        auto *w = new AccountUpdateWindow(configOf(commercial));
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("the update window did not become active");
        return w;
    }

    // Selecting and then picking is the path a user's choice takes, so the window fills its boxes
    // exactly as it would for that choice.
    static void pickRow(AccountUpdateWindow *w, int row)
    {
        w->lvAccounts->selectRow(row);
        w->lvAccounts->pickSelected();
    }

    /**
     * Records the window's calls from here on; the fake answers the reads
     * with the installation's rows as they are now.
     */
    std::shared_ptr<FakeDataStore> recordWrites()
    {
        // Every unit lookup answers that the unit is vacant, so a unit check passes on any number;
        // the account lists are the real rows as they are at this moment and do not follow later
        // changes.
        auto fake = std::make_shared<FakeDataStore>();
        fake->results.insert(
            QStringLiteral("FindUnitByNumber"),
            FakeDataStore::rows({QStringLiteral("Vacant")}, {{QStringLiteral("YES")}}));
        fake->results.insert(QStringLiteral("GetPrivateAccounts"), m_store->GetPrivateAccounts());
        fake->results.insert(QStringLiteral("GetCommercialAccounts"),
                             m_store->GetCommercialAccounts());
        // The already-open window was filled from the real rows; from here on its calls go to the
        // fake, which records them.
        gDataStore = fake;
        return fake;
    }

    /** Whether the focus is in the unit-number box (or its text part). */
    static bool inUnitBox(AccountUpdateWindow *w)
    {
        QWidget *focused = QApplication::focusWidget();
        // A combo box that takes typing gives the focus to its text part, so the parent also
        // counts as the unit box.
        return focused && (focused == w->cboUnit || focused->parentWidget() == w->cboUnit);
    }

    QString stored(bool commercial, const QString &field)
    {
        // Reads the field from the recordset exactly as the read returns it, with no row chosen
        // first.
        const RecordsetPtr rs =
            commercial ? m_store->GetCommercialAccounts() : m_store->GetPrivateAccounts();
        return rs->value(field).toString();
    }

private slots:
    void init()
    {
        // Runs before every test, so no real box ever waits for a user and every Pause ends at
        // once.
        MsgBoxScript::install();
        useQuickClock();
    }

    void cleanup()
    {
        // Previews go first, while DataReport still holds its reports; the global store is dropped
        // before the test's own store, and the store before the installation it was opened on.
        closePreviews();
        DataReport::release();
        setPauseClock({});
        MsgBoxScript::uninstall();
        stopUsingDataStore();
        m_store.reset();
        m_inst.reset();
    }

    void list_data()
    {
        QTest::addColumn<bool>("commercial");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QString>("fee"); // the stored fee as the list shows it

        // The private list shows the 1250.00 fee without a thousands separator, while the
        // commercial list writes "1,250.00".
        QTest::newRow("private: 20 columns")
            << false
            << strings({"Acct ID",     "Last Name", "First Name", "Address",    "Address",
                        "City",        "State",     "Zip Code",   "Home Phone", "Work Phone",
                        "Email",       "Employer",  "Admin",      "Rental",     "Billing Cycle",
                        "Unit Number", "Unit Size", "Start Date", "Combo",      "Locked"})
            << "1250.00";
        QTest::newRow("commercial: 21 columns")
            << true
            << strings({"Acct ID",       "Company Name", "Address",   "Address",    "City",
                        "State",         "Zip Code",     "Telephone", "Fax Phone",  "Agent Name",
                        "Email",         "P O Number",   "Admin Fee", "Rental Fee", "Accessories",
                        "Billing Cycle", "Unit Number",  "Unit Size", "Start Date", "Combo",
                        "Locked"})
            << "1,250.00";
    }

    void list()
    {
        QFETCH(bool, commercial);
        QFETCH(QStringList, headers);
        QFETCH(QString, fee);

        m_inst = std::make_unique<TestInstallation>();
        QVERIFY(m_inst->isValid());
        m_store = m_inst->newDataStore();
        // One unit and one account with a fee of 1250.00, large enough for the thousands separator
        // to show.
        QVERIFY(addUnits(*m_store, 1));
        QVERIFY(commercial
                    ? addCommercialAccount(*m_store, QStringLiteral("C-1"), renter(true),
                                           QStringLiteral("A-01"), cents(125000), QDate(2026, 1, 5))
                    : addPrivateAccount(*m_store, QStringLiteral("P-1"), QStringLiteral("Smith"),
                                        QStringLiteral("Ann"), QStringLiteral("A-01"),
                                        cents(125000), QDate(2026, 1, 5)));
        QScopedPointer<AccountUpdateWindow> w(openWindow(commercial));
        QCOMPARE(w->windowTitle(), QStringLiteral("Tolvane  5.1.1"));
        // Opening with accounts on the list shows no message at all.
        QVERIFY(MsgBoxScript::records().isEmpty());

        QStringList shown;
        for (const ListColumn &c : w->lvAccounts->columns())
            shown.append(c.heading);
        QCOMPARE(shown, headers);
        // The rental column is found by its heading, so the index follows whatever header list the
        // row gives.
        const int rental = int(
            headers.indexOf(commercial ? QStringLiteral("Rental Fee") : QStringLiteral("Rental")));
        QCOMPARE(w->lvAccounts->text(0, rental), fee);
        QCOMPARE(w->lvAccounts->key(0), commercial ? QStringLiteral("C-1") : QStringLiteral("P-1"));
        // Before any pick the list sorts by header, holds the focus, the ID label is hidden and
        // the options stand at NO and Monthly.
        QVERIFY(w->lvAccounts->headerSorting());
        QCOMPARE(QApplication::focusWidget(), w->lvAccounts);
        QVERIFY(!w->lblID->isVisible());
        QCOMPARE(w->optLocked->chosen(), QStringLiteral("NO"));
        QCOMPARE(w->optCycle->chosen(), QStringLiteral("Monthly"));
    }

    void pickKeepsWhatIsStored_data()
    {
        QTest::addColumn<bool>("commercial");
        QTest::addColumn<int>("longBox");
        // The long text comes back as the company in box 0 of a commercial window or as the
        // employer in box 10 of a private one; the pick, the window and the save must all keep it
        // whole.
        QTest::newRow("private: a 55-character employer") << false << 10;
        QTest::newRow("commercial: a 50-character company") << true << 0;
    }

    void pickKeepsWhatIsStored()
    {
        QFETCH(bool, commercial);
        QFETCH(int, longBox);

        const QString longText = QString(commercial ? 50 : 55, QLatin1Char('E'));
        useInstallation(commercial, longText);
        QScopedPointer<AccountUpdateWindow> w(openWindow(commercial));
        // Rows are found by account key, since the list's order need not follow the order the
        // accounts were written in.
        pickRow(w.data(), w->lvAccounts->rowWithKey(commercial ? QStringLiteral("C-1")
                                                               : QStringLiteral("P-1")));

        QCOMPARE(w->lblID->text(), commercial ? QStringLiteral("C-1") : QStringLiteral("P-1"));
        QCOMPARE(w->txtBox[longBox]->text(), longText);
        // The account's own fee, not the unit's rate of 45.00.
        QCOMPARE(w->txtBox[AccountUpdateWindow::RentalFee]->text(), QStringLiteral("40.00"));
        QCOMPARE(w->lblUnit->text(), QStringLiteral("10X10"));
        QCOMPARE(w->cboUnit->currentText(), QStringLiteral("A-01"));
        QCOMPARE(w->datBox->date(), QDate(2026, 1, 5));
        // After a pick the focus is in the first text box.
        QCOMPARE(QApplication::focusWidget(), w->txtBox[0]);

        // Another unit offers its rate; the account's own unit gives its fee back.
        chooseUnit(w->cboUnit, QStringLiteral("A-02"));
        // A-02 holds no account, so the window offers A-02's own rate of 46.00.
        QCOMPARE(w->txtBox[AccountUpdateWindow::RentalFee]->text(), QStringLiteral("46.00"));
        chooseUnit(w->cboUnit, QStringLiteral("A-01"));
        QCOMPARE(w->txtBox[AccountUpdateWindow::RentalFee]->text(), QStringLiteral("40.00"));

        // Correcting a phone number keeps the fee, the date and the long text.
        w->txtBox[commercial ? 6 : 7]->setText(QStringLiteral("555-9999"));
        // Yes to the question, OK to the update message and No to the print question, so no
        // preview opens.
        MsgBoxScript::queue({vbYes, vbOK, vbNo});
        w->cmdSave->click();
        QCOMPARE(takePrompts(), (QStringList{Question, Updated, printQuestion(commercial)}));
        const RecordsetPtr rs =
            commercial ? m_store->GetCommercialAccounts() : m_store->GetPrivateAccounts();
        // The saved fee is still the account's 40.00, not A-01's rate of 45.00, because the user
        // never changed it.
        QCOMPARE(rs->value(QStringLiteral("RentalFee")).value<Money>(), cents(4000));
        QCOMPARE(rs->value(QStringLiteral("StartDate")).toDate(), QDate(2026, 1, 5));
        QCOMPARE(rs->text(commercial ? QStringLiteral("Company") : QStringLiteral("Employer")),
                 longText);

        // The window is cleared; a new pick shows the stored date again.
        QVERIFY(w->lblID->text().isEmpty());
        // After the save the date box is back at today, so only a fresh pick brings back the
        // stored start date.
        QCOMPARE(w->datBox->date(), QDate::currentDate());
        pickRow(w.data(), w->lvAccounts->rowWithKey(commercial ? QStringLiteral("C-1")
                                                               : QStringLiteral("P-1")));
        QCOMPARE(w->datBox->date(), QDate(2026, 1, 5));
    }

    void moveToAnotherUnit_data()
    {
        QTest::addColumn<bool>("commercial");
        QTest::newRow("private") << false;
        QTest::newRow("commercial") << true;
    }

    void moveToAnotherUnit()
    {
        QFETCH(bool, commercial);

        useInstallation(commercial);
        QScopedPointer<AccountUpdateWindow> w(openWindow(commercial));
        const QString account = commercial ? QStringLiteral("C-1") : QStringLiteral("P-1");
        pickRow(w.data(), w->lvAccounts->rowWithKey(account));
        // Moving the account from A-01 to A-02 and locking it must free A-01 and let A-02 to the
        // same renter.
        chooseUnit(w->cboUnit, QStringLiteral("A-02"));
        w->optLocked->setChosen(QStringLiteral("YES"));
        MsgBoxScript::queue({vbYes, vbOK, vbNo});
        w->cmdSave->click();
        QCOMPARE(takePrompts(), (QStringList{Question, Updated, printQuestion(commercial)}));

        QCOMPARE(unitStatus(*m_store, QStringLiteral("A-01")),
                 (UnitStatus{vacant(), QString(), QStringLiteral("NO")}));
        QCOMPARE(unitStatus(*m_store, QStringLiteral("A-02")),
                 (UnitStatus{QStringLiteral("NO"), renter(commercial), QStringLiteral("YES")}));
        const int row = w->lvAccounts->rowWithKey(account);
        // The list row now shows the new unit without being opened again, and the focus returns to
        // the list.
        QCOMPARE(w->lvAccounts->fieldValue(row, QStringLiteral("UnitID")).toString(),
                 QStringLiteral("A-02"));
        QCOMPARE(QApplication::focusWidget(), w->lvAccounts);
    }

    void unitRefusals_data()
    {
        QTest::addColumn<bool>("commercial");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("message");
        // The unit text is trimmed and written in capitals for the message: " Z-99 " is reported
        // as Z-99 and "a-03 " as A-03, which the second account holds.
        QTest::newRow("private: a unit no list holds") << false << " Z-99 "
                                                       << "Unit Z-99 is not in the unit list! ";
        QTest::newRow("commercial: a unit let to another account")
            << true << "A-03"
            << "Unit A-03 is let to another account! ";
        QTest::newRow("private: a unit let to another account, typed in small letters")
            << false << "a-03 "
            << "Unit A-03 is let to another account! ";
    }

    void unitRefusals()
    {
        QFETCH(bool, commercial);
        QFETCH(QString, unit);
        QFETCH(QString, message);

        useInstallation(commercial);
        QScopedPointer<AccountUpdateWindow> w(openWindow(commercial));
        pickRow(w.data(), 0);
        // Noted before the unit text is edited, so the refusal can be checked against the unit the
        // account really holds.
        const QString held = w->heldUnit();
        w->cboUnit->setEditText(unit);
        w->txtBox[AccountUpdateWindow::RentalFee]->setText(QStringLiteral("45"));
        // Only the question is answered; the refusal is the second box, and no update message
        // follows it.
        MsgBoxScript::queue({vbYes});
        w->cmdSave->click();

        const QList<MsgBoxRecord> records = MsgBoxScript::takeRecords();
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[1].prompt, message);
        QCOMPARE(records[1].icon(), int(vbCritical));
        QVERIFY(inUnitBox(w.data()));
        // After a refusal the held unit stays let, the pick stays in the window and the focus goes
        // to the unit box.
        QCOMPARE(unitStatus(*m_store, held).vacant, QStringLiteral("NO"));
        QVERIFY(!w->lblID->text().isEmpty());
    }

    void checksInOrder_data()
    {
        QTest::addColumn<bool>("commercial");
        QTest::addColumn<QList<int>>("blanked");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");

        const QString names = QStringLiteral("Incomplete information in Names or Address fields! ");
        const QString company =
            QStringLiteral("Incomplete information in Company Name or Address fields! ");
        const QString home = QStringLiteral("Incomplete information in City or State/Prov or "
                                            "Postal Code or Home Phone fields! ");
        const QString phone = QStringLiteral("Incomplete information in City or State/Prov or "
                                             "Postal Code or Telephone fields! ");
        const QString invalid = QStringLiteral("The Rental Fee field contains invalid characters! "
                                               "This field must contain numbers. ");
        // Private boxes run last name, first name, two address lines, city, state, postal code,
        // home phone, work phone, email and employer, then the fee in box 11; with last name and
        // city both blank, the names message comes first.
        QTest::newRow("private: names before the city") << false << QList<int>{4, 0} << "45"
                                                        << "A-01" << names << "txtPBox0";
        QTest::newRow("private: home phone") << false << QList<int>{7} << "45"
                                             << "A-01" << home << "txtPBox7";
        // With both the fee and the unit empty, the fee is the one reported, so the fee is checked
        // before the unit.
        QTest::newRow("private: fee before the unit") << false << QList<int>{} << ""
                                                      << ""
                                                      << "Please enter the Rental Fee! "
                                                      << "txtPBox11";
        QTest::newRow("private: letters in the fee") << false << QList<int>{} << "4o"
                                                     << "A-01" << invalid << "txtPBox11";
        // Blanking the second address line, the work phone, the email and the employer gets past
        // every check up to the unit; an empty focus column means the focus is expected in the
        // unit box.
        QTest::newRow("private: no unit") << false << QList<int>{3, 8, 9, 10} << "45"
                                          << "  "
                                          << "Please select the Unit Number! "
                                          << "";
        QTest::newRow("commercial: company of blanks") << true << QList<int>{0} << "45"
                                                       << "A-01" << company << "txtCBox0";
        QTest::newRow("commercial: telephone") << true << QList<int>{6} << "45"
                                               << "A-01" << phone << "txtCBox6";
        // The agent is checked before the fee, since the fee is also empty in this row.
        QTest::newRow("commercial: agent") << true << QList<int>{8} << ""
                                           << "A-01"
                                           << "Please enter the Agent's name! "
                                           << "txtCBox8";
        // Letters in the fee are reported before the empty unit.
        QTest::newRow("commercial: letters in the fee") << true << QList<int>{} << "abc"
                                                        << "" << invalid << "txtCBox11";
        // A fee with seventeen digits is refused with the short too-large message instead of the
        // invalid-characters one.
        QTest::newRow("private: a fee too large, the short message")
            << false << QList<int>{} << "99999999999999999"
            << "A-01"
            << "Rental Fee is too large! "
            << "txtPBox11";
    }

    void checksInOrder()
    {
        QFETCH(bool, commercial);
        QFETCH(QList<int>, blanked);
        QFETCH(QString, fee);
        QFETCH(QString, unit);
        QFETCH(QString, message);
        QFETCH(QString, focus);

        useInstallation(commercial);
        QScopedPointer<AccountUpdateWindow> w(openWindow(commercial));
        pickRow(w.data(), 0);
        // The fake is installed after the pick, so the pick was filled from the real rows, and any
        // update the window tried would be recorded.
        auto fake = recordWrites();
        for (int box : blanked)
            w->txtBox[box]->setText(QStringLiteral("  "));
        w->cboUnit->setEditText(unit);
        w->txtBox[AccountUpdateWindow::RentalFee]->setText(fee);
        MsgBoxScript::queue({vbYes});
        w->cmdSave->click();

        const QList<MsgBoxRecord> records = MsgBoxScript::takeRecords();
        QCOMPARE(records.size(), 2);
        // The question's default button is the second one, so Enter alone does not confirm a save.
        QCOMPARE(records[0].defaultButton(), int(vbDefaultButton2));
        QCOMPARE(records[1].prompt, message);
        QCOMPARE(records[1].icon(), int(vbCritical));
        if (focus.isEmpty())
            QVERIFY(inUnitBox(w.data()));
        else
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // Only the invalid-characters refusal selects the fee text; the check waits, since the
        // selection need not be there as soon as the box is shown.
        if (message == QLatin1String("The Rental Fee field contains invalid characters! "
                                     "This field must contain numbers. "))
            QTRY_COMPARE(w->txtBox[11]->selectedText(), fee);
        // A refused save must reach neither kind of update.
        QCOMPARE(fake->count(QStringLiteral("UpdatePrivateAccount")) +
                     fake->count(QStringLiteral("UpdateCommercialAccount")),
                 0);
    }

    void updateRecord_data()
    {
        QTest::addColumn<bool>("commercial");
        QTest::addColumn<QStringList>("texts");
        // The expected record: the ID, the boxes in order, the unit as written in the unit list,
        // the unit size, the cycle, the gate code, the lock flag, the held unit A-01 and an empty
        // last text; the private gate code keeps the case it was typed in, while the state and
        // postal code are trimmed and put in capitals and the email is put in small letters.
        QTest::newRow("private: gate as typed")
            << false
            << strings({"P-1", "Smith", "Ann", "1 Main St", "", "Port Ellis", "ON", "K1A 0B1",
                        "555-0101", "", "ann@x.com", "Acme", "A-02", "10X10", "Weekly", "ab12",
                        "YES", "A-01", ""});
        // For a commercial account the purchase order and the gate code go in capitals too.
        QTest::newRow("commercial: purchase order and gate in capitals")
            << true
            << strings({"C-1", "Dock Co", "9 Dock Rd", "", "Port Ellis", "ON", "K1A 0B1",
                        "555-0200", "555-0201", "Jo Hale", "ann@x.com", "PO-7B", "A-02", "10X10",
                        "Weekly", "AB12", "YES", "A-01", ""});
    }

    void updateRecord()
    {
        QFETCH(bool, commercial);
        QFETCH(QStringList, texts);

        useInstallation(commercial);
        QScopedPointer<AccountUpdateWindow> w(openWindow(commercial));
        pickRow(w.data(), w->lvAccounts->rowWithKey(texts.at(0)));
        auto fake = recordWrites();
        // The state box comes one place earlier in a commercial window because it has no
        // first-name box; the postal code box always follows the state.
        const int state = commercial ? 4 : 5;
        w->txtBox[state]->setText(QStringLiteral(" on "));
        w->txtBox[state + 1]->setText(QStringLiteral("k1a 0b1"));
        w->txtBox[9]->setText(QStringLiteral("Ann@X.com"));
        if (commercial)
            w->txtBox[10]->setText(QStringLiteral("po-7b"));
        else
            w->txtBox[10]->setText(QStringLiteral("Acme"));
        w->txtBox[AccountUpdateWindow::Gate]->setText(QStringLiteral("ab12"));
        w->optCycle->setChosen(QStringLiteral("Weekly"));
        w->optLocked->setChosen(QStringLiteral("YES"));
        // A unit typed with blanks and in small letters is sent as the unit list writes it.
        w->cboUnit->setEditText(QStringLiteral(" a-02 "));
        // The separator is accepted: "1,046.50" is handed on as 104650 cents.
        w->txtBox[AccountUpdateWindow::RentalFee]->setText(QStringLiteral("1,046.50"));
        // A date long past is handed on unchanged.
        w->datBox->setDate(QDate(1999, 12, 31));
        MsgBoxScript::queue({vbYes, vbOK, vbNo});
        w->cmdSave->click();

        const auto *call = fake->lastCall(commercial ? QStringLiteral("UpdateCommercialAccount")
                                                     : QStringLiteral("UpdatePrivateAccount"));
        QVERIFY(call);
        QCOMPARE(call->texts, texts);
        QCOMPARE(call->money, cents(104650));
        QCOMPARE(call->date, QDate(1999, 12, 31));
    }

    void refusedUpdateKeepsTheHeldUnit()
    {
        useInstallation(false);
        QScopedPointer<AccountUpdateWindow> w(openWindow(false));
        pickRow(w.data(), w->lvAccounts->rowWithKey(QStringLiteral("P-1")));
        auto fake = recordWrites();
        // Every update from here on fails, so the window must report the failure and keep the
        // account picked.
        fake->failing.insert(QStringLiteral("UpdatePrivateAccount"));
        chooseUnit(w->cboUnit, QStringLiteral("A-02"));
        MsgBoxScript::queue({vbYes});
        w->cmdSave->click();
        // After a failed update no print question follows.
        QCOMPARE(takePrompts(),
                 (QStringList{Question, QStringLiteral("Account Record was NOT Updated! ")}));
        QCOMPARE(w->lblID->text(), QStringLiteral("P-1"));

        fake->failing.clear();
        MsgBoxScript::queue({vbYes, vbOK, vbNo});
        w->cmdSave->click();
        const auto *call = fake->lastCall(QStringLiteral("UpdatePrivateAccount"));
        // The second try is a fresh update; it still names A-01 as the held unit, so the failed
        // update did not move the held unit to A-02.
        QCOMPARE(fake->count(QStringLiteral("UpdatePrivateAccount")), 2);
        QCOMPARE(call->texts.value(12), QStringLiteral("A-02"));
        QCOMPARE(call->texts.value(17), QStringLiteral("A-01"));
    }

    void deleteFreesTheHeldUnit_data()
    {
        QTest::addColumn<bool>("commercial");
        QTest::newRow("private") << false;
        QTest::newRow("commercial") << true;
    }

    void deleteFreesTheHeldUnit()
    {
        QFETCH(bool, commercial);

        useInstallation(commercial);
        const QString account = commercial ? QStringLiteral("C-1") : QStringLiteral("P-1");
        {
            // The window hands the component the held unit, not the edited text.
            QScopedPointer<AccountUpdateWindow> w(openWindow(commercial));
            pickRow(w.data(), w->lvAccounts->rowWithKey(account));
            auto fake = recordWrites();
            w->cboUnit->setEditText(QStringLiteral("A-03"));
            // No answers are queued: the delete goes straight to the store without asking first.
            w->cmdDelete->click();
            const auto *call = fake->lastCall(commercial ? QStringLiteral("DeleteCommercialAccount")
                                                         : QStringLiteral("DeletePrivateAccount"));
            QVERIFY(call);
            // The delete names the account and the unit it holds, A-01, and not the A-03 typed in
            // the box.
            QCOMPARE(call->strings, (QStringList{account, QStringLiteral("A-01")}));
            // The records of this first window are discarded, so the prompts taken below come only
            // from the second delete.
            MsgBoxScript::clear();
        }

        QScopedPointer<AccountUpdateWindow> w(openWindow(commercial));
        pickRow(w.data(), w->lvAccounts->rowWithKey(account));
        w->cboUnit->setEditText(QStringLiteral("A-03"));
        w->cmdDelete->click();
        QCOMPARE(takePrompts(), QStringList{QStringLiteral("Account Record Deleted! ")});
        // A-01 is vacant again, A-03 still belongs to the second account, one row is left, and the
        // window holds no pick or unit.
        QCOMPARE(unitStatus(*m_store, QStringLiteral("A-01")).vacant, vacant());
        QCOMPARE(unitStatus(*m_store, QStringLiteral("A-03")).vacant, QStringLiteral("NO"));
        QCOMPARE(w->lvAccounts->rowCount(), 1);
        QVERIFY(w->lblID->text().isEmpty());
        QVERIFY(w->heldUnit().isEmpty());
    }

    void deletingTheLastAccount()
    {
        m_inst = std::make_unique<TestInstallation>();
        QVERIFY(m_inst->isValid());
        m_store = m_inst->newDataStore();
        QVERIFY(addUnits(*m_store, 1));
        QVERIFY(addCommercialAccount(*m_store, QStringLiteral("C-1"), renter(true),
                                     QStringLiteral("A-01"), cents(4500), QDate(2026, 1, 5)));
        QScopedPointer<AccountUpdateWindow> w(openWindow(true));
        pickRow(w.data(), 0);
        w->cmdDelete->click();
        const QList<MsgBoxRecord> records = MsgBoxScript::takeRecords();
        QCOMPARE(records.size(), 2);
        // Deleting the only account shows the delete message first and then the no-accounts
        // warning, and leaves the list empty.
        QCOMPARE(records[0].icon(), int(vbInformation));
        QCOMPARE(records[1].prompt, QStringLiteral("No Commercial Account Records Were Found! "));
        QCOMPARE(records[1].icon(), int(vbExclamation));
        QCOMPARE(w->lvAccounts->rowCount(), 0);
    }

    void nothingPicked_data()
    {
        QTest::addColumn<bool>("commercial");
        QTest::addColumn<bool>("update");
        QTest::newRow("private update") << false << true;
        QTest::newRow("commercial delete") << true << false;
    }

    void nothingPicked()
    {
        QFETCH(bool, commercial);
        QFETCH(bool, update);

        useInstallation(commercial);
        QScopedPointer<AccountUpdateWindow> w(openWindow(commercial));
        pickRow(w.data(), 0);
        // Clear drops the pick and the held unit and gives the focus back to the list.
        w->cmdClear->click();
        QVERIFY(w->heldUnit().isEmpty());
        QCOMPARE(QApplication::focusWidget(), w->lvAccounts);
        auto fake = recordWrites();
        (update ? w->cmdSave : w->cmdDelete)->click();
        const QList<MsgBoxRecord> records = MsgBoxScript::takeRecords();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].prompt, NoRecord);
        QCOMPARE(records[0].icon(), int(vbExclamation));
        // Pressing Update or Delete with nothing picked shows only the no-record box and makes no
        // store call of any kind.
        QVERIFY(fake->calls.isEmpty());
    }

    void failingReads_data()
    {
        QTest::addColumn<bool>("commercial");
        QTest::addColumn<QString>("operation");
        QTest::newRow("private accounts") << false << "GetPrivateAccounts";
        QTest::newRow("commercial units") << true << "GetUnitList";
    }

    void failingReads()
    {
        QFETCH(bool, commercial);
        QFETCH(QString, operation);

        auto fake = std::make_shared<FakeDataStore>();
        // The fake fails only the named read; with no other results set, the account read that
        // succeeds returns no row.
        fake->failing.insert(operation);
        useAsDataStore(fake);
        // The failing read fails the opening with its error, for the menu to
        // show; the accounts, read first, may have said they found none.
        const QString thrown =
            thrownError([&] { QScopedPointer<AccountUpdateWindow> w(openWindow(commercial)); });
        QCOMPARE(thrown, FakeDataStore::FailureText);
        const QList<MsgBoxRecord> records = MsgBoxScript::takeRecords();
        // The unit list is read only after the accounts, so it fails only when the account read
        // got through and could already show its no-accounts box.
        const bool accountsRead = operation == QLatin1String("GetUnitList");
        QCOMPARE(records.size(), accountsRead ? 1 : 0);
        if (accountsRead)
            QVERIFY2(records[0].prompt.contains(QLatin1String("Were Found")),
                     qPrintable(records[0].prompt));
        if (!accountsRead)
            QVERIFY(!fake->calls.contains(QStringLiteral("GetUnitList")));
    }

    void enter_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("target");
        // Enter moves the focus along the boxes; the one it lands on has all its text selected.
        QTest::newRow("to the next box, text selected") << 8 << "txtCBox9";
        QTest::newRow("P. O. number to the unit list") << 10 << "cboCBox1";
        // Enter in the fee box only moves the focus to Update; no save starts, so no box is shown.
        QTest::newRow("rental fee to Update, not pressed") << 11 << "cmdCSave";
        QTest::newRow("gate combination to the start date") << 12 << "datCBox";
    }

    void enter()
    {
        QFETCH(int, box);
        QFETCH(QString, target);

        useInstallation(true);
        QScopedPointer<AccountUpdateWindow> w(openWindow(true));
        pickRow(w.data(), 0);
        TextBox *from = w->txtBox[box];
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        // The focus in the unit box's text part is counted as the unit box itself.
        QWidget *focused = inUnitBox(w.data()) ? w->cboUnit : QApplication::focusWidget();
        QCOMPARE(focused->objectName(), target);
        if (auto *next = qobject_cast<TextBox *>(focused))
            QTRY_COMPARE(next->selectedText(), next->text());
        QVERIFY(MsgBoxScript::records().isEmpty());
    }

    void pickOfOddFlags_data()
    {
        QTest::addColumn<QString>("cycle");
        QTest::addColumn<QString>("locked");
        // "Enter", or a click after an Enter on the "row" or on "no row".
        QTest::addColumn<QString>("pickedBy");
        QTest::addColumn<QString>("chosenCycle");
        QTest::addColumn<QString>("chosenLocked");

        // Each row stores one cycle and lock flag and shows what the options hold after a pick;
        // the options are set to Weekly and YES before every pick.
        QTest::newRow("cycle and flag as stored") << "Annually"
                                                  << "YES"
                                                  << "row"
                                                  << "Annually"
                                                  << "YES";
        // The cycle must match the option's text exactly: "annually" matches no option, so Weekly
        // stays chosen.
        QTest::newRow("a cycle in small letters keeps the option") << "annually"
                                                                   << "NO"
                                                                   << "row"
                                                                   << "Weekly"
                                                                   << "NO";
        // An empty lock flag leaves YES in place when the pick is a click, even after an earlier
        // Enter on no row, but sets NO when the pick is made by Enter.
        QTest::newRow("no flag, by a click: the pair stays") << "Weekly"
                                                             << ""
                                                             << "row"
                                                             << "Weekly"
                                                             << "YES";
        QTest::newRow("no flag, by a click after Enter on no row: the pair stays") << "Weekly"
                                                                                   << ""
                                                                                   << "no row"
                                                                                   << "Weekly"
                                                                                   << "YES";
        QTest::newRow("no flag, by Enter: NO") << "Weekly"
                                               << ""
                                               << "Enter"
                                               << "Weekly"
                                               << "NO";
        // The list took the focus when the window opened: its first row is current, unselected.
        QTest::newRow("no flag, by Enter on the row shown current: NO") << "Weekly"
                                                                        << ""
                                                                        << "Enter on current"
                                                                        << "Weekly"
                                                                        << "NO";
    }

    void pickOfOddFlags()
    {
        QFETCH(QString, cycle);
        QFETCH(QString, locked);
        QFETCH(QString, pickedBy);
        QFETCH(QString, chosenCycle);
        QFETCH(QString, chosenLocked);

        // The one fake row is built from the private list's own columns, with only the cycle, the
        // lock flag and the ID filled and every other field empty.
        QStringList fields;
        for (const ListColumn &c : AccountUpdateConfig::privateAccounts().columns)
            fields.append(c.field);
        QVariantList row;
        for (const QString &field : fields) {
            if (field == QLatin1String("Cycle"))
                row.append(cycle);
            else if (field == QLatin1String("Locked"))
                row.append(locked);
            else if (field == QLatin1String("PrivateID"))
                row.append(QStringLiteral("P-9"));
            else
                row.append(QVariant());
        }
        auto fake = std::make_shared<FakeDataStore>();
        fake->results.insert(QStringLiteral("GetPrivateAccounts"),
                             FakeDataStore::rows(fields, {row}));
        useAsDataStore(fake);
        QScopedPointer<AccountUpdateWindow> w(openWindow(false));
        // Drops whatever boxes opening over the one-row fake showed, so only the pick is left to
        // check.
        MsgBoxScript::clear();
        w->optCycle->setChosen(QStringLiteral("Weekly"));
        w->optLocked->setChosen(QStringLiteral("YES"));
        // The "Enter on current" row relies on the list showing its first row current with no row
        // selected, then picks it with Enter.
        if (pickedBy == QLatin1String("Enter on current"))
            QCOMPARE(w->lvAccounts->selectedRow(), -1);
        else
            w->lvAccounts->selectRow(pickedBy == QLatin1String("no row") ? -1 : 0);
        w->lvAccounts->setFocus();
        QTest::keyClick(w->lvAccounts, Qt::Key_Return);
        // For the click rows an Enter comes first, on the row or on no row; the options are then
        // set back before the click on the first cell makes the pick.
        if (!pickedBy.startsWith(QLatin1String("Enter"))) {
            // An earlier Enter, on the row or on none, does not make this click a pick by Enter.
            w->optCycle->setChosen(QStringLiteral("Weekly"));
            w->optLocked->setChosen(QStringLiteral("YES"));
            const QRect cell = w->lvAccounts->visualRect(w->lvAccounts->model()->index(0, 0));
            QTest::mouseClick(w->lvAccounts->viewport(), Qt::LeftButton, {}, cell.center());
        }
        QCOMPARE(w->lblID->text(), QStringLiteral("P-9"));
        QCOMPARE(w->optCycle->chosen(), chosenCycle);
        QCOMPARE(w->optLocked->chosen(), chosenLocked);
        // A row without a start date starts today.
        QCOMPARE(w->datBox->date(), QDate::currentDate());
    }

    void unitBoxIsHeardByItsCaption_data()
    {
        QTest::addColumn<bool>("commercial");
        QTest::newRow("private") << false;
        QTest::newRow("commercial") << true;
    }

    void unitBoxIsHeardByItsCaption()
    {
        QFETCH(bool, commercial);
        useInstallation(commercial);
        // The box takes typing: its text part is what a screen reader meets first, so that part
        // must carry the caption as well.
        QScopedPointer<AccountUpdateWindow> w(openWindow(commercial));
        // The box takes typing: its text part is what a screen reader meets first.
        QLineEdit *text = w->cboUnit->lineEdit();
        QVERIFY(text);
        QCOMPARE(w->cboUnit->accessibleName(), QStringLiteral("Unit Number"));
        QCOMPARE(text->accessibleName(), QStringLiteral("Unit Number"));
        QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(text);
        QVERIFY(heard);
        QCOMPARE(heard->text(QAccessible::Name), QStringLiteral("Unit Number"));
    }

    void tabOrder()
    {
        useInstallation(true);
        QScopedPointer<AccountUpdateWindow> w(openWindow(true));
        // Commercial tab order: the list, boxes 0 to 10, the unit list, the gate code, the start
        // date, the lock option, the fee, the cycle option, then the four buttons; the fee comes
        // only after the lock option.
        QStringList expected{QStringLiteral("lvCommercial")};
        for (int i = 0; i <= 10; ++i)
            expected << QStringLiteral("txtCBox%1").arg(i);
        expected << QStringLiteral("cboCBox1") << QStringLiteral("txtCBox12")
                 << QStringLiteral("datCBox") << QStringLiteral("optBox")
                 << QStringLiteral("txtCBox11") << QStringLiteral("optCCycle")
                 << QStringLiteral("cmdCSave") << QStringLiteral("cmdDelete")
                 << QStringLiteral("cmdCClear") << QStringLiteral("cmdExit");

        QStringList walked{expected.first()};
        w->lvAccounts->setFocus();
        for (int i = 1; i < expected.size(); ++i) {
            // Tab walks the sections of a date picker before it leaves it.
            QWidget *from = QApplication::focusWidget();
            // Tab is pressed until the focus moves, four times at most, because a date picker uses
            // Tabs to walk its own sections before it lets the focus go.
            for (int press = 0; press < 4 && QApplication::focusWidget() == from; ++press)
                QTest::keyClick(from, Qt::Key_Tab);
            QWidget *focused = QApplication::focusWidget();
            // A list's viewport, a combo's text part and an option stand for their control.
            while (focused && focused->objectName().isEmpty())
                focused = focused->parentWidget();
            walked << (focused ? focused->objectName() : QString());
        }
        QCOMPARE(walked, expected);
    }

    void backAfterThePrint_data()
    {
        QTest::addColumn<bool>("commercial");
        QTest::addColumn<bool>("print");
        QTest::newRow("private, not printed: at once") << false << false;
        QTest::newRow("private, printed: once the preview is closed") << false << true;
        QTest::newRow("commercial, not printed: at once") << true << false;
        QTest::newRow("commercial, printed: once the preview is closed") << true << true;
    }

    void backAfterThePrint()
    {
        QFETCH(bool, commercial);
        QFETCH(bool, print);

        useInstallation(commercial);
        MainWithAnotherChild main;
        auto *w = new AccountUpdateWindow(configOf(commercial));
        QMdiSubWindow *frame = main.show(w);

        pickRow(w, 0);
        // The third answer decides whether the profile is printed.
        MsgBoxScript::queue({vbYes, vbOK, print ? vbYes : vbNo});
        w->cmdSave->click();
        QCOMPARE(MsgBoxScript::takeRecords().size(), 3);
        // The preview asked for stays in front until it is closed; then, or
        // at once after No, the window is the active one with its list focused.
        if (print) {
            const QString report =
                commercial ? QStringLiteral("rptCoProfile") : QStringLiteral("rptPrvProfile");
            // A preview asked for is the active sub-window until it is closed.
            QCOMPARE(main.area->activeSubWindow(), openReportSubWindow(report));
            QVERIFY(closePreview(report));
        }
        // The check waits, because the window becomes active only after events run, whether the
        // preview was closed or No was answered.
        QTRY_COMPARE(main.area->activeSubWindow(), frame);
        QCOMPARE(QApplication::focusWidget(), w->lvAccounts);
    }

    void closedDuringThePrintWait()
    {
        useInstallation(false);
        QPointer<AccountUpdateWindow> w(openWindow(false));
        pickRow(w, 0);
        w->txtBox[8]->setText(QStringLiteral("555-7777"));
        MsgBoxScript::queue({vbYes, vbOK, vbYes});
        // The timer runs while the save waits on its boxes and the print, so the window is deleted
        // in the middle of its own save.
        QTimer::singleShot(0, this, [w] { delete w.data(); });
        w->cmdSave->click();
        QVERIFY(w.isNull());
        // The update reached the store even though the window did not outlive the save; box 8 is
        // the work phone, stored as Phone2.
        QCOMPARE(stored(false, QStringLiteral("Phone2")), QStringLiteral("555-7777"));
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("commercial");
        QTest::addColumn<QString>("file");
        QTest::newRow("private") << false << "update-private.png";
        QTest::newRow("commercial") << true << "update-commercial.png";
    }

    void screenshots()
    {
        QFETCH(bool, commercial);
        QFETCH(QString, file);

        useInstallation(commercial);
        QScopedPointer<AccountUpdateWindow> w(openWindow(commercial));
        pickRow(w.data(), 0);
        // A picture is written only when the screenshot folder is set, while the grab below is
        // checked on every run.
        saveScreenshot(w.data(), file);
        QVERIFY(!w->grab().isNull());
    }
};

QTEST_MAIN(tst_AccountUpdate)
#include "tst_accountupdate.moc"
