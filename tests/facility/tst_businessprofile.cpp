/*
 * Exercises the two business-profile windows, first-use and update, which share one
 * BusinessProfileForm, through Save, Exit and Escape, Reload, Clear, rate-list picks, and the
 * Enter and Tab keys. MsgBoxScript answers and records every message box. Results are read back
 * from the stored profile through storedField(), from the globals gBusinessName and gTaxRate, and
 * from the widgets. A ProfileReadStub, installed through the component factory override, makes
 * profile reads return a chosen record set or throw. init() and cleanup() reset the globals, the
 * message script and the shutdown hook, so the rows do not affect each other.
 */
#include "common/modGlobal.h"
#include "datastore/database.h"
#include "facility/businessprofileform.h"
#include "facility/frmAddBusiness.h"
#include "facility/frmUpdateBusiness.h"
#include "platform/comfactory.h"
#include "platform/msgbox.h"
#include "support/testinstallation.h"
#include "support/thrownerror.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace tolvane;
using namespace Qt::StringLiterals;
using tolvane::testing::TestInstallation;

namespace
{

// Carried as int in the data columns and compared against these values.
enum Window { FirstUse, Update };

// A profile that passes every check of both windows; each case changes one box.
const QStringList ValidProfile = {
    QStringLiteral("Harbor Storage"),
    QStringLiteral("Ann Lee"),
    QStringLiteral("12 Main St"),
    QString(),
    QStringLiteral("Springfield"),
    QStringLiteral("IL"),
    QStringLiteral("62701"),
    QStringLiteral("555-0100"),
    QString(),
    QString(),
    QString(),
    QString(),
    QString(),
};

// Texts of a profile stored before an update-window case. The default name matches gBusinessName
// as init() sets it, so a refused save leaves the stored name and the global equal. The rate, late
// fee and late terms are passed to AddBusinessProfile separately.
TextArray storedTexts(const QString &name = QStringLiteral("Old Storage"),
                      const QString &add2 = QString())
{
    return {name,
            QStringLiteral("Bo Old"),
            QStringLiteral("1 Old Rd"),
            add2,
            QStringLiteral("Oldtown"),
            QStringLiteral("OR"),
            QStringLiteral("97001"),
            QStringLiteral("555-0199"),
            QString(),
            QString(),
            QString(),
            QString()};
}

/** A component whose profile read a test decides: a record set it builds, or a failure. */
class ProfileReadStub : public SqlCipherDataStore
{
public:
    using SqlCipherDataStore::SqlCipherDataStore;
    // Called on every profile read. It must be assigned before the first read, because calling an
    // empty std::function throws std::bad_function_call.
    std::function<RecordsetPtr()> profile;
    RecordsetPtr GetBusinessProfile() override { return profile(); }
};

/** One of the two windows, shown and active, with its shared form. */
struct OpenWindow {
    QPointer<QWidget> window;
    BusinessProfileForm *form = nullptr;

    // The window must be active so that key clicks reach it and QApplication::focusWidget()
    // reports its controls. A failed activation only warns, and the focus comparisons that follow
    // then report the problem.
    explicit OpenWindow(int which)
    {
        if (which == FirstUse) {
            auto *w = new frmAddBusiness;
            window = w;
            form = w->form();
        } else {
            auto *w = new frmUpdateBusiness;
            window = w;
            form = w->form();
        }
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qWarning("profile window did not become active");
    }
    // The QPointer becomes null once the window has deleted itself, as the update window does
    // after a save. Deleting a null pointer does nothing.
    ~OpenWindow() { delete window.data(); }

    // Index i is the box with object name txtBox<i>, which lets checks() derive the index from the
    // field name.
    QLineEdit *box(int i) const { return form->txtBox[i]; }
    QPushButton *button(const char *name) const
    {
        return window->findChild<QPushButton *>(QLatin1String(name));
    }
    QWidget *field(const QString &name) const { return window->findChild<QWidget *>(name); }
    // "cboBox" sets the rate list's edit text. An empty name leaves the window as loaded, which
    // the update rows use to test untouched values. Any other name must be a line edit, because a
    // failed qobject_cast gives null.
    void set(const QString &name, const QString &text) const
    {
        if (name == QLatin1String("cboBox"))
            form->cboBox->setEditText(text);
        else if (!name.isEmpty())
            qobject_cast<QLineEdit *>(field(name))->setText(text);
    }
    void fillValid() const
    {
        for (int i = 0; i < ProfileBoxCount; ++i)
            box(i)->setText(ValidProfile.at(i));
    }
    // When the rate list's own line edit holds focus it is reported as the list, so the rows can
    // compare against "cboBox".
    QString focusName() const
    {
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus->parentWidget() == form->cboBox)
            focus = form->cboBox;
        return focus ? focus->objectName() : QString();
    }
};

// A profile with no row reads as "<no profile>". Money is printed plainly, so 2500 cents gives
// "25.00". A double goes through QString::number, so 0.0525 stays "0.0525" and 0 gives "0".
QString storedField(clsDataStore &store, const QString &column)
{
    RecordsetPtr rs = store.GetBusinessProfile();
    if (rs->isEmpty())
        return QStringLiteral("<no profile>");
    const QVariant v = rs->value(column);
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toPlainString();
    if (v.metaType() == QMetaType::fromType<double>())
        return QString::number(v.toDouble());
    return v.toString();
}

