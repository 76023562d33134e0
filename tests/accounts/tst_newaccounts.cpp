// The new-account window: its two frames, their totals and checks, the
// record each save hands the component, numbers, units and the print.

#include "accountfixtures.h"

#include "accounts/frmNewClients.h"
#include "accounts/newaccountframe.h"
#include "common/modGlobal.h"
#include "forms/textbox.h"
#include "platform/msgbox.h"
#include "reports/DataReport.h"
#include "reports/printreport.h"
#include "reports/reportwindow.h"
#include "support/childwindows.h"
#include "support/fakestorefixture.h"
#include "support/thrownerror.h"
#include "support/unitfixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace tolvane;
using namespace tolvane::testing;

namespace
{

// The confirmation asked before every save; the tests expect it as the first recorded box of a
// save.
const QString Question = QStringLiteral("Is everything correct? ");
const QString PrintQuestion =
    QStringLiteral("Do you want to print this customer's profile record now? ");
// The same long text is expected when a rental fee with letters is refused by Sub Total and by
// Save.
const QString FeeInvalid =
    QStringLiteral("The Rental Fee amount contains invalid characters! This field must "
                   "contain numbers. ");

/** The caption label that names the widget. */
QLabel *captionOf(QWidget *window, QWidget *field)
{
    // Returns the first label in the window whose buddy is the field, or nullptr when no label has
    // it as buddy; boxes() fails on nullptr.
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->buddy() == field)
            return label;
    return nullptr;
}

/** Fills every box a save requires, with the first vacant unit chosen and a fee. */
void fillRequired(NewAccountFrame *f)
{
    // Boxes 0 to 10 get "x0" to "x10", so no required text box is empty.
    for (int i = 0; i <= 10; ++i)
        f->txtBox[i]->setText(QStringLiteral("x%1").arg(i));
    // The first entry of the unit list, A-01 in the fake store, is chosen.
    chooseUnit(f->cboUnit, f->cboUnit->itemText(0));
    // Set after the unit is chosen, because choosing a unit fills the rental fee with that unit's
    // rate (30.00 for B-02 in savedRecord); setting it first would leave the rate instead of 45.
    f->txtBox[NewAccountFrame::RentalFee]->setText(QStringLiteral("45"));
}

RecordsetPtr vacantUnits()
{
    // The rows come back in this order, so A-01 is listed first; savedRecord relies on B-02 having
    // size 5X5 and a rate of 3000 cents.
    return FakeDataStore::rows(
        {QStringLiteral("UnitSize"), QStringLiteral("UnitNo"), QStringLiteral("Rate")},
        {{QStringLiteral("10X10"), QStringLiteral("A-01"),
          QVariant::fromValue(Money::fromCents(4500))},
         {QStringLiteral("5X5"), QStringLiteral("B-02"),
          QVariant::fromValue(Money::fromCents(3000))}});
}

/**
 * Stands in for the message box of the print question, asked while the
 * window is hidden: the box takes the activation from the main window, and
 * nothing gives it back when the box closes (so it goes here, and on a
 * display without a window manager).
 */
class QuestionWhileHidden : public QObject
{
public:
    // Parented to the sub-window frame, so it is destroyed with the frame; it watches the frame
    // through an event filter.
    explicit QuestionWhileHidden(QWidget *frame) : QObject(frame)
    {
        frame->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Acts only on the first hide of the frame itself, and m_asked keeps it from acting again
        // on later hides.
        if (event->type() == QEvent::HideToParent && watched == parent() && !m_asked) {
            m_asked = true;
            // The box is a plain widget that is shown and made active; it is destroyed, and so
            // closed, when this block ends.
            QWidget box;
            box.show();
            box.activateWindow();
            if (!QTest::qWaitForWindowActive(&box))
                qWarning("the stand-in box did not become active");
        }
        // Returning false lets the hide go ahead unchanged.
        return false;
    }

private:
    bool m_asked = false;
};

} // namespace

class tst_NewAccounts : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_inst;
    // Set only by useInstallation; tests that use the fake store leave it null.
    std::shared_ptr<SqlCipherDataStore> m_store;

    // The caller owns the returned window, which has no parent. If the window does not become
    // active the test only warns, and later focus and key checks may then fail.
    static frmNewClients *openWindow()
    {
        auto *w = new frmNewClients;
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("the new-account window did not become active");
        return w;
    }

    static NewAccountFrame *frameOf(frmNewClients *w, bool commercial)
    {
        // True picks the commercial frame, false the private one.
        return commercial ? w->fraCommercial : w->fraPrivate;
    }

    /** The fake store as the data store, with two vacant units; no installation is made. */
    static std::shared_ptr<FakeDataStore> useFakeStore()
    {
        auto fake = std::make_shared<FakeDataStore>();
        // Without this result the window would find no vacant unit when it opens (see unitReads).
        fake->results.insert(QStringLiteral("GetVacantUnits"), vacantUnits());
        // The private counter answers 0; GetLastCompanyID has no entry here, and savedRecord
        // inserts one when it saves a commercial account.
        fake->results.insert(QStringLiteral("GetLastPrivateID"),
                             FakeDataStore::rows({QStringLiteral("NewPrivateID")}, {{0}}));
        // The window reads through this store until cleanup calls stopUsingDataStore.
        useAsDataStore(fake);
        return fake;
    }

    // Opens a fresh installation and adds the given number of units. A failing QVERIFY returns
    // only from this helper: the caller keeps running, but the test is already marked failed.
    void useInstallation(int units)
    {
        m_inst = std::make_unique<TestInstallation>();
        QVERIFY(m_inst->isValid());
        m_store = m_inst->newDataStore();
        QVERIFY(addUnits(*m_store, units));
    }