// The answers are given to the message boxes in the order they appear. processEvents() then
// delivers whatever the click posted.
void pressSave(const OpenWindow &w, const QList<int> &answers)
{
    MsgBoxScript::install(answers);
    w.button("cmdSave")->click();
    QCoreApplication::processEvents();
}

} // namespace

class TestBusinessProfile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void checks_data();
    void checks();
    void saves_data();
    void saves();
    void globalsFollowTheSave_data();
    void globalsFollowTheSave();
    void continueOrExit_data();
    void continueOrExit();
    void reloadEmptiesNullColumns();
    void failedRead_data();
    void failedRead();
    void longTexts_data();
    void longTexts();
    void rateList();
    void rateDisplayAndClear();
    void rateLabelFollowsPicksOnly_data();
    void rateLabelFollowsPicksOnly();
    void enterKey_data();
    void enterKey();
    void focusHighlight();
    void tabOrder_data();
    void tabOrder();
};

void TestBusinessProfile::initTestCase()
{
    // A fixed locale makes parsing such as "1,250.5" and formatting such as "5.250%" the same on
    // every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestBusinessProfile::init()
{
    // Known values before each row let the checks prove that a failed or refused save left the
    // globals untouched.
    gBusinessName = QStringLiteral("Old Storage");
    gTaxRate = 0.05;
}

void TestBusinessProfile::cleanup()
{
    MsgBoxScript::uninstall();
    // Clearing the hook keeps a lambda holding a reference to a local counter in continueOrExit()
    // from being called after that counter is gone.
    setShutDownHook({});
}

void TestBusinessProfile::checks_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("selected");

    // Each row breaks one box of an otherwise valid profile. icon is the expected icon of the
    // error box, and selected says whether the window selects the rejected text.
    const QString rateMessage =
        QStringLiteral("No tax rate was selected or the rate \r\nentered was "
                       "not in the correct format!  ");
    const QString fee = QStringLiteral("Late Payment Fee must contain numbers or left empty! ");
    const QString terms = QStringLiteral("Late Payment Terms must contain numbers or left empty! ");
    const QString percent = QStringLiteral("Remove the percent sign from the Tax Rate! ");
    const QString state = QStringLiteral("State/Province Name is missing or incomplete! ");
    const QString fax = QStringLiteral("Fax Phone number is incomplete! ");
    auto row = [](const char *name, int window, const char *field, QAnyStringView value,
                  QAnyStringView message, int icon = vbCritical, bool selected = true) {
        QTest::newRow(name) << window << QString::fromLatin1(field) << value.toString()
                            << message.toString() << icon << selected;
    };

    // A percent sign raises its own critical message, not the general rate message, and nothing is
    // selected.
    row("first use: rate ends with %", FirstUse, "cboBox", "7%", percent, vbCritical, false);
    row("first use: name of one character", FirstUse, "txtBox0", "H",
        "Your Business Name is missing or incomplete! ");
    row("first use: owner empty", FirstUse, "txtBox1", "",
        "Owner / Manager's Name is missing or incomplete! ");
    row("first use: address empty", FirstUse, "txtBox2", "", "Main Business Address is missing! ",
        vbCritical, false);
    row("first use: city of one character", FirstUse, "txtBox4", "X",
        "City Name is missing or incomplete! ");
    row("first use: state of one character", FirstUse, "txtBox5", "I", state);
    row("first use: postal code of one character", FirstUse, "txtBox6", "6",
        "Postal Code is incomplete! ");
    row("first use: phone of one character", FirstUse, "txtBox7", "5",
        "Business Phone number is missing or incomplete! ");
    row("first use: fax of four characters", FirstUse, "txtBox8", "5550", fax);
    row("first use: late fee letters", FirstUse, "txtBox11", "ten", fee);
    // 1e39 parses as a number but is still rejected as a late fee.
    row("first use: late fee too large", FirstUse, "txtBox11", "1e39", fee);
    row("first use: late terms letters", FirstUse, "txtBox12", "ten", terms);
    // 1e5 is 100000, above the 65535 a 16-bit count can hold.
    row("first use: late terms beyond 16 bits", FirstUse, "txtBox12", "1e5", terms);
    row("first use: rate letters", FirstUse, "cboBox", "abc", rateMessage, vbExclamation, false);
    // The rate is a fraction, so 7 would mean 700 % and is refused.
    row("first use: rate of 7 (700 %)", FirstUse, "cboBox", "7", rateMessage, vbExclamation, false);
    row("first use: negative rate", FirstUse, "cboBox", "-0.05", rateMessage, vbExclamation, false);
    // Five decimals, as in .05255, are one more than the list items use.
    row("first use: rate with five decimals", FirstUse, "cboBox", ".05255", rateMessage,
        vbExclamation, false);
    row("first use: rate too large for any field", FirstUse, "cboBox", "1e39", rateMessage,
        vbExclamation, false);

    row("update: rate ends with %", Update, "cboBox", "5.25%", percent, vbCritical, false);
    // The update window checks for empty boxes only and uses its own wording. The "saves" rows
    // show it accepting a one-character name.
    row("update: name empty", Update, "txtBox0", "", "Your Business Name is missing! ");
    row("update: owner empty", Update, "txtBox1", "", "Owner / Manager's Name is missing! ");
    row("update: address empty", Update, "txtBox2", "", "Main Business Address is missing! ");
    row("update: city empty", Update, "txtBox4", "", "City name is missing or incomplete! ");
    row("update: state of one character", Update, "txtBox5", "I", state);
    row("update: postal code empty", Update, "txtBox6", "", "Postal Code is missing! ");
    row("update: phone empty", Update, "txtBox7", "", "Business Phone number is missing! ");
    row("update: fax of one character", Update, "txtBox8", "5", fax);
    row("update: late fee too large", Update, "txtBox11", "1e39", fee);
    row("update: late terms beyond 16 bits", Update, "txtBox12", "1e9", terms);
    row("update: rate of 7 (700 %)", Update, "cboBox", "7", rateMessage, vbExclamation, false);
}

void TestBusinessProfile::checks()
{
    QFETCH(int, window);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(bool, selected);

    TestInstallation inst;
    QVERIFY(inst.isValid());
    auto store = inst.newDataStore();
    // Only the update window needs a stored profile to load.
    if (window == Update)
        QVERIFY(store->AddBusinessProfile(storedTexts(), 0.06, Money::fromCents(1000), 5));

    OpenWindow w(window);
    w.fillValid();
    w.set(field, value);
    // Yes answers "Is everything correct?" so that the checks run. The second recorded box is then
    // the error.
    pressSave(w, {vbYes});

    const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].prompt, QStringLiteral("Is everything correct? "));
    QCOMPARE(boxes[0].style, vbYesNo + vbQuestion + vbDefaultButton2);
    QCOMPARE(boxes[1].prompt, message);
    QCOMPARE(boxes[1].icon(), icon);
    QCOMPARE(boxes[1].title, QStringLiteral("Tolvane"));
    // Focus moves to the box that failed its check.
    QCOMPARE(w.focusName(), field);
    if (selected && !value.isEmpty())
        QCOMPARE(w.box(field.mid(6).toInt())->selectedText(), value);

    // Nothing reached the database or the globals.
    QCOMPARE(storedField(*store, QStringLiteral("Business")),
             window == Update ? QStringLiteral("Old Storage") : QStringLiteral("<no profile>"));
    QCOMPARE(gBusinessName, QStringLiteral("Old Storage"));
    QCOMPARE(gTaxRate, 0.05);
    // A failed check leaves the window open.
    QVERIFY(w.window->isVisible());
}

void TestBusinessProfile::saves_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");

    // Each row types one value into an otherwise valid profile and compares the stored column with
    // the expected text.
    auto row = [](const char *name, int window, const char *field, QAnyStringView typed,
                  const char *column, QAnyStringView expected) {
        QTest::newRow(name) << window << QString::fromLatin1(field) << typed.toString()
                            << QString::fromLatin1(column) << expected.toString();
    };
    // 120 characters, showing that the first-use window saves a second address of any length.
    const QString longAddress(120, QLatin1Char('a'));

    row("state in upper case", FirstUse, "txtBox5", "il", "State", "IL");
    row("postal code in upper case", FirstUse, "txtBox6", "k1a 0b1", "Zip", "K1A 0B1");
    row("e-mail in lower case", FirstUse, "txtBox9", "Info@Harbor.COM", "Email", "info@harbor.com");
    row("web address in lower case", FirstUse, "txtBox10", "WWW.Harbor.Com", "WebURL",
        "www.harbor.com");
    row("owner trimmed, case as typed", FirstUse, "txtBox1", "  McDonald Ann  ", "OwnerMgr",
        "McDonald Ann");
    row("name of two characters", FirstUse, "txtBox0", "Hb", "Business", "Hb");
    row("fax of five characters", FirstUse, "txtBox8", "55501", "Phone2", "55501");
    row("second address of any length", FirstUse, "txtBox3", longAddress, "Add2", longAddress);
    row("empty late fee is 0", FirstUse, "txtBox11", "", "LateFee", "0.00");
    row("negative late fee", FirstUse, "txtBox11", "-5", "LateFee", "-5.00");
    // With the US locale the comma is a group separator, so "1,250.5" is stored as 1250.50.
    row("late fee with a group separator", FirstUse, "txtBox11", "1,250.5", "LateFee", "1250.50");
    // Half values round to the even neighbour: 2.5 goes to 2 and 3.5 goes to 4.
    row("late terms of 2.5 go to 2", FirstUse, "txtBox12", "2.5", "LateTerms", "2");
    row("late terms of 3.5 go to 4", FirstUse, "txtBox12", "3.5", "LateTerms", "4");
    row("empty late terms are 0", FirstUse, "txtBox12", "", "LateTerms", "0");
    // A list item keeps its leading space, which is dropped when the rate is stored.
    row("rate item", FirstUse, "cboBox", " .0525", "TaxRate", "0.0525");
    row("typed rate", FirstUse, "cboBox", "0.07", "TaxRate", "0.07");
    row("empty rate is 0", FirstUse, "cboBox", "", "TaxRate", "0");
    row("rate of 1", FirstUse, "cboBox", "1", "TaxRate", "1");
    row("update: name of one character", Update, "txtBox0", "H", "Business", "H");
    row("update: city of one character", Update, "txtBox4", "X", "City", "X");
    row("update: state in upper case", Update, "txtBox5", "qc", "State", "QC");
    row("update: e-mail in lower case", Update, "txtBox9", "A@B.CA", "Email", "a@b.ca");
    // With no field set, the values loaded from the stored profile are saved back unchanged: rate
    // 0.0525, fee 2500 cents, 10 terms.
    row("update: untouched rate goes back", Update, "", "", "TaxRate", "0.0525");
    row("update: untouched late fee goes back", Update, "", "", "LateFee", "25.00");
    row("update: untouched late terms go back", Update, "", "", "LateTerms", "10");
}