private slots:
    void init()
    {
        // From here on, message boxes are recorded for takeRecords and answered from the queue
        // that the tests fill.
        MsgBoxScript::install();
        useQuickClock();
        // Each test starts at a 7 % tax rate; subTotal sets its own rate.
        gTaxRate = 0.07;
    }

    void cleanup()
    {
        // Previews and the report are released before the clock, the box script and the data store
        // they may still use.
        closePreviews();
        DataReport::release();
        setPauseClock({});
        MsgBoxScript::uninstall();
        stopUsingDataStore();
        // The store reference goes before the installation that created it.
        m_store.reset();
        m_inst.reset();
    }

    void boxes_data()
    {
        // The columns are the frame, the box index in txtBox, its caption, its typing limit, its
        // horizontal alignment, its tooltip, and whether the caption label carries the same
        // tooltip.
        QTest::addColumn<bool>("commercial");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<bool>("labelTooltip");

        const int left = Qt::AlignLeft, centre = Qt::AlignHCenter, right = Qt::AlignRight;
        QTest::newRow("last name") << false << 0 << " Last Name" << 35 << left << "" << false;
        QTest::newRow("employer holds 55")
            << false << 10 << " Employer" << 55 << left << "" << false;
        QTest::newRow("private state centred")
            << false << 5 << " State / Prov" << 25 << centre << "" << false;
        QTest::newRow("company holds 50") << true << 0 << " Company" << 50 << left << "" << false;
        QTest::newRow("commercial state centred")
            << true << 4 << " State / Prov" << 25 << centre << "" << false;
        QTest::newRow("agent, box and label tipped") << true << 8 << " Agent Name" << 35 << left
                                                     << " Name of company representative " << true;
        QTest::newRow("purchase order, box tipped")
            << true << 10 << " P. O. Number" << 35 << left
            << " Purchase Order number if applicable " << false;
        QTest::newRow("admin fee") << false << 11 << " Admin Fee" << 10 << right
                                   << " Administration Fee if applicable " << false;
        QTest::newRow("accessories")
            << true << 13 << " Accessories" << 10 << right << " Locks, boxes, etc. " << true;
        QTest::newRow("total due") << false << 16 << " TOTAL DUE" << 10 << right << "" << false;
        QTest::newRow("amount paid") << true << 17 << " Amount Paid" << 10 << right << "" << false;
        QTest::newRow("gate combination") << true << 18 << " Gate Combo" << 25 << left
                                          << " Combination to main gate if applicable " << false;
    }

    void boxes()
    {
        QFETCH(bool, commercial);
        QFETCH(int, box);
        QFETCH(QString, caption);
        QFETCH(int, limit);
        QFETCH(int, alignment);
        QFETCH(QString, tooltip);
        QFETCH(bool, labelTooltip);

        useFakeStore();
        QScopedPointer<frmNewClients> w(openWindow());
        // Every row also checks the window title and both frame titles.
        QCOMPARE(w->windowTitle(), QStringLiteral("Tolvane  5.1  -  Add New Accounts"));
        QCOMPARE(w->fraPrivate->title(), QStringLiteral("[ Add Private Account ]"));
        QCOMPARE(w->fraCommercial->title(), QStringLiteral("[ Add Commercial Account ]"));

        TextBox *b = frameOf(w.data(), commercial)->txtBox[box];
        QLabel *label = captionOf(w.data(), b);
        QVERIFY(label);
        QCOMPARE(label->text(), caption);
        // The accessible name is the caption without its padding, for example "Last Name" for "
        // Last Name".
        QCOMPARE(b->accessibleName(), caption.trimmed());
        QCOMPARE(b->typingLimit(), limit);
        QCOMPARE(int(b->alignment() & Qt::AlignHorizontal_Mask), alignment);
        QCOMPARE(b->toolTip(), tooltip);
        QCOMPARE(label->toolTip(), labelTooltip ? tooltip : QString());
        // Only boxes 14 to 16 are read-only; these are the sub total, tax and total that Sub Total
        // computes.
        QCOMPARE(b->isReadOnly(), box >= 14 && box <= 16);
    }

    void subTotal_data()
    {
        QTest::addColumn<bool>("commercial");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QStringList>("typed"); // admin, rental, accessories, amount paid
        QTest::addColumn<QStringList>("shown"); // boxes 11 to 16; empty when refused
        QTest::addColumn<QString>("message");   // empty when accepted
        QTest::addColumn<int>("focus");

        const QStringList none;
        // Worked through: 10 + 45 + 0 = 55, 7 % of 55 is 3.85, and the total is 58.85.
        QTest::newRow("private: 7 % of 55, empty accessories count 0")
            << false << 0.07 << strings({"10", "45", "", ""})
            << strings({"10.00", "45.00", "0.00", "55.00", "3.85", "58.85"}) << "" << 17;
        QTest::newRow("commercial: the same")
            << true << 0.07 << strings({"10", "45", "", ""})
            << strings({"10.00", "45.00", "0.00", "55.00", "3.85", "58.85"}) << "" << 17;
        QTest::newRow("private: no tax at a rate of 0")
            << false << 0.0 << strings({"10", "45", "", ""})
            << strings({"10.00", "45.00", "0.00", "55.00", "0.00", "55.00"}) << "" << 17;
        // A negative rate gives no tax, the same as a rate of 0.
        QTest::newRow("commercial: no tax below 0")
            << true << -0.01 << strings({"", "45", "", ""})
            << strings({"0.00", "45.00", "0.00", "45.00", "0.00", "45.00"}) << "" << 17;
        // 30 × 0.0525 = 1.575, which is shown as 1.58.
        QTest::newRow("private: tax rounds half away from zero")
            << false << 0.0525 << strings({"", "30", "", ""})
            << strings({"0.00", "30.00", "0.00", "30.00", "1.58", "31.58"}) << "" << 17;
        // Commas are accepted on input: 1234.5 + 1,000 gives 2,234.50, shown with a thousands
        // separator.
        QTest::newRow("commercial: thousands read and shown")
            << true << 0.0 << strings({"", "1234.5", "1,000", ""})
            << strings({"0.00", "1,234.50", "1,000.00", "2,234.50", "0.00", "2,234.50"}) << ""
            << 17;
        QTest::newRow("private: a large total is shown whole")
            << false << 0.0 << strings({"1000000", "234567.89", "", ""})
            << strings(
                   {"1,000,000.00", "234,567.89", "0.00", "1,234,567.89", "0.00", "1,234,567.89"})
            << "" << 17;
        // A refused entry names its field, and the focus goes to that box: 13 for accessories, 11
        // for the admin fee, 12 for the rental fee.
        QTest::newRow("private: letters in the accessories refused")
            << false << 0.07 << strings({"10", "45", "abc", ""}) << none
            << "Accessories is not a number! " << 13;
        QTest::newRow("commercial: letters in the admin fee refused")
            << true << 0.07 << strings({"1O", "45", "", ""}) << none
            << "Admin Fee is not a number! " << 11;
        QTest::newRow("private: letters in the rental fee, its own message")
            << false << 0.07 << strings({"", "45x", "", ""}) << none << FeeInvalid << 12;
        QTest::newRow("commercial: a rental fee too large, the short message")
            << true << 0.07 << strings({"", "99999999999999999", "", ""}) << none
            << "Rental Fee is too large! " << 12;
        // Sub Total ignores letters in the amount paid: 45 × 0.07 = 3.15, total 48.15, and box 17
        // keeps "ten". Save does check it (amountPaidCheckedAtSave).
        QTest::newRow("commercial: the amount paid is neither read nor changed")
            << true << 0.07 << strings({"", "45", "", "ten"})
            << strings({"0.00", "45.00", "0.00", "45.00", "3.15", "48.15"}) << "" << 17;
    }

    void subTotal()
    {
        QFETCH(bool, commercial);
        QFETCH(double, rate);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shown);
        QFETCH(QString, message);
        QFETCH(int, focus);

        useFakeStore();
        gTaxRate = rate;
        QScopedPointer<frmNewClients> w(openWindow());
        NewAccountFrame *f = frameOf(w.data(), commercial);
        const int boxes[] = {11, 12, 13, 17};
        for (int i = 0; i < 4; ++i)
            f->txtBox[boxes[i]]->setText(typed.at(i));
        f->cmdTotals->click();

        const QList<MsgBoxRecord> records = MsgBoxScript::takeRecords();
        // On success the focus goes to the amount paid, box 17; on refusal it goes to the refused
        // box.
        QCOMPARE(QApplication::focusWidget(), f->txtBox[focus]);
        if (message.isEmpty()) {
            QVERIFY(records.isEmpty());
            for (int i = 0; i < 6; ++i)
                QCOMPARE(f->txtBox[11 + i]->text(), shown.at(i));
            // Box 17 is neither rewritten nor formatted.
            QCOMPARE(f->txtBox[17]->text(), typed.at(3));
            return;
        }
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].prompt, message);
        // A refusal shows exactly one critical box.
        QCOMPARE(records[0].icon(), int(vbCritical));
        // Nothing is turned into 0: the boxes keep what was typed.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f->txtBox[boxes[i]]->text(), typed.at(i));
        // A refusal writes no sub total, so box 14 of the fresh window stays empty.
        QVERIFY(f->txtBox[14]->text().isEmpty());
        // QTRY because the selection of the refused box may be applied only after control returns
        // to the event loop; the whole text ends up selected.
        QTRY_COMPARE(f->txtBox[focus]->selectedText(), f->txtBox[focus]->text());
    }

    void checksInOrder_data()
    {
        QTest::addColumn<bool>("commercial");
        // Each listed box is set to three spaces, which the save checks treat as empty.
        QTest::addColumn<QList<int>>("blanked"); // boxes emptied (to blanks)
        QTest::addColumn<bool>("unit");          // a unit chosen
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus"); // the object name of the control given the focus

        const QString names = QStringLiteral("Incomplete information in Names or Address fields! ");
        const QString company =
            QStringLiteral("Incomplete information in Company or Address fields! ");
        const QString home = QStringLiteral("Incomplete information in City or State/Prov or "
                                            "Postal Code or Home Phone fields! ");
        const QString phone = QStringLiteral("Incomplete information in City or State/Prov or "
                                             "Postal Code or Telephone fields! ");
        // Only the first failing check is reported: with boxes 4 and 1 blank, the names check
        // comes first and the focus goes to box 1.
        QTest::newRow("private: a last name of blanks is empty")
            << false << QList<int>{0} << true << "45" << names << "txtPBox0";
        QTest::newRow("private: names before the city")
            << false << QList<int>{4, 1} << true << "45" << names << "txtPBox1";
        QTest::newRow("private: first address line")
            << false << QList<int>{2} << true << "45" << names << "txtPBox2";
        QTest::newRow("private: home phone")
            << false << QList<int>{7} << true << "45" << home << "txtPBox7";
        // Boxes 3, 8, 9 and 10 are optional for a private account, so with them blank the first
        // failure is the missing unit.
        QTest::newRow("private: second address line and employer are free")
            << false << QList<int>{3, 8, 9, 10} << false << "45"
            << "Please select a Unit Number! "
            << "cboPBox1";
        // With a unit chosen, an empty fee is reported next and the focus goes to the fee box.
        QTest::newRow("private: the fee after the unit") << false << QList<int>{} << true << ""
                                                         << "Please enter the rental fee amount! "
                                                         << "txtPBox12";
        QTest::newRow("private: letters in the fee")
            << false << QList<int>{} << true << "4x5" << FeeInvalid << "txtPBox12";
        QTest::newRow("commercial: company")
            << true << QList<int>{0} << true << "45" << company << "txtCBox0";
        QTest::newRow("commercial: telephone")
            << true << QList<int>{6} << true << "45" << phone << "txtCBox6";
        // Box 8 is optional for a commercial account; when both the unit and the fee are missing,
        // the unit is reported.
        QTest::newRow("commercial: agent not required, unit before fee")
            << true << QList<int>{8} << false << ""
            << "Please select the Unit Number! "
            << "cboCBox1";
        // A fee of spaces counts as no fee.
        QTest::newRow("commercial: no fee") << true << QList<int>{} << true << "  "
                                            << "Please enter the Rental Fee amount! "
                                            << "txtCBox12";
    }

    void checksInOrder()
    {
        QFETCH(bool, commercial);
        QFETCH(QList<int>, blanked);
        QFETCH(bool, unit);
        QFETCH(QString, fee);
        QFETCH(QString, message);
        QFETCH(QString, focus);

        auto fake = useFakeStore();
        QScopedPointer<frmNewClients> w(openWindow());
        NewAccountFrame *f = frameOf(w.data(), commercial);
        fillRequired(f);
        for (int box : blanked)
            f->txtBox[box]->setText(QStringLiteral("   "));
        if (!unit)
            f->units->clearChoice();
        f->txtBox[NewAccountFrame::RentalFee]->setText(fee);
        // Answering Yes to the confirmation lets the checks run; they run after the question, so
        // it is always the first box.
        MsgBoxScript::queue({vbYes});
        f->cmdSave->click();

        const QList<MsgBoxRecord> records = MsgBoxScript::takeRecords();
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0].prompt, Question);
        // The confirmation uses its second button as the default.
        QCOMPARE(records[0].defaultButton(), int(vbDefaultButton2));
        QCOMPARE(records[1].prompt, message);
        QCOMPARE(records[1].icon(), int(vbCritical));
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // When a check fails, neither account counter is read.
        QCOMPARE(fake->count(QStringLiteral("GetLastPrivateID")) +
                     fake->count(QStringLiteral("GetLastCompanyID")),
                 0);
    }

    // Unlike Sub Total, Save refuses letters in the amount paid; it focuses and selects the box,
    // and neither the counter nor the save is called.
    void amountPaidCheckedAtSave()
    {
        auto fake = useFakeStore();
        QScopedPointer<frmNewClients> w(openWindow());
        NewAccountFrame *f = w->fraCommercial;
        fillRequired(f);
        f->txtBox[NewAccountFrame::AmountPaid]->setText(QStringLiteral("ten"));
        MsgBoxScript::queue({vbYes});
        f->cmdSave->click();

        const QList<MsgBoxRecord> records = MsgBoxScript::takeRecords();
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[1].prompt, QStringLiteral("Amount Paid is not a number! "));
        QCOMPARE(records[1].icon(), int(vbCritical));
        QCOMPARE(QApplication::focusWidget(), f->txtBox[NewAccountFrame::AmountPaid]);
        QTRY_COMPARE(f->txtBox[NewAccountFrame::AmountPaid]->selectedText(), QStringLiteral("ten"));
        QCOMPARE(fake->count(QStringLiteral("GetLastCompanyID")), 0);
        QCOMPARE(fake->count(QStringLiteral("SaveNewCommercialAccount")), 0);
    }

    // Answering No stops the save after the question alone.
    void declinedQuestionChangesNothing()
    {
        useFakeStore();
        QScopedPointer<frmNewClients> w(openWindow());
        w->fraCommercial->txtBox[0]->setText(QStringLiteral("  Dock Co  "));
        MsgBoxScript::queue({vbNo});
        w->fraPrivate->cmdSave->click();
        QCOMPARE(takePrompts(), QStringList{Question});
        // The padded text in the other frame stays untrimmed.
        QCOMPARE(w->fraCommercial->txtBox[0]->text(), QStringLiteral("  Dock Co  "));
    }

    void savedRecord_data()
    {
        QTest::addColumn<bool>("commercial");
        QTest::addColumn<QVariant>("lastNumber");
        QTest::addColumn<QStringList>("texts");

        // Expected fields sent to the save: number P-42 after a last number of 41, the trimmed
        // last name, the state and postal code in upper case, the e-mail in lower case, the unit,
        // its size, the cycle, the first name plus last name, and the gate in upper case for a
        // private account.
        QTest::newRow("private: casing, full name, next number")
            << false << QVariant(41)
            << strings({"P-42", "Smith", "ann", "1 Main", "", "Port Ellis", "ME", "K1A 0B1",
                        "555-1", "", "ann@x.com", "Acme", "B-02", "5X5", "Quarterly", "ann Smith",
                        "AB12", ""});
        // With no last number stored, the commercial number starts at C-1, and the gate is sent as
        // typed.
        QTest::newRow("commercial: gate as typed, first number after none")
            << true << QVariant()
            << strings({"C-1", "Smith", "ann", "1 Main", "Port Ellis", "ME", "K1A 0B1", "555-1", "",
                        "Jo", "ann@x.com", "po-9", "B-02", "5X5", "Quarterly", "ab12", ""});
    }

    void savedRecord()
    {
        QFETCH(bool, commercial);
        QFETCH(QVariant, lastNumber);
        QFETCH(QStringList, texts);

        auto fake = useFakeStore();
        const QString counter =
            commercial ? QStringLiteral("NewCompanyID") : QStringLiteral("NewPrivateID");
        // The counter query answers one row whose column is named after the kind of account.
        fake->results.insert(commercial ? QStringLiteral("GetLastCompanyID")
                                        : QStringLiteral("GetLastPrivateID"),
                             FakeDataStore::rows({counter}, {{lastNumber}}));
        QScopedPointer<frmNewClients> w(openWindow());
        NewAccountFrame *f = frameOf(w.data(), commercial);
        const QStringList typed = commercial
                                      ? strings({" Smith ", "ann", "1 Main", "Port Ellis", "me",
                                                 "k1a 0b1", "555-1", "", "Jo", "Ann@X.COM", "po-9"})
                                      : strings({" Smith ", "ann", "1 Main", "", "Port Ellis", "me",
                                                 "k1a 0b1", "555-1", "", "Ann@X.COM", "Acme"});
        for (int i = 0; i <= 10; ++i)
            f->txtBox[i]->setText(typed.at(i));
        f->txtBox[NewAccountFrame::Gate]->setText(QStringLiteral("ab12"));
        f->optCycle->setChosen(QStringLiteral("Quarterly"));
        f->datBox->setDate(QDate(2026, 1, 5));
        // Choosing B-02 fills the fee with its rate, 30.00, and the size label with 5X5, as the
        // next two checks confirm.
        chooseUnit(f->cboUnit, QStringLiteral("B-02"));
        QCOMPARE(f->txtBox[NewAccountFrame::RentalFee]->text(), QStringLiteral("30.00"));
        QCOMPARE(f->lblUnit->text(), QStringLiteral("5X5"));
        f->txtBox[NewAccountFrame::AdminFee]->setText(QStringLiteral("10"));
        f->txtBox[NewAccountFrame::AmountPaid]->setText(QStringLiteral("20"));

        // The answers are Yes to the confirmation, OK to the saved box, and No to printing.
        MsgBoxScript::queue({vbYes, vbOK, vbNo});
        f->cmdSave->click();

        const QString saved = commercial ? QStringLiteral("New Commercial Account Record Saved! ")
                                         : QStringLiteral("New Private Account Record Saved! ");
        QCOMPARE(takePrompts(), (QStringList{Question, saved, PrintQuestion}));
        const auto *call = fake->lastCall(commercial ? QStringLiteral("SaveNewCommercialAccount")
                                                     : QStringLiteral("SaveNewPrivateAccount"));
        QVERIFY(call);
        QCOMPARE(call->texts, texts);
        QCOMPARE(call->date, QDate(2026, 1, 5));
        const auto c = [](qint64 cents) { return Money::fromCents(cents); };
        // Amounts sent: admin 10.00, rent 30.00, accessories 0, sub total 40.00, 7 % tax 2.80,
        // total 42.80, paid 20.00, and a last amount of 0.
        QCOMPARE(call->amounts,
                 (AmountArray{c(1000), c(3000), c(0), c(4000), c(280), c(4280), c(2000), c(0)}));

        // The frame is cleared, and the unit let leaves both frames' lists.
        QVERIFY(f->txtBox[0]->text().isEmpty());
        // The cycle goes back to Monthly, the date to today, and the focus to the first box.
        QCOMPARE(f->optCycle->chosen(), QStringLiteral("Monthly"));
        QCOMPARE(f->datBox->date(), QDate::currentDate());
        QVERIFY(!f->units->hasChoice());
        QCOMPARE(w->focusWidget(), f->txtBox[0]);
        for (NewAccountFrame *frame : {w->fraPrivate, w->fraCommercial}) {
            // B-02 leaves the lists of both frames, so each keeps one of the two vacant units.
            QCOMPARE(frame->cboUnit->count(), 1);
            QVERIFY(!frame->units->contains(QStringLiteral("B-02")));
        }
        // The window stays open after a save.
        QVERIFY(w->isVisible());
    }

    void failuresRefuseTheSave_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("throws");
        QTest::addColumn<QString>("message");
        QTest::newRow("counter that cannot be read")
            << "GetLastPrivateID" << true << FakeDataStore::FailureText;
        QTest::newRow("save refused")
            << "SaveNewPrivateAccount" << false << "Account Record was NOT Saved! ";
        QTest::newRow("save that fails")
            << "SaveNewPrivateAccount" << true << FakeDataStore::FailureText;
    }

    void failuresRefuseTheSave()
    {
        QFETCH(QString, operation);
        QFETCH(bool, throws);
        QFETCH(QString, message);

        // The flag picks which fake set gets the operation: throwing or failing.
        auto fake = useFakeStore();
        (throws ? fake->throwing : fake->failing).insert(operation);
        QScopedPointer<frmNewClients> w(openWindow());
        fillRequired(w->fraPrivate);
        MsgBoxScript::queue({vbYes});
        w->fraPrivate->cmdSave->click();

        const QList<MsgBoxRecord> records = MsgBoxScript::takeRecords();
        QCOMPARE(records.size(), 2);
        QVERIFY2(records[1].prompt.contains(message), qPrintable(records[1].prompt));
        QCOMPARE(records[1].icon(), int(vbCritical));
        QVERIFY(!records[1].prompt.contains(QLatin1String("P-0")));
        if (operation == QLatin1String("GetLastPrivateID"))
            QCOMPARE(fake->count(QStringLiteral("SaveNewPrivateAccount")), 0);
        // The entries stay, with the totals worked out.
        QCOMPARE(w->fraPrivate->txtBox[0]->text(), QStringLiteral("x0"));
        // The totals were worked out before the failing step: box 11 is empty and the fee is 45,
        // so box 14 shows 45.00.
        QCOMPARE(w->fraPrivate->txtBox[14]->text(), QStringLiteral("45.00"));
    }

    void firstNumbersLetTheUnits()
    {
        // A real installation with three units.
        useInstallation(3);
        // This update on A-03 keeps it off the list of units offered for rent.
        m_store->UpdateUnit({QStringLiteral("U3"), QStringLiteral("A-03"), QStringLiteral("10X10"),
                             QStringLiteral("NO"), QString()},
                            Money::fromCents(4700));
        // Set before the save because the profile report printed here is opened afterwards.
        gBusinessName = QStringLiteral("Harbour Point Self Storage");
        // A main window with an MDI area is shown first, for the report window to open in.
        QMainWindow main;
        main.setCentralWidget(new QMdiArea);
        main.show();
        QScopedPointer<frmNewClients> w(openWindow());
        // Out of service is not offered.
        QCOMPARE(w->fraPrivate->cboUnit->count(), 2);

        NewAccountFrame *p = w->fraPrivate;
        fillRequired(p);
        p->txtBox[0]->setText(QStringLiteral("Smith"));
        p->txtBox[1]->setText(QStringLiteral("Ann"));
        // Yes to printing opens the private profile preview, and the new-account window stays
        // visible.
        MsgBoxScript::queue({vbYes, vbOK, vbYes});
        p->cmdSave->click();
        QCOMPARE(takePrompts(),
                 (QStringList{Question, QStringLiteral("New Private Account Record Saved! "),
                              PrintQuestion}));
        QVERIFY(openReportWindow(QStringLiteral("rptPrvProfile")));
        QVERIFY(w->isVisible());

        NewAccountFrame *c = w->fraCommercial;
        // The private save took A-01 out of both frames' lists, leaving one unit.
        QCOMPARE(c->cboUnit->count(), 1);
        fillRequired(c);
        c->txtBox[0]->setText(QStringLiteral("Dock Co"));
        MsgBoxScript::queue({vbYes, vbOK, vbNo});
        c->cmdSave->click();
        QCOMPARE(MsgBoxScript::takeRecords().size(), 3);

        const RecordsetPtr privates = m_store->GetPrivateAccounts();
        // On an empty installation the first numbers are P-1 and C-1.
        QCOMPARE(privates->text(QStringLiteral("PrivateID")), QStringLiteral("P-1"));
        const RecordsetPtr companies = m_store->GetCommercialAccounts();
        QCOMPARE(companies->text(QStringLiteral("CompanyID")), QStringLiteral("C-1"));
        // A-01 is held under the first and last names typed into the private frame, and A-02 under
        // the company.
        QCOMPARE(
            unitStatus(*m_store, QStringLiteral("A-01")),
            (UnitStatus{QStringLiteral("NO"), QStringLiteral("Ann Smith"), QStringLiteral("NO")}));
        QCOMPARE(
            unitStatus(*m_store, QStringLiteral("A-02")),
            (UnitStatus{QStringLiteral("NO"), QStringLiteral("Dock Co"), QStringLiteral("NO")}));
        // Both vacant units are now let, so the list is empty.
        QCOMPARE(p->cboUnit->count(), 0);
    }

    void unitReads_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("message");
        QTest::newRow("no vacant unit") << false << "No Unit Records Were Found! ";
        // The window does not open; the menu shows the failure.
        QTest::newRow("a read that fails fails the opening") << true << FakeDataStore::FailureText;
    }

    void unitReads()
    {
        QFETCH(bool, fails);
        QFETCH(QString, message);

        // The fake store has no GetVacantUnits result, so the window finds no vacant unit.
        auto fake = std::make_shared<FakeDataStore>();
        if (fails)
            fake->failing.insert(QStringLiteral("GetVacantUnits"));
        useAsDataStore(fake);
        if (fails) {
            const QString thrown =
                thrownError([&] { QScopedPointer<frmNewClients> w(openWindow()); });
            QCOMPARE(thrown, message);
            QVERIFY(MsgBoxScript::takeRecords().isEmpty());
            return;
        }
        QScopedPointer<frmNewClients> w(openWindow());
        const QList<MsgBoxRecord> records = MsgBoxScript::takeRecords();
        QCOMPARE(records.size(), 1);
        QVERIFY2(records[0].prompt.contains(message), qPrintable(records[0].prompt));
        // No vacant unit gives one exclamation box, and the window still opens with empty unit
        // lists.
        QCOMPARE(records[0].icon(), int(vbExclamation));
        QCOMPARE(w->fraPrivate->cboUnit->count(), 0);
        QVERIFY(w->fraCommercial->lblUnit->text().isEmpty());
    }

    void enter_data()
    {
        QTest::addColumn<int>("box");
        // A target names the control that should receive the focus after Return.
        QTest::addColumn<QString>("target"); // empty: the focus stays

        QTest::newRow("to the next box") << 3 << "txtCBox4";
        QTest::newRow("employer to the unit list") << 10 << "cboCBox1";
        QTest::newRow("accessories to Sub Total") << 13 << "cmdCTotals";
        // Box 15 is read-only, so Return leaves the focus there.
        QTest::newRow("locked total stays") << 15 << "";
        QTest::newRow("amount paid to Save") << 17 << "cmdCSave";
        QTest::newRow("gate combination to the start date") << 18 << "datCBox";
    }

    void enter()
    {
        QFETCH(int, box);
        QFETCH(QString, target);

        useFakeStore();
        QScopedPointer<frmNewClients> w(openWindow());
        TextBox *from = w->fraCommercial->txtBox[box];
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(),
                 target.isEmpty() ? from->objectName() : target);
        // records() reads the boxes without taking them; a Return must show none.
        QVERIFY(MsgBoxScript::records().isEmpty());
    }

    void tabOrder()
    {
        useFakeStore();
        QScopedPointer<frmNewClients> w(openWindow());
        QStringList expected;
        for (const QString &l : {QStringLiteral("P"), QStringLiteral("C")}) {
            for (int i = 0; i <= 10; ++i)
                expected << QStringLiteral("txt%1Box%2").arg(l).arg(i);
            // After boxes 0 to 10, each frame's order is: unit list, gate box 18, date, boxes 11
            // to 13, Sub Total, box 17, Save and Clear. The private frame comes first, and Exit
            // comes last.
            for (const char *name :
                 {"cbo%1Box1", "txt%1Box18", "dat%1Box", "txt%1Box11", "txt%1Box12", "txt%1Box13",
                  "cmd%1Totals", "txt%1Box17", "cmd%1Save", "cmd%1Clear"})
                expected << QString::fromLatin1(name).arg(l);
        }
        expected << QStringLiteral("cmdExit");

        QStringList walked{expected.first()};
        w->fraPrivate->txtBox[0]->setFocus();
        for (int i = 1; i < expected.size(); ++i) {
            // Tab walks the sections of a date picker before it leaves it.
            QWidget *from = QApplication::focusWidget();
            // Up to four Tab presses are made until the focus leaves the current widget.
            for (int press = 0; press < 4 && QApplication::focusWidget() == from; ++press)
                QTest::keyClick(from, Qt::Key_Tab);
            QWidget *focused = QApplication::focusWidget();
            // The text part of a date picker has the focus for it.
            while (focused && focused->objectName().isEmpty())
                focused = focused->parentWidget();
            // An empty name is recorded when no named ancestor is found, which makes the
            // comparison fail.
            walked << (focused ? focused->objectName() : QString());
        }
        QCOMPARE(walked, expected);
    }

    void clearKeepsTheOtherFrame()
    {
        useFakeStore();
        QScopedPointer<frmNewClients> w(openWindow());
        fillRequired(w->fraPrivate);
        fillRequired(w->fraCommercial);
        w->fraPrivate->optCycle->setChosen(QStringLiteral("Weekly"));
        w->fraPrivate->datBox->setDate(QDate(2025, 2, 3));
        // Clear resets only its own frame.
        w->fraPrivate->cmdClear->click();

        NewAccountFrame *p = w->fraPrivate;
        for (TextBox *box : p->txtBox)
            QVERIFY(box->text().isEmpty());
        QCOMPARE(p->optCycle->chosen(), QStringLiteral("Monthly"));
        QVERIFY(!p->units->hasChoice());
        // Clearing frees no unit: both vacant units are still listed, with none chosen.
        QCOMPARE(p->cboUnit->count(), 2);
        QVERIFY(p->lblUnit->text().isEmpty());
        QCOMPARE(p->datBox->date(), QDate::currentDate());
        QCOMPARE(QApplication::focusWidget(), p->txtBox[0]);
        // The commercial frame keeps its text and its chosen unit.
        QCOMPARE(w->fraCommercial->txtBox[0]->text(), QStringLiteral("x0"));
        QVERIFY(w->fraCommercial->units->hasChoice());
    }

    void backAfterThePrint_data()
    {
        QTest::addColumn<bool>("commercial");
        QTest::addColumn<bool>("print");
        QTest::newRow("private, not printed: at once") << false << false;
        QTest::newRow("commercial, not printed: at once") << true << false;
        QTest::newRow("private, printed: once the preview is closed") << false << true;
        QTest::newRow("commercial, printed: once the preview is closed") << true << true;
    }

    void backAfterThePrint()
    {
        QFETCH(bool, commercial);
        QFETCH(bool, print);

        useInstallation(2);
        // The main window holds another child whose text would show any typing sent to the wrong
        // window.
        MainWithAnotherChild main;
        auto *w = new frmNewClients;
        QMdiSubWindow *frame = main.show(w);
        // Stands in for the print question while the sub-window is hidden.
        new QuestionWhileHidden(frame);

        NewAccountFrame *f = frameOf(w, commercial);
        fillRequired(f);
        // The third answer decides whether the profile preview is opened.
        MsgBoxScript::queue({vbYes, vbOK, print ? vbYes : vbNo});
        f->cmdSave->click();
        QCOMPARE(MsgBoxScript::takeRecords().size(), 3);
        QVERIFY(frame->isVisible());

        if (print) {
            // The preview asked for stays in front until it is closed.
            const QString report =
                commercial ? QStringLiteral("rptCoProfile") : QStringLiteral("rptPrvProfile");
            // The requested preview becomes the active sub-window until it is closed.
            QCOMPARE(main.area->activeSubWindow(), openReportSubWindow(report));
            QVERIFY(closePreview(report));
        }
        // The window is the active one again, and what is typed next goes
        // into the frame's first box.
        QTRY_COMPARE(main.area->activeSubWindow(), frame);
        QTRY_COMPARE(QApplication::focusWidget(), f->txtBox[0]);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Lee"));
        QCOMPARE(f->txtBox[0]->text(), QStringLiteral("Lee"));
        // Nothing typed reaches the other child.
        QVERIFY(main.other->text().isEmpty());
    }

    void closedDuringThePrintWait()
    {
        useInstallation(2);
        QPointer<frmNewClients> w(openWindow());
        fillRequired(w->fraPrivate);
        MsgBoxScript::queue({vbYes, vbOK, vbYes});
        // The zero timer fires only when the event loop runs during the click, that is, while the
        // save waits on its boxes or the print, and it deletes the window then.
        QTimer::singleShot(0, this, [w] { delete w.data(); });
        w->fraPrivate->cmdSave->click();
        QVERIFY(w.isNull());
        // The private account saved before the window was deleted is kept.
        QCOMPARE(m_store->GetPrivateAccounts()->recordCount(), 1);
    }

    void screenshot()
    {
        // Four units give a unit list to choose A-02 from.
        useInstallation(4);
        QScopedPointer<frmNewClients> w(openWindow());
        NewAccountFrame *p = w->fraPrivate;
        const QStringList person =
            strings({"Smith", "Ann", "12 Harbour Lane", "Apt 4", "Port Ellis", "ME", "04101",
                     "(207) 555-0101", "(207) 555-0199", "ann@example.com", "Acme Freight"});
        for (int i = 0; i <= 10; ++i)
            p->txtBox[i]->setText(person.at(i));
        chooseUnit(p->cboUnit, QStringLiteral("A-02"));
        p->txtBox[NewAccountFrame::AdminFee]->setText(QStringLiteral("15"));
        // Sub Total fills the total boxes before the picture is taken.
        p->cmdTotals->click();
        saveScreenshot(w.data(), QStringLiteral("new-accounts.png"));
        QVERIFY(!w->grab().isNull());
    }
};

// QTEST_MAIN supplies the application and main(); the .moc include is needed because
// tst_NewAccounts is a Q_OBJECT declared in this .cpp file.
QTEST_MAIN(tst_NewAccounts)
#include "tst_newaccounts.moc"