void TestBusinessProfile::saves()
{
    QFETCH(int, window);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, column);
    QFETCH(QString, expected);

    TestInstallation inst;
    QVERIFY(inst.isValid());
    auto store = inst.newDataStore();
    if (window == Update)
        QVERIFY(store->AddBusinessProfile(storedTexts(), 0.0525, Money::fromCents(2500), 10));

    OpenWindow w(window);
    for (int i = 0; i < ProfileBoxCount; ++i) {
        // The update window keeps what it loaded in the boxes the valid profile leaves empty.
        if (window == FirstUse || !ValidProfile.at(i).isEmpty())
            w.box(i)->setText(ValidProfile.at(i));
    }
    w.set(field, typed);
    // Yes confirms the save and OK closes the information box that reports it.
    pressSave(w, {vbYes, vbOK});

    const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[1].icon(), int(vbInformation));
    QCOMPARE(storedField(*store, column), expected);
}

void TestBusinessProfile::globalsFollowTheSave_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");

    // The first-use save is refused when a profile exists; the update when none does.
    QTest::newRow("first use: saved")
        << int(FirstUse) << false
        << QStringLiteral("Company Profile Informated Saved! \r\n\r\nClick OK to continue loading "
                          "Tolvane. ")
        << int(vbInformation);
    QTest::newRow("first use: refused")
        << int(FirstUse) << true << QStringLiteral("Company Profile information was NOT Saved!  ")
        << int(vbCritical);
    QTest::newRow("update: saved")
        << int(Update) << false << QStringLiteral("Business Informated Saved! ")
        << int(vbInformation);
    QTest::newRow("update: refused")
        << int(Update) << true << QStringLiteral("Business Information was NOT Saved!  ")
        << int(vbCritical);
}

void TestBusinessProfile::globalsFollowTheSave()
{
    QFETCH(int, window);
    QFETCH(bool, refused);
    QFETCH(QString, message);
    QFETCH(int, icon);

    TestInstallation inst;
    QVERIFY(inst.isValid());
    auto store = inst.newDataStore();
    // The expression is true for a refused first use and for a saved update, the two rows that
    // need a stored profile.
    if ((window == FirstUse) == refused)
        QVERIFY(store->AddBusinessProfile(storedTexts(), 0.06, Money(), 0));

    OpenWindow w(window);
    w.fillValid();
    // A list item with its leading space, so a successful save sets gTaxRate to 0.0525.
    w.set(QStringLiteral("cboBox"), QStringLiteral(" .0525"));
    pressSave(w, {vbYes, vbOK});
    // Processes deferred deletes so that a window closed with deleteLater is gone and w.window is
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[1].prompt, message);
    QCOMPARE(boxes[1].icon(), icon);
    QCOMPARE(gBusinessName, refused ? QStringLiteral("Old Storage") : ValidProfile[0]);
    // The exact double comparison holds because both sides come from the same literal.
    QCOMPARE(gTaxRate, refused ? 0.05 : 0.0525);

    if (refused) {
        QVERIFY(w.window && w.window->isVisible());
        if (window == Update)
            QCOMPARE(w.form->lblTaxRate->text(), QStringLiteral("0.0525"));
    } else if (window == Update) {
        QVERIFY(!w.window); // unloaded after the message
    } else {
        auto *first = qobject_cast<frmAddBusiness *>(w.window);
        QVERIFY(first->saved());
        QVERIFY(!first->isVisible());
        // Hidden after its save, the window no longer asks before the program ends.
        first->close();
        // Closing the hidden first-use window must raise no message box.
        QVERIFY(MsgBoxScript::takeRecords().isEmpty());
    }
}

void TestBusinessProfile::continueOrExit_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::addColumn<int>("answer");

    // Exit and Escape both ask the same question, and each answer is tested with each of them.
    QTest::newRow("Exit, Yes ends the program") << false << int(vbYes);
    QTest::newRow("Exit, No keeps the window") << false << int(vbNo);
    QTest::newRow("Escape, No keeps the window") << true << int(vbNo);
    QTest::newRow("Escape, Yes ends the program") << true << int(vbYes);
}

void TestBusinessProfile::continueOrExit()
{
    QFETCH(bool, byEscape);
    QFETCH(int, answer);

    TestInstallation inst;
    QVERIFY(inst.isValid());
    int shutDowns = 0;
    // Counts shutdown requests in place of ending the test process.
    setShutDownHook([&shutDowns] { ++shutDowns; });

    OpenWindow w(FirstUse);
    w.box(0)->setText(QStringLiteral("Harbor"));
    MsgBoxScript::install({answer});
    if (byEscape)
        QTest::keyClick(w.window, Qt::Key_Escape);
    else
        w.button("cmdExit")->click();

    const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(
        boxes[0].prompt,
        QStringLiteral("This form must be completed before Tolvane can continue! \r\n\r\nDo you "
                       "want to close the Tolvane program now? "));
    QCOMPARE(boxes[0].title, QStringLiteral("Continue or Exit"));
    QCOMPARE(boxes[0].style, vbYesNo + vbQuestion + vbDefaultButton2);
    // Only Yes requests a shutdown, and exactly once.
    QCOMPARE(shutDowns, answer == vbYes ? 1 : 0);
    QCOMPARE(w.window->isVisible(), answer == vbNo);
    // In every row the typed name is kept and the profile is not marked as saved.
    QCOMPARE(w.box(0)->text(), QStringLiteral("Harbor"));
    QVERIFY(!qobject_cast<frmAddBusiness *>(w.window)->saved());
}

void TestBusinessProfile::reloadEmptiesNullColumns()
{
    TestInstallation inst;
    QVERIFY(inst.isValid());
    // The stub opens the installation's own database and differs from the real store only in its
    // profile read.
    auto stub =
        std::make_shared<ProfileReadStub>(Database::open(inst.databasePath(), inst.password()));
    const QStringList fields =
        QStringLiteral("TaxRate Business OwnerMgr Add1 Add2 City State Zip Phone1 Phone2 Email "
                       "WebURL LateFee LateTerms")
            .split(QLatin1Char(' '));
    // One row, in field order, with Add2, Phone2, WebURL and LateTerms null.
    const QVariantList row = {0.0525,
                              QStringLiteral("Harbor Storage"),
                              QStringLiteral("Ann Lee"),
                              QStringLiteral("12 Main St"),
                              QVariant(),
                              QStringLiteral("Springfield"),
                              QStringLiteral("IL"),
                              QStringLiteral("62701"),
                              QStringLiteral("555-0100"),
                              QVariant(),
                              QStringLiteral("info@harbor.com"),
                              QVariant(),
                              QVariant::fromValue(Money::fromCents(2500)),
                              QVariant()};
    // Captures by reference. fields and row are locals that live until the test returns.
    stub->profile = [&] { return std::make_shared<Recordset>(fields, QList<QVariantList>{row}); };
    // Every component requested by any name is this stub, so both the window's first load and
    // Reload read the row above.
    Com::setFactoryOverride([stub](const QString &) { return stub; });

    OpenWindow w(Update);
    QCOMPARE(w.form->cboBox->currentText(), QStringLiteral("0.0525"));
    // 0.0525 is shown as a percentage with three decimals, "5.250%".
    QCOMPARE(w.form->lblTaxRate->text(), QStringLiteral("5.250%"));
    QCOMPARE(w.box(ProfileBox::LateFee)->text(), QStringLiteral("25.00"));

    // Every box and the rate list are edited, so the check after Reload shows what the reload
    // replaced.
    for (int i = 0; i < ProfileBoxCount; ++i)
        w.box(i)->setText(QStringLiteral("edited"));
    w.form->cboBox->setEditText(QStringLiteral("0.09"));
    MsgBoxScript::install();
    w.button("cmdReload")->click();
    QCoreApplication::processEvents();

    // A successful Reload raises no message box.
    QVERIFY(MsgBoxScript::records().isEmpty());
    QCOMPARE(w.form->cboBox->currentText(), QStringLiteral("0.0525"));
    // row is offset by one because TaxRate comes first. A null column becomes an empty string, so
    // Reload empties the box instead of keeping "edited". The fee of 2500 cents reads "25.00".
    for (int i = 0; i < ProfileBoxCount; ++i) {
        const QVariant stored = row.at(i + 1);
        const QString expected =
            i == ProfileBox::LateFee ? QStringLiteral("25.00") : stored.toString();
        QCOMPARE(w.box(i)->text(), expected);
    }
    // After Reload, focus returns to the name box with its text selected.
    QCOMPARE(w.focusName(), QStringLiteral("txtBox0"));
    QCOMPARE(w.box(0)->selectedText(), QStringLiteral("Harbor Storage"));
}

void TestBusinessProfile::failedRead_data()
{
    QTest::addColumn<bool>("reload");     // the read fails at Reload, else while the window opens
    QTest::addColumn<bool>("lacksField"); // the profile lacks a field, else the read throws
    QTest::addColumn<QString>("description");
    const QString lacking = QStringLiteral("Item cannot be found in the collection corresponding "
                                           "to the requested name or ordinal.");
    QTest::newRow("opening: the read fails") << false << false << QStringLiteral("disk I/O error");
    QTest::newRow("opening: a field cannot be read") << false << true << lacking;
    QTest::newRow("Reload: the read fails") << true << false << QStringLiteral("disk I/O error");
    QTest::newRow("Reload: a field cannot be read") << true << true << lacking;
}

void TestBusinessProfile::failedRead()
{
    QFETCH(bool, reload);
    QFETCH(bool, lacksField);
    QFETCH(QString, description);
    TestInstallation inst;
    QVERIFY(inst.isValid());
    auto stub =
        std::make_shared<ProfileReadStub>(Database::open(inst.databasePath(), inst.password()));
    QStringList fields =
        QStringLiteral("TaxRate Business OwnerMgr Add1 Add2 City State Zip Phone1 Phone2 Email "
                       "WebURL LateFee LateTerms")
            .split(QLatin1Char(' '));
    // Every field reads "stored" except the rate, the fee of 2500 cents and the terms of 5.
    QVariantList row(fields.size(), QStringLiteral("stored"));
    row[0] = 0.05;
    row[12] = QVariant::fromValue(Money::fromCents(2500));
    row[13] = 5;
    // The opening rows fail on the first read. The Reload rows first open with a good read and
    // fail later.
    bool failing = !reload;
    stub->profile = [&]() -> RecordsetPtr {
        if (!failing)
            return std::make_shared<Recordset>(fields, QList<QVariantList>{row});
        if (!lacksField)
            throw RuntimeError(ErrorNumber::DatabaseError, QStringLiteral("disk I/O error"));
        // Drops the last field, LateTerms. Reading it then fails with the collection error named
        // in the data.
        return std::make_shared<Recordset>(fields.mid(0, 13), QList<QVariantList>{row.mid(0, 13)});
    };
    Com::setFactoryOverride([stub](const QString &) { return stub; });
    MsgBoxScript::install();

    if (!reload) {
        // The window does not open; the menu shows the failure.
        const QString thrown = testing::thrownError([&] { OpenWindow w(Update); });
        QCOMPARE(thrown, description);
        QVERIFY(MsgBoxScript::takeRecords().isEmpty());
        return;
    }

    // What the manager typed stays: a blank box could be saved over the stored profile.
    OpenWindow w(Update);
    for (int i = 0; i < ProfileBoxCount; ++i)
        w.box(i)->setText(QStringLiteral("typed"));
    // The next read, made by Reload, fails.
    failing = true;
    w.button("cmdReload")->click();
    const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].prompt,
             QStringLiteral("The records could not be read: ") + description + QLatin1Char(' '));
    // One critical box with only OK, whose prompt carries the error's description.
    QCOMPARE(boxes[0].style, int(vbCritical + vbOKOnly));
    for (int i = 0; i < ProfileBoxCount; ++i)
        QCOMPARE(w.box(i)->text(), QStringLiteral("typed"));
    // The failed read leaves the global record set empty.
    QVERIFY(!gRecordset);
}

void TestBusinessProfile::longTexts_data()
{
    QTest::addColumn<int>("window");
    QTest::newRow("first use") << int(FirstUse);
    QTest::newRow("update") << int(Update);
}

void TestBusinessProfile::longTexts()
{
    QFETCH(int, window);

    TestInstallation inst;
    QVERIFY(inst.isValid());
    // 60 characters, longer than the update window's 35-character typing limit for the second
    // address.
    const QString longAddress(60, QLatin1Char('b'));
    if (window == Update)
        QVERIFY(inst.newDataStore()->AddBusinessProfile(
            storedTexts(QStringLiteral("Old"), longAddress), 0.05, Money(), 0));
    OpenWindow w(window);

    // The business name takes 75 characters when typed, in both windows.
    w.box(0)->clear();
    // 80 keys are typed and 75 characters are kept.
    QTest::keyClicks(w.box(0), QString(80, QLatin1Char('n')));
    QCOMPARE(w.box(0)->text().size(), 75);

    // A stored second address longer than the update window takes is shown whole.
    if (window == Update) {
        QCOMPARE(w.box(ProfileBox::Address2)->text(), longAddress);
        // Clearing gives the box its typing limit back.
        w.button("cmdClear")->click();
        QTest::keyClicks(w.box(ProfileBox::Address2), longAddress);
        // After Clear, the 60 typed keys leave 35 characters.
        QCOMPARE(w.box(ProfileBox::Address2)->text().size(), 35);
    }
}

void TestBusinessProfile::rateList()
{
    // 63 items. Items 0 to 10 step by 0.005, from .00 to .05. From item 11 on they step by 0.0025
    // starting at .0525, so item 19 is 525 + 8 × 25 = 725 (.0725) and item 62 is 525 + 51 × 25 =
    // 1800 (.18).
    const QStringList &items = BusinessProfileForm::rateItems();
    QCOMPARE(items.size(), 63);
    for (int i = 0; i < items.size(); ++i) {
        const int tenThousandths = i <= 10 ? i * 50 : 525 + (i - 11) * 25;
        const QString item = items.at(i);
        // Items from .155 upward begin with two spaces. The others checked here, .00 and .005,
        // show one space.
        QCOMPARE(item.startsWith(QLatin1String("  ")), tenThousandths >= 1550);
        QVERIFY(item.trimmed().startsWith(QLatin1Char('.')));
        QCOMPARE(qRound(item.toDouble() * 10000), tenThousandths);
        const QString decimals = item.trimmed().mid(1);
        // At least two decimals, and any decimals beyond two do not end in zero: ".05" and ".0525"
        // pass, while ".0500" would fail.
        QVERIFY2(decimals.size() >= 2 &&
                     (decimals.size() == 2 || !decimals.endsWith(QLatin1Char('0'))),
                 qPrintable(item));
    }
}

void TestBusinessProfile::rateDisplayAndClear()
{
    TestInstallation inst;
    QVERIFY(inst.isValid());
    OpenWindow first(FirstUse);
    QComboBox *list = first.form->cboBox;
    // A new first-use window starts on item 0 with a 0 % label and focus in the rate list.
    QCOMPARE(list->currentText(), QStringLiteral(" .00"));
    QCOMPARE(first.form->lblTaxRate->text(), QStringLiteral("0.000%"));
    QCOMPARE(first.focusName(), QStringLiteral("cboBox"));

    // A pick shows the rate; typing leaves the label as it was.
    QTest::keyClick(list, Qt::Key_Down);
    // The Down key picks item 1, .005, and the label shows 0.500 %.
    QCOMPARE(list->currentText(), QStringLiteral(" .005"));
    QCOMPARE(first.form->lblTaxRate->text(), QStringLiteral("0.500%"));
    list->lineEdit()->selectAll();
    QTest::keyClicks(list, QStringLiteral(".0725"));
    QCOMPARE(list->currentText(), QStringLiteral(".0725"));
    // Typed text leaves the label at the last picked rate.
    QCOMPARE(first.form->lblTaxRate->text(), QStringLiteral("0.500%"));
    // The first window is removed before a profile is stored and the update window opens.
    delete first.window.data();

    QVERIFY(
        inst.newDataStore()->AddBusinessProfile(storedTexts(), 0.0525, Money::fromCents(995), 7));
    OpenWindow update(Update);
    QCOMPARE(update.window->windowTitle(), QStringLiteral("Tolvane  -  5.1"));
    QCOMPARE(update.form->cboBox->currentText(), QStringLiteral("0.0525"));
    QCOMPARE(update.form->lblTaxRate->text(), QStringLiteral("5.250%"));
    // 995 cents shows as "9.95".
    QCOMPARE(update.box(ProfileBox::LateFee)->text(), QStringLiteral("9.95"));
    QCOMPARE(update.box(ProfileBox::LateTerms)->text(), QStringLiteral("7"));
    QCOMPARE(update.focusName(), QStringLiteral("txtBox0"));
    QCOMPARE(update.box(0)->selectedText(), QStringLiteral("Old Storage"));

    // Focus is placed on City so the last check can show that Clear does not move it.
    update.box(ProfileBox::City)->setFocus();
    MsgBoxScript::install();
    update.button("cmdClear")->click();
    QVERIFY(MsgBoxScript::records().isEmpty());
    for (int i = 0; i < ProfileBoxCount; ++i)
        QCOMPARE(update.box(i)->text(), QString());
    QCOMPARE(update.form->cboBox->currentText(), QStringLiteral(" .00"));
    QCOMPARE(update.form->lblTaxRate->text(), QStringLiteral("0.000%"));
    QCOMPARE(update.focusName(), QStringLiteral("txtBox4")); // the focus stays where it was
}

void TestBusinessProfile::rateLabelFollowsPicksOnly_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("follows");

    for (const int window : {int(FirstUse), int(Update)}) {
        const char *name = window == FirstUse ? "first use" : "update";
        // Every action is run in both windows. follows says whether the rate label must change.
        const auto row = [&](const char *what, const char *typed, const char *action,
                             bool follows) {
            QTest::addRow("%s: %s", name, what)
                << window << QString::fromLatin1(typed) << QString::fromLatin1(action) << follows;
        };
        row("typed item, focus leaves", " .0725", "tab", false);
        row("typed item, Enter", " .0725", "enter", false);
        row("typed item, a click on another box", " .0725", "click", false);
        row("typed number, focus leaves", ".0725", "tab", false);
        // " .112" is the start of the item " .1125". The text must stay as typed and not be
        // completed.
        row("typed start of an item stays as typed", " .112", "tab", false);
        row("arrow key picks", "", "down", true);
        row("popup pick", "", "popup", true);
    }
}

void TestBusinessProfile::rateLabelFollowsPicksOnly()
{
    QFETCH(int, window);
    QFETCH(QString, typed);
    QFETCH(QString, action);
    QFETCH(bool, follows);

    TestInstallation inst;
    QVERIFY(inst.isValid());
    if (window == Update)
        QVERIFY(inst.newDataStore()->AddBusinessProfile(storedTexts(), 0.0525, Money(), 0));
    OpenWindow w(window);
    QComboBox *list = w.form->cboBox;
    // The label before any action, compared with the label afterwards.
    const QString before = w.form->lblTaxRate->text();
    list->setFocus();
    QCOMPARE(w.focusName(), QStringLiteral("cboBox"));
    if (!typed.isEmpty()) {
        list->lineEdit()->selectAll();
        QTest::keyClicks(list, typed);
        QCOMPARE(list->currentText(), typed);
    }

    if (action == QLatin1String("tab")) {
        QTest::keyClick(list, Qt::Key_Tab);
    } else if (action == QLatin1String("enter")) {
        QTest::keyClick(list, Qt::Key_Return);
    } else if (action == QLatin1String("click")) {
        // Mouse focus reason, as a click on the box would give, without needing coordinates.
        w.box(ProfileBox::City)->setFocus(Qt::MouseFocusReason);
    } else if (action == QLatin1String("down")) {
        QTest::keyClick(list, Qt::Key_Down);
    } else {
        list->showPopup();
        QAbstractItemView *view = list->view();
        QTRY_VERIFY(view->isVisible());
        // Row 19 is " .0725" by the spacing that rateList() checks.
        const QModelIndex item = view->model()->index(19, 0);
        view->scrollTo(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
        QCOMPARE(list->currentText(), QStringLiteral(" .0725"));
    }
    // Lets queued signals reach the label before it is compared.
    QCoreApplication::processEvents();
    // The action must not replace typed text with a list item.
    if (!typed.isEmpty())
        QCOMPARE(list->currentText(), typed);
    if (follows)
        QCOMPARE_NE(w.form->lblTaxRate->text(), before);
    else
        QCOMPARE(w.form->lblTaxRate->text(), before);
}

void TestBusinessProfile::enterKey_data()
{
    QTest::addColumn<int>("window");
    QTest::newRow("first use") << int(FirstUse);
    QTest::newRow("update") << int(Update);
}

void TestBusinessProfile::enterKey()
{
    QFETCH(int, window);

    TestInstallation inst;
    QVERIFY(inst.isValid());
    OpenWindow w(window);
    w.fillValid();
    MsgBoxScript::install();

    w.box(ProfileBox::Address1)->setFocus();
    // Enter moves focus to the next box and leaves the text as it was.
    QTest::keyClick(w.box(ProfileBox::Address1), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(w.focusName(), QStringLiteral("txtBox3"));
    QCOMPARE(w.box(ProfileBox::Address1)->text(), ValidProfile[ProfileBox::Address1]);

    w.box(ProfileBox::Address2)->setText(QStringLiteral("Suite 4"));
    // The keypad Enter key behaves as Return does.
    QTest::keyClick(w.box(ProfileBox::Address2), Qt::Key_Enter);
    QCoreApplication::processEvents();
    QCOMPARE(w.focusName(), QStringLiteral("txtBox4"));
    // The update window selects the text of the box it moves to.
    if (window == Update)
        QCOMPARE(w.box(ProfileBox::City)->selectedText(), ValidProfile[ProfileBox::City]);

    w.box(ProfileBox::LateTerms)->setFocus();
    // Enter in the last box moves focus to Save without pressing it.
    QTest::keyClick(w.box(ProfileBox::LateTerms), Qt::Key_Return);
    QCOMPARE(w.focusName(), QStringLiteral("cmdSave"));
    QVERIFY(MsgBoxScript::records().isEmpty()); // Save was not pressed

    // Enter on the focused Save presses it; Enter in the rate list presses nothing.
    QTest::keyClick(w.button("cmdSave"), Qt::Key_Return);
    // Pressing Save records only the confirmation box.
    QCOMPARE(MsgBoxScript::takeRecords().size(), 1);
    w.form->cboBox->setFocus();
    QTest::keyClick(w.form->cboBox, Qt::Key_Return);
    QVERIFY(MsgBoxScript::records().isEmpty());
}

void TestBusinessProfile::focusHighlight()
{
    TestInstallation inst;
    QVERIFY(inst.isValid());
    OpenWindow w(FirstUse);
    // The City caption, watched as focus enters and then leaves its box.
    QLabel *caption = w.form->lblData[ProfileBox::City];
    QVERIFY(caption->font().bold());
    // Before its box has focus, the caption is bold in dark blue (0, 0, 192).
    QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(0, 0, 192));

    w.box(ProfileBox::City)->setFocus();
    QVERIFY(caption->font().bold());
    // While its box has focus, the caption stays bold and turns bright blue (0, 0, 255).
    QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    w.box(ProfileBox::State)->setFocus();
    QVERIFY(!caption->font().bold());
    // Once focus moves on, the caption is plain black and no longer bold.
    QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(Qt::black));
}

void TestBusinessProfile::tabOrder_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QStringList>("order");

    QStringList boxes;
    for (int i = 0; i < ProfileBoxCount; ++i)
        boxes << QStringLiteral("txtBox%1").arg(i);
    // The first-use window starts at the rate list. The update window starts at the boxes and puts
    // the rate list after Exit, followed by Reload and Clear.
    QTest::newRow("first use") << int(FirstUse)
                               << QStringList{QStringLiteral("cboBox")} + boxes +
                                      QStringList{QStringLiteral("cmdHelp"),
                                                  QStringLiteral("cmdSave"),
                                                  QStringLiteral("cmdExit")};
    QTest::newRow("update") << int(Update)
                            << boxes + QStringList{
                                           QStringLiteral("cmdHelp"),   QStringLiteral("cmdSave"),
                                           QStringLiteral("cmdExit"),   QStringLiteral("cboBox"),
                                           QStringLiteral("cmdReload"), QStringLiteral("cmdClear")};
}

void TestBusinessProfile::tabOrder()
{
    QFETCH(int, window);
    QFETCH(QStringList, order);

    TestInstallation inst;
    QVERIFY(inst.isValid());
    OpenWindow w(window);
    // The walk starts at the first expected control and follows the focus chain, keeping only
    // controls that take Tab focus and are visible.
    QWidget *start = w.field(order.first());
    QStringList seen;
    QWidget *current = start;
    do {
        // The rate list's child line edit is skipped so that the list is counted only once.
        if ((current->focusPolicy() & Qt::TabFocus) && current->isVisibleTo(w.window) &&
            current->parentWidget() != w.form->cboBox)
            seen << current->objectName();
        current = current->nextInFocusChain();
    } while (current != start && seen.size() <= order.size());
    QCOMPARE(seen, order);
}

QTEST_MAIN(TestBusinessProfile)
#include "tst_businessprofile.moc"
