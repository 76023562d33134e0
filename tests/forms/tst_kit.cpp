/*
 * Exercises the form helpers that the windows share: input boxes and their limits, the unit picker
 * and its reads, numbering counters, amount parsing, handler re-entry, MDI child display, value
 * labels and write-failure reports. init installs a new FakeDataStore as gDataStore and installs
 * the MsgBoxScript, so any message box a helper raises is recorded and read back with takeRecords.
 * cleanup removes both and clears the pause clock. Widget tests add their widgets to the local
 * Window and wait until it is active before sending keys, because key events go to the focus
 * widget of the active window.
 */
#include "forms/amountbox.h"
#include "forms/checks.h"
#include "forms/childwindow.h"
#include "forms/counters.h"
#include "forms/dataaccess.h"
#include "forms/entertable.h"
#include "forms/handlerguard.h"
#include "forms/optiongroup.h"
#include "forms/textbox.h"
#include "forms/unitpicker.h"
#include "forms/valuelabel.h"
#include "forms/windowstyle.h"

#include "common/modGlobal.h"
#include "platform/msgbox.h"
#include "platform/pointer.h"
#include "support/fakedatastore.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

namespace
{

// A shown, active window holding the widgets a test works on.
struct Window {
    // The top-level widget; children passed to add are reparented by its layout and destroyed with
    // it.
    QWidget widget;

    // Creates the vertical layout on the first call, so the order of add calls gives the
    // top-to-bottom order. It returns the child as its own type so callers keep it.
    template <typename W> W *add(W *child)
    {
        if (!widget.layout())
            new QVBoxLayout(&widget);
        widget.layout()->addWidget(child);
        return child;
    }
    // Returns whether the window became active before qWaitForWindowActive timed out; callers wrap
    // it in QVERIFY so that no keys are sent to an inactive window.
    bool show()
    {
        widget.show();
        widget.activateWindow();
        return QTest::qWaitForWindowActive(&widget);
    }
};

// One column and one row holding value; an invalid QVariant gives a null field, as the
// drawNextNumber rows use.
RecordsetPtr counterRow(const QString &field, const QVariant &value)
{
    return FakeDataStore::rows({field}, {{value}});
}

} // namespace

class tst_Kit : public QObject
{
    Q_OBJECT

private:
    // Recreated in each init, so results, failing operations and recorded calls never carry over
    // between rows.
    std::shared_ptr<FakeDataStore> m_store;

private slots:
    void init()
    {
        m_store = std::make_shared<FakeDataStore>();
        // Helpers reach the store through gDataStore, so the new store must be in place before any
        // helper runs.
        gDataStore = m_store;
        MsgBoxScript::install();
    }

    void cleanup()
    {
        MsgBoxScript::uninstall();
        gDataStore.reset();
        setPauseClock({});
    }

    void title_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("title");

        // The suffix is appended with no separator added, so any blanks or dashes between version
        // and role come from the suffix itself.
        const QString version = u"Tolvane  %1.%2"_s.arg(VersionMajor).arg(VersionMinor);
        QTest::newRow("unit windows") << u".1"_s << version + u".1"_s;
        QTest::newRow("a window with its role")
            << u"  -  Add New Accounts"_s << version + u"  -  Add New Accounts"_s;
    }

    void title()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, title);
        QCOMPARE(versionedTitle(suffix), title);
    }

    void enterRoutes_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("focus");     // widget index; 4 is the button
        QTest::addColumn<QString>("shows"); // how the text of the target stands

        QTest::newRow("box to box, text selected") << 0 << int(Qt::Key_Return) << 1 << u"all"_s;
        QTest::newRow("keypad Enter routes too") << 0 << int(Qt::Key_Enter) << 1 << u"all"_s;
        QTest::newRow("to a button, not pressed") << 1 << int(Qt::Key_Return) << 4 << QString();
        QTest::newRow("nowhere: Enter is swallowed") << 2 << int(Qt::Key_Return) << 2 << QString();
        QTest::newRow("caret to the end") << 3 << int(Qt::Key_Return) << 0 << u"end"_s;
    }

    // The same routes as in tst_EnterTable, here built on the local Window.
    void enterRoutes()
    {
        QFETCH(int, field);
        QFETCH(int, key);
        QFETCH(int, focus);
        QFETCH(QString, shows);

        Window window;
        QList<QWidget *> widgets;
        for (int i = 0; i < 4; ++i)
            widgets.append(window.add(new QLineEdit(u"text %1"_s.arg(i))));
        auto *button = window.add(new QPushButton(u"&Save"_s));
        button->setAutoDefault(true);
        widgets.append(button);
        EnterTable table;
        table.route(widgets[0], widgets[1], EnterTable::Then::SelectText);
        table.route(widgets[1], button);
        table.route(widgets[2], nullptr);
        table.route(widgets[3], widgets[0], EnterTable::Then::CaretToEnd);
        QVERIFY(window.show());
        auto *start = static_cast<QLineEdit *>(widgets[field]);
        QSignalSpy returned(start, &QLineEdit::returnPressed);
        QSignalSpy pressed(button, &QPushButton::clicked);

        start->setFocus();
        static_cast<QLineEdit *>(widgets[0])->setCursorPosition(2);
        QTest::keyClick(start, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

        QCOMPARE(QApplication::focusWidget(), widgets[focus]);
        QCOMPARE(returned.count(), 0);
        QCOMPARE(pressed.count(), 0);
        if (auto *box = qobject_cast<QLineEdit *>(widgets[focus]); box && !shows.isEmpty()) {
            QCOMPARE(box->hasSelectedText(), shows == u"all"_s);
            if (shows == u"end"_s)
                QCOMPARE(box->cursorPosition(), box->text().size());
        }
        QCOMPARE(table.targetOf(widgets[field]), field == 2 ? nullptr : widgets[focus]);
    }

    void typingLimit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("programText");
        QTest::addColumn<QString>(
            "typed"); // '<' Backspace, '#' Delete, '^' Home, '>' Right, '*' all
        QTest::addColumn<QString>("result");

        // With a limit of 3, typing "abcde" stops after "abc"; a limit of 0 in the next row means
        // no limit at all.
        QTest::newRow("typing stops at the limit") << 3 << QString() << u"abcde"_s << u"abc"_s;
        QTest::newRow("no limit") << 0 << QString() << u"abcde"_s << u"abcde"_s;
        QTest::newRow("program text is kept whole")
            << 3 << u"1250.00"_s << QString() << u"1250.00"_s;
        QTest::newRow("a longer program text cannot grow")
            << 3 << u"1250.00"_s << u"9"_s << u"1250.00"_s;
        // Two Backspaces take "1250.00" to "1250.", which is still 5 characters against a limit of
        // 3, so the 9 is refused.
        QTest::newRow("shortening it stays possible, growing again not")
            << 3 << u"1250.00"_s << u"<<9"_s << u"1250."_s;
        // Four Backspaces leave "1"; x and 9 bring it to 3 characters, "1x9", and the z is
        // refused.
        QTest::newRow("under the limit after shortening, typing resumes")
            << 3 << u"12345"_s << u"<<<<x9z"_s << u"1x9"_s;
        QTest::newRow("a letter typed inside the text goes to the caret")
            << 10 << u"Smth"_s << u"^>>i"_s << u"Smith"_s;
        QTest::newRow("typing over the selected text replaces it")
            << 10 << u"A-101"_s << u"*A-102"_s << u"A-102"_s;
        QTest::newRow("Delete removes the selected text") << 10 << u"A-101"_s << u"*#"_s << u""_s;
        // With all text selected, the B replaces the selection; "-201" then fills the box to 5 and
        // both 9s are refused, giving "B-201".
        QTest::newRow("a full box takes a replacement of its selection")
            << 5 << u"A-101"_s << u"*B-20199"_s << u"B-201"_s;
        QTest::newRow("a longer program text can be typed over")
            << 3 << u"1250.00"_s << u"*9.5"_s << u"9.5"_s;
        // Home and Right put the caret after "A"; the x is refused in the full box, and the caret
        // does not move, since Backspace then removes the "A" and leaves "-101".
        QTest::newRow("inside a full box typing stops, the caret stays")
            << 5 << u"A-101"_s << u"^>x<"_s << u"-101"_s;
    }

    void typingLimit()
    {
        QFETCH(int, limit);
        QFETCH(QString, programText);
        QFETCH(QString, typed);
        QFETCH(QString, result);

        Window window;
        auto *box = window.add(new TextBox);
        box->setTypingLimit(limit);
        QVERIFY(window.show());
        box->setFocus();
        // setText is not subject to the limit; only keys the user types count against it.
        box->setText(programText);
        for (QChar c : typed) {
            if (c == u'<')
                QTest::keyClick(box, Qt::Key_Backspace);
            else if (c == u'#')
                QTest::keyClick(box, Qt::Key_Delete);
            else if (c == u'^')
                QTest::keyClick(box, Qt::Key_Home);
            else if (c == u'>')
                QTest::keyClick(box, Qt::Key_Right);
            else if (c == u'*')
                box->selectAll();
            else
                QTest::keyClicks(box, QString(c));
        }
        QCOMPARE(box->text(), result);

        // The limit holds for the user only, also after typing.
        const QString longer = u"a text much longer than any limit"_s;
        box->setText(longer);
        QCOMPARE(box->text(), longer);
    }

    void pasteIsCut()
    {
        Window window;
        auto *box = window.add(new TextBox);
        box->setTypingLimit(5);
        QVERIFY(window.show());
        QApplication::clipboard()->setText(u"hello world"_s);
        // Some test platforms keep no clipboard, so the text is read back first and the test is
        // skipped there rather than failed.
        if (QApplication::clipboard()->text() != u"hello world"_s)
            QSKIP("no clipboard on this platform");
        box->setFocus();
        QTest::keySequence(box, QKeySequence::Paste);
        // Pasting the 11 characters of "hello world" into a box limited to 5 keeps only the first
        // 5.
        QCOMPARE(box->text(), u"hello"_s);
    }

    void optionGroup_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("checked");

        QTest::newRow("chosen by caption") << u"Monthly"_s << u"Monthly"_s << 1;
        // The option is given as "&Annually"; setChosen matches it without the '&', and chosen()
        // returns it without the '&' as well.
        QTest::newRow("access key ignored") << u"Annually"_s << u"Annually"_s << 2;
        QTest::newRow("unknown caption chooses none") << u"Fortnightly"_s << QString() << -1;
        QTest::newRow("empty caption chooses none") << QString() << QString() << -1;
    }

    void optionGroup()
    {
        QFETCH(QString, set);
        QFETCH(QString, chosen);
        QFETCH(int, checked);

        OptionGroup group(u"[ Billing Cycle ]"_s, {u"Weekly"_s, u"Monthly"_s, u"&Annually"_s});
        // Weekly is chosen first, so the last two rows show that an unknown or empty caption
        // clears the earlier choice rather than keeping it.
        group.setChosen(u"Weekly"_s);
        group.setChosen(set);
        QCOMPARE(group.chosen(), chosen);
        for (int i = 0; i < group.count(); ++i)
            QCOMPARE(group.option(i)->isChecked(), i == checked);
        QCOMPARE(group.accessibleName(), u"[ Billing Cycle ]"_s);
    }

    void optionGroupByClick()
    {
        Window window;
        auto *group = window.add(new OptionGroup(u"Locked Out"_s, {u"YES"_s, u"NO"_s}));
        QVERIFY(window.show());
        QSignalSpy changed(group, &OptionGroup::chosenChanged);
        QTest::mouseClick(group->option(0), Qt::LeftButton);
        QCOMPARE(group->chosen(), u"YES"_s);
        // The first value(0) is the first emission and the second is its first argument, the
        // caption that was chosen.
        QCOMPARE(changed.value(0).value(0).toString(), u"YES"_s);
        group->clearChoice();
        QCOMPARE(group->chosen(), QString());
    }

    void unitPicker_data()
    {
        // Steps: "show:<no>", "choose:<index>" (the user), "type:<text>" (the
        // user), "enter" (the user), "remove:<no>", "clear", "fee:<text>" (the
        // program writes the fee).
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("unitNo");
        QTest::addColumn<qint64>("rateCents");
        QTest::addColumn<int>("chosenSignals");

        // Showing B-02 fills in its size and its rate of 125000 cents, but leaves the fee box at
        // the "40.00" written before.
        QTest::newRow("showing an account's unit leaves its fee")
            << true << QStringList{u"fee:40.00"_s, u"show:B-02"_s} << u"10x10"_s << u"40.00"_s
            << u"B-02"_s << qint64(125000) << 0;
        // Choosing index 1, B-02, after A-01 was shown writes its 125000 cents into the fee box as
        // "1250.00" with no thousands separator, and emits unitChosen once.
        QTest::newRow("choosing another unit writes its rate, no separator")
            << false << QStringList{u"fee:40.00"_s, u"show:A-01"_s, u"choose:1"_s} << u"10x10"_s
            << u"1250.00"_s << u"B-02"_s << qint64(125000) << 1;
        // Choosing the unit that is already shown counts as no change: the fee stays and no signal
        // is emitted.
        QTest::newRow("choosing the shown unit keeps the fee")
            << false << QStringList{u"show:B-02"_s, u"fee:40.00"_s, u"choose:1"_s} << u"10x10"_s
            << u"40.00"_s << u"B-02"_s << qint64(125000) << 0;
        // Z-99 is not in the list, so the size label is empty and the rate is 0; the fee box is
        // left alone.
        QTest::newRow("a unit not in the list shows its number only")
            << true << QStringList{u"fee:40.00"_s, u"show:Z-99"_s} << QString() << u"40.00"_s
            << u"Z-99"_s << qint64(0) << 0;
        // Choosing A-01 and then typing 9 at the end gives "A-019", which matches no entry, so the
        // size, the rate and the fee are cleared. The one signal comes from the choose step.
        QTest::newRow("typing a number chooses none and empties the fee")
            << true << QStringList{u"choose:0"_s, u"type:9"_s} << QString() << QString()
            << u"A-019"_s << qint64(0) << 1;
        QTest::newRow("a typed number never becomes an entry")
            << true << QStringList{u"type:Z-9"_s, u"enter"_s} << QString() << QString() << u"Z-9"_s
            << qint64(0) << 0;
        // After A-01 is removed, index 0 is B-02, so the combo's entries and the picker's unit
        // list must still line up.
        QTest::newRow("removing a unit keeps the lists in step")
            << false << QStringList{u"show:C-03"_s, u"remove:A-01"_s, u"choose:0"_s} << u"10x10"_s
            << u"1250.00"_s << u"B-02"_s << qint64(125000) << 1;
        // Choosing B-02 writes "1250.00"; removing B-02 then clears the unit number, the size and
        // the rate, but not the fee.
        QTest::newRow("removing the chosen unit clears the choice")
            << false << QStringList{u"choose:1"_s, u"remove:B-02"_s} << QString() << u"1250.00"_s
            << QString() << qint64(0) << 1;
        // Choosing A-01 writes its 4500 cents as "45.00", and clearChoice leaves that text in the
        // box.
        QTest::newRow("clear leaves the fee to the window")
            << true << QStringList{u"choose:0"_s, u"clear"_s} << QString() << u"45.00"_s
            << QString() << qint64(0) << 1;
    }

    void unitPicker()
    {
        QFETCH(bool, editable);
        QFETCH(QStringList, steps);
        QFETCH(QString, size);
        QFETCH(QString, fee);
        QFETCH(QString, unitNo);
        QFETCH(qint64, rateCents);
        QFETCH(int, chosenSignals);

        Window window;
        auto *numbers = window.add(new QComboBox);
        numbers->setEditable(editable);
        auto *sizeLabel = window.add(new QLabel);
        auto *feeBox = window.add(new QLineEdit);
        UnitPicker picker(numbers, sizeLabel, feeBox);
        picker.setUnits({{u"A-01"_s, u"5x5"_s, Money::fromCents(4500)},
                         {u"B-02"_s, u"10x10"_s, Money::fromCents(125000)},
                         {u"C-03"_s, QString(), Money()}});
        QVERIFY(window.show());
        // The spy starts after setUnits and show, so only signals caused by the steps are counted.
        QSignalSpy chosen(&picker, &UnitPicker::unitChosen);

        for (const QString &step : std::as_const(steps)) {
            const QString verb = step.section(u':', 0, 0);
            const QString arg = step.section(u':', 1);
            if (verb == u"show"_s) {
                picker.showUnit(arg);
            } else if (verb == u"choose"_s) {
                // As the drop-down reports a choice of the user.
                numbers->setCurrentIndex(arg.toInt());
                emit numbers->activated(arg.toInt());
            } else if (verb == u"type"_s) {
                numbers->lineEdit()->setFocus();
                // end(false) places the caret after the current text without selecting it, so
                // typed characters are appended rather than replacing the text.
                numbers->lineEdit()->end(false);
                QTest::keyClicks(numbers->lineEdit(), arg);
            } else if (verb == u"enter"_s) {
                QTest::keyClick(numbers->lineEdit(), Qt::Key_Return);
            } else if (verb == u"remove"_s) {
                picker.removeUnit(arg);
            } else if (verb == u"clear"_s) {
                picker.clearChoice();
            } else if (verb == u"fee"_s) {
                feeBox->setText(arg);
            }
        }

        QCOMPARE(sizeLabel->text(), size);
        QCOMPARE(picker.unitSize(), size);
        QCOMPARE(feeBox->text(), fee);
        QCOMPARE(picker.unitNo(), unitNo);
        QCOMPARE(picker.rate().cents(), rateCents);
        QCOMPARE(chosen.count(), chosenSignals);
        // C-03 is never removed in any row, hence the constant 1; typed numbers and Return must
        // add no entry to the combo.
        QCOMPARE(numbers->count(),
                 int(picker.contains(u"A-01"_s)) + 1 + int(picker.contains(u"B-02"_s)));
    }

    void unitBoxMeasuresNoUnit_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::newRow("the update windows' box") << true;
        QTest::newRow("the new-account box") << false;
    }

    // However many units a facility has and however long their numbers, the
    // box is set with them whole and measures none of them: its size is the
    // same as with one short number, and the layout gives it its width.
    void unitBoxMeasuresNoUnit()
    {
        QFETCH(bool, editable);
        auto sizedWith = [editable](const QList<UnitEntry> &units, int *added) {
            Window window;
            auto *numbers = window.add(new QComboBox);
            numbers->setEditable(editable);
            UnitPicker picker(numbers, window.add(new QLabel), window.add(new QLineEdit));
            // The final check of 0 requires setUnits to fill the combo's model without emitting
            // rowsInserted.
            QSignalSpy inserted(numbers->model(), &QAbstractItemModel::rowsInserted);
            picker.setUnits(units);
            window.show();
            *added = int(inserted.count());
            return std::pair{numbers->sizeHint(), numbers->minimumSizeHint()};
        };
        QList<UnitEntry> many;
        for (int i = 0; i < 500; ++i)
            many.append({u"BUILDING %1 UPPER FLOOR, FAR END BY THE LIFT"_s.arg(i), u"10x10"_s,
                         Money::fromCents(4500)});
        int added = 0;
        const auto ordinary = sizedWith({{u"A-01"_s, u"5x5"_s, Money::fromCents(4500)}}, &added);
        const auto large = sizedWith(many, &added);
        QCOMPARE(added, 0);
        // Both the size hint and the minimum size hint must match the one-unit box, however long
        // the 500 entries are.
        QCOMPARE(large.first, ordinary.first);
        QCOMPARE(large.second, ordinary.second);
    }

    void readUnits_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");

        QTest::newRow("units in the order read") << false << 2 << true << QString() << 0;
        QTest::newRow("none: the window's own text")
            << false << 0 << true << u"No Unit Records Were Found! "_s << int(vbExclamation);
        QTest::newRow("a failing read shows the failure")
            << true << 0 << false << u"disk I/O error"_s << int(vbCritical);
    }

    void readUnits()
    {
        QFETCH(bool, fails);
        QFETCH(int, rows);
        QFETCH(bool, read);
        QFETCH(QString, message);
        QFETCH(int, icon);

        // The second row's rate is the double 45.5, which must be read as 4550 cents, while the
        // first row's rate is already a Money value.
        const QList<QVariantList> all{
            {u"B-02"_s, u"10x10"_s, QVariant::fromValue(Money::fromCents(125000))},
            {u"A-01"_s, u"5x5"_s, 45.5}};
        m_store->results.insert(
            u"GetVacantUnits"_s,
            FakeDataStore::rows({u"UnitNo"_s, u"UnitSize"_s, u"Rate"_s}, all.mid(0, rows)));
        if (fails)
            m_store->failing.insert(u"GetVacantUnits"_s);

        // readUnits receives the read as a callable and the text to show when it returns no rows.
        const auto units = tolvane::readUnits([] { return dataStore().GetVacantUnits(); },
                                              u"No Unit Records Were Found! "_s);

        // An empty read still has a value, an empty list shown with an exclamation box; only a
        // failing read gives no value and a critical box.
        QCOMPARE(units.has_value(), read);
        if (read) {
            QCOMPARE(units->size(), rows);
            if (rows == 2) {
                QCOMPARE(units->at(0).unitNo, u"B-02"_s);
                QCOMPARE(units->at(1).unitSize, u"5x5"_s);
                QCOMPARE(units->at(1).rate.cents(), 4550);
            }
        }
        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            // The prompt only has to contain the message, so a helper may add text around it.
            QVERIFY2(boxes[0].prompt.contains(message), qPrintable(boxes[0].prompt));
            QCOMPARE(boxes[0].icon(), icon);
        }
        // After both successful and failing reads, any gRecordset left behind must be closed.
        QVERIFY(!gRecordset || !gRecordset->isOpen());
    }

    void drawNextNumber_data()
    {
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<QVariant>("last"); // invalid: a null field
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("number");  // empty: refused
        QTest::addColumn<QString>("message"); // part of the critical message

        QTest::newRow("first unit (null)") << u"unit"_s << u"GetLastUnitID"_s << true << QVariant()
                                           << false << u"U1"_s << QString();
        QTest::newRow("first unit (0)") << u"unit"_s << u"GetLastUnitID"_s << true << QVariant(0)
                                        << false << u"U1"_s << QString();
        // Unit numbers have no padding: 9 is followed by "U10".
        QTest::newRow("after 9") << u"unit"_s << u"GetLastUnitID"_s << true << QVariant(9) << false
                                 << u"U10"_s << QString();
        QTest::newRow("private account") << u"private"_s << u"GetLastPrivateID"_s << true
                                         << QVariant(41) << false << u"P-42"_s << QString();
        // An empty text counts as 0, like a null field, so the first commercial account is "C-1".
        QTest::newRow("commercial account, empty text")
            << u"commercial"_s << u"GetLastCompanyID"_s << true << QVariant(QString()) << false
            << u"C-1"_s << QString();
        // The next value is appended to the prefix given: "P-0" followed by 1 gives "P-01", and
        // for receipts "C-0" followed by 125 gives "C-0125".
        QTest::newRow("first statement") << u"statement"_s << u"GetLastInvoiceID"_s << true
                                         << QVariant(0) << false << u"P-01"_s << QString();
        QTest::newRow("receipt after 124") << u"receipt"_s << u"GetLastReceiptID"_s << true
                                           << QVariant(124) << false << u"C-0125"_s << QString();
        QTest::newRow("a failing read refuses")
            << u"unit"_s << u"GetLastUnitID"_s << true << QVariant(3) << true << QString()
            << u"disk I/O error"_s;
        QTest::newRow("no row refuses") << u"statement"_s << u"GetLastInvoiceID"_s << false
                                        << QVariant() << false << QString() << u"Error: "_s;
        QTest::newRow("not a number refuses")
            << u"unit"_s << u"GetLastUnitID"_s << true << QVariant(u"abc"_s) << false << QString()
            << u"The next unit identifier could not be read"_s;
        // 2147483647 is the largest 32-bit signed integer, so there is no next number and the draw
        // is refused.
        QTest::newRow("no number left refuses")
            << u"receipt"_s << u"GetLastReceiptID"_s << true << QVariant(qint64(2147483647))
            << false << QString() << u"The next receipt number could not be read"_s;
    }

    void drawNextNumber()
    {
        QFETCH(QString, counter);
        QFETCH(QString, operation);
        QFETCH(bool, hasRow);
        QFETCH(QVariant, last);
        QFETCH(bool, fails);
        QFETCH(QString, number);
        QFETCH(QString, message);

        const QHash<QString, NumberCounter> counters{
            {u"unit"_s, counters::unit()},
            {u"private"_s, counters::privateAccount()},
            {u"commercial"_s, counters::commercialAccount()},
            {u"statement"_s, counters::statement(u"P-0"_s)},
            {u"receipt"_s, counters::receipt(u"C-0"_s)},
        };
        // Every row names one of the five counter keys, so value() always finds a counter here.
        const NumberCounter chosen = counters.value(counter);
        // Without a row, the recordset still carries the counter's field but holds no records.
        m_store->results.insert(operation, hasRow ? counterRow(chosen.field, last)
                                                  : FakeDataStore::rows({chosen.field}, {}));
        if (fails)
            m_store->failing.insert(operation);

        const std::optional<QString> drawn = tolvane::drawNextNumber(chosen);

        QCOMPARE(drawn.value_or(QString()), number);
        // Each draw makes exactly one call to the store: the operation of its counter.
        QCOMPARE(m_store->calls, QStringList{operation});
        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), number.isEmpty() ? 1 : 0);
        if (number.isEmpty()) {
            QCOMPARE(boxes[0].icon(), int(vbCritical));
            QVERIFY2(boxes[0].prompt.contains(message), qPrintable(boxes[0].prompt));
        }
        QVERIFY(!gRecordset || !gRecordset->isOpen());
        // After a refusal or a success, the pointer must be back to Default.
        QCOMPARE(currentPointer(), Pointer::Default);
    }

    void drawNextNumberWithoutComponent()
    {
        gDataStore.reset();
        // With no store installed, dataStore() throws, as dataStoreWithoutComponent shows, but
        // drawNextNumber reports that with a critical box and returns no value.
        QVERIFY(!tolvane::drawNextNumber(counters::unit()));
        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].icon(), int(vbCritical));
    }

    void readAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("notANumber");
        QTest::addColumn<QString>("tooLarge");
        QTest::addColumn<QString>("whenEmpty");
        QTest::addColumn<bool>("read");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("message");

        const QString own = u"The Rental Fee field contains invalid characters! "
                            u"This field must contain numbers. "_s;
        const QString paid = u"Enter the Amount Paid! "_s;
        const QString none;
        QTest::newRow("empty counts 0")
            << none << none << none << none << true << qint64(0) << none;
        QTest::newRow("blanks count 0")
            << u"  "_s << none << none << none << true << qint64(0) << none;
        QTest::newRow("an amount")
            << u"12.5"_s << none << none << none << true << qint64(1250) << none;
        QTest::newRow("negative stands")
            << u"-3"_s << none << none << none << true << qint64(-300) << none;
        // Without a message of its own, the default text is the field name followed by "is not a
        // number! ".
        QTest::newRow("letters refused") << u"12a"_s << none << none << none << false << qint64(0)
                                         << u"Rate is not a number! "_s;
        // The 14 nines are refused as too large, a different refusal from the one for non-numbers.
        QTest::newRow("too large refused") << u"99999999999999"_s << none << none << none << false
                                           << qint64(0) << u"Rate is too large! "_s;
        QTest::newRow("the window's own message")
            << u"abc"_s << own << none << none << false << qint64(0) << own;
        // An own message for non-numbers does not change the default too-large message.
        QTest::newRow("own message for letters leaves too large as it is")
            << u"99999999999999"_s << own << none << none << false << qint64(0)
            << u"Rate is too large! "_s;
        QTest::newRow("own message for too large")
            << u"99999999999999"_s << own << paid << none << false << qint64(0) << paid;
        // Blank text counts as empty, so a box whose whenEmpty is set refuses " " and shows that
        // message.
        QTest::newRow("an empty box refused")
            << u" "_s << none << none << paid << false << qint64(0) << paid;
        QTest::newRow("an amount where empty is refused")
            << u"4"_s << none << none << paid << true << qint64(400) << none;
    }

    void readAmount()
    {
        QFETCH(QString, text);
        QFETCH(QString, notANumber);
        QFETCH(QString, tooLarge);
        QFETCH(QString, whenEmpty);
        QFETCH(bool, read);
        QFETCH(qint64, cents);
        QFETCH(QString, message);

        Window window;
        auto *other = window.add(new QLineEdit);
        auto *box = window.add(new QLineEdit(text));
        QVERIFY(window.show());
        // Focus starts on the other box, so the test can see whether reading moves focus to the
        // amount box.
        other->setFocus();
        const AmountBox amountBox{.box = box,
                                  .fieldName = u"Rate"_s,
                                  .notANumber = notANumber,
                                  .tooLarge = tooLarge,
                                  .whenEmpty = whenEmpty};

        // The check form says the same as the box read, and shows nothing.
        Money checked = Money::fromCents(-1);
        // amountCheck returns a callable; calling it writes checked only on success, and the -1
        // cents left there show that a refusal wrote nothing.
        const std::optional<CheckFailure> failure = amountCheck(amountBox, &checked)();
        QCOMPARE(!failure, read);
        QCOMPARE(failure ? failure->message : QString(), message);
        QCOMPARE(checked.cents(), read ? cents : qint64(-1));
        QVERIFY(MsgBoxScript::takeRecords().isEmpty());
        QCOMPARE(QApplication::focusWidget(), other);

        // On a refusal, readAmount shows a critical box with the exact message, focuses the box
        // and selects all of its text.
        const std::optional<Money> amount = tolvane::readAmount(amountBox);

        QCOMPARE(amount.has_value(), read);
        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        if (read) {
            QCOMPARE(amount->cents(), cents);
            QVERIFY(boxes.isEmpty());
            QCOMPARE(QApplication::focusWidget(), other);
            return;
        }
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].prompt, message);
        QCOMPARE(boxes[0].icon(), int(vbCritical));
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->selectedText(), text);
    }

    void handlerGuard_data()
    {
        QTest::addColumn<bool>("closeDuringWait");
        QTest::newRow("a second press during the wait is refused") << false;
        QTest::newRow("a window destroyed during the wait is left alone") << true;
    }

    void handlerGuard()
    {
        QFETCH(bool, closeDuringWait);

        qint64 now = 1'000'000;
        // Each read of the clock moves it on by 100, so Pause(1) runs on this clock rather than
        // real time.
        setPauseClock([&now] { return now += 100; });
        auto *window = new QWidget;
        QPointer<QWidget> watch(window);
        int ran = 0;
        int refused = 0;
        bool aliveAfterWait = true;
        Pointer pointerAfterWait = Pointer::Hourglass;

        // The handler queues one more call to itself, and in one row the window's deletion, so
        // both run during its own Pause.
        std::function<void()> handler = [&] {
            HandlerGuard guard(window);
            if (!guard.entered()) {
                ++refused;
                return;
            }
            ++ran;
            QMetaObject::invokeMethod(
                qApp, [&] { handler(); }, Qt::QueuedConnection);
            if (closeDuringWait)
                QMetaObject::invokeMethod(
                    qApp, [&] { delete window; }, Qt::QueuedConnection);
            QVERIFY(HandlerGuard::isBusy(window));
            setPointer(Pointer::Hourglass);
            Pause(1);
            aliveAfterWait = guard.windowAlive();
            pointerAfterWait = currentPointer();
        };
        handler();

        QCOMPARE(ran, 1);
        QCOMPARE(aliveAfterWait, !closeDuringWait);
        // A window that goes away takes the hourglass of its wait with it.
        QCOMPARE(pointerAfterWait, closeDuringWait ? Pointer::Default : Pointer::Hourglass);
        setPointer(Pointer::Default);
        QCOMPARE(watch.isNull(), closeDuringWait);
        // The second press came while the first waited.
        QCOMPARE(refused, 1);
        if (!closeDuringWait) {
            QVERIFY(!HandlerGuard::isBusy(window));
            HandlerGuard later(window);
            QVERIFY(later.entered());
        }
        delete watch.data();
    }

    void showAsActiveChild_data()
    {
        QTest::addColumn<bool>("inFront");
        QTest::addColumn<bool>("mainInactive");
        QTest::newRow("at once") << false << false;
        QTest::newRow("at once, while another top-level window is active") << false << true;
        QTest::newRow("once the window in front has closed") << true << false;
    }

    void showAsActiveChild()
    {
        QFETCH(bool, inFront);
        QFETCH(bool, mainInactive);

        QMainWindow main;
        auto *area = new QMdiArea;
        main.setCentralWidget(area);
        main.resize(900, 700);
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        auto *window = new QWidget;
        auto *field = new QLineEdit(window);
        new QLineEdit(window);
        QMdiSubWindow *frame = area->addSubWindow(window);
        frame->show();
        auto *other = new QLineEdit;
        QMdiSubWindow *otherFrame = area->addSubWindow(other);
        otherFrame->show();
        // Hidden for a print, while another child window took over.
        frame->hide();
        area->setActiveSubWindow(otherFrame);
        other->setFocus();
        QWidget box;
        // Another top-level window is made active first, so the call must also bring the main
        // window back to the front.
        if (mainInactive) {
            box.show();
            box.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&box));
            box.hide();
        }
        // front stays null unless inFront is set; with a window in front, the child must wait
        // until that window has closed before it becomes active.
        QPointer<QMdiSubWindow> front;
        if (inFront) {
            front = area->addSubWindow(new QLabel(u"preview"_s));
            // Deleted on close, so the QPointer turns null and the QTRY below can wait for that.
            front->setAttribute(Qt::WA_DeleteOnClose);
            front->show();
            area->setActiveSubWindow(otherFrame);
        }

        // The hidden frame is expected to show at once, while activation and focus may come later
        // through events, hence the QTRY checks.
        tolvane::showAsActiveChild(window, field, front);
        QVERIFY(frame->isVisible());
        if (inFront) {
            QCOMPARE(area->activeSubWindow(), front.data());
            front->close();
            QTRY_VERIFY(front.isNull());
        }
        QTRY_COMPARE(area->activeSubWindow(), frame);
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QCOMPARE(QApplication::activeWindow(), &main);
    }

    void hideForPrint_data()
    {
        QTest::addColumn<bool>("framed");
        QTest::newRow("in the main window: its frame hides") << true;
        QTest::newRow("on its own: the window hides") << false;
    }

    void hideForPrint()
    {
        QFETCH(bool, framed);

        QMdiArea area;
        auto *window = new QWidget;
        QWidget *shown = window;
        // Framed puts the window in an MDI frame; otherwise it becomes a plain child of the area
        // with no frame.
        if (framed)
            shown = area.addSubWindow(window);
        else
            window->setParent(&area);
        area.show();
        shown->show();
        QVERIFY(window->isVisible());

        tolvane::hideForPrint(window);
        QVERIFY(!shown->isVisible());
        // A frame hidden around the window, not the window in it: showing
        // the frame again shows the window as it was.
        QCOMPARE(window->isHidden(), !framed);
        // A null window is also passed; the test only requires that the call returns.
        tolvane::hideForPrint(nullptr);
    }

    void valueLabel_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("framed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");

        // Fifty 'W's are far wider than the value column of a window 260 wide.
        const QString longName = QString(50, u'W');
        const int left = Qt::AlignLeft | Qt::AlignVCenter, centre = Qt::AlignCenter,
                  right = Qt::AlignRight | Qt::AlignVCenter;
        QTest::newRow("short, left, framed") << left << true << u"Ann Lee"_s << false;
        QTest::newRow("long, left, framed") << left << true << longName << true;
        QTest::newRow("long, centred, framed") << centre << true << longName << true;
        QTest::newRow("long, right, framed") << right << true << longName << true;
        QTest::newRow("long, left, no frame") << left << false << longName << true;
        // The tags count as text to cut, and the label paints them as plain text, as the
        // comparison with a PlainText label below requires.
        QTest::newRow("markup, long") << left << true << u"<b>"_s + longName + u"</b>"_s << true;
        QTest::newRow("empty") << left << true << QString() << false;
    }

    // A value label beside a caption in a window of fixed size, as the
    // account panels have them: the text never moves the caption, and what
    // does not fit is cut at its end, its whole text still heard.
    void valueLabel()
    {
        QFETCH(int, alignment);
        QFETCH(bool, framed);
        QFETCH(QString, text);
        QFETCH(bool, cut);

        QWidget window;
        auto *grid = new QGridLayout(&window);
        QLabel *caption = borderedLabel(u" Company"_s, &window);
        // Given the caption's text as its accessible name, which the accessibility checks below
        // expect.
        auto *value = new ValueLabel(u" Company"_s, &window);
        if (framed)
            bordered(value);
        value->setAlignment(Qt::Alignment(alignment));
        grid->addWidget(caption, 0, 0);
        grid->addWidget(value, 0, 1);
        grid->setColumnStretch(1, 1);
        window.resize(260, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Places and hint are taken before any text is set, so the checks below show that the text
        // changed none of them.
        const QRect captionPlace = caption->geometry(), valuePlace = value->geometry();
        const QSize hint = value->sizeHint();

        value->setText(text);
        // Runs any pending layout request first, so a relayout that the text might cause has
        // already happened when the geometry is compared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(value->sizeHint(), hint);
        QCOMPARE(value->minimumSizeHint(), hint);
        QCOMPARE(caption->geometry(), captionPlace);
        QCOMPARE(value->geometry(), valuePlace);

        const QString shown = value->shownText();
        QCOMPARE(value->text(), text);
        QCOMPARE(shown != text, cut);
        // The shown text must fit within the contents rectangle, whether cut or not.
        QVERIFY(value->fontMetrics().horizontalAdvance(shown) <= value->contentsRect().width());
        if (cut) {
            // A cut text is a prefix of the whole text plus an ellipsis, with at least one
            // character kept before it.
            QVERIFY(shown.endsWith(u'…'));
            QVERIFY(shown.size() > 1);
            QVERIFY(text.startsWith(shown.chopped(1)));
        }
        QVERIFY(value->toolTip().isEmpty());

        QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(value);
        QVERIFY(heard);
        QCOMPARE(heard->text(QAccessible::Name), u" Company"_s);
        QCOMPARE(heard->text(QAccessible::Description), text);
        // Assistive tools receive the whole text as the description and the value, even when the
        // label paints a cut text.
        QCOMPARE(heard->text(QAccessible::Value), text);

        // What it paints is the shown text, as a plain label of its looks paints it.
        QLabel plain(shown);
        plain.setTextFormat(Qt::PlainText);
        plain.setFrameStyle(value->frameStyle());
        plain.setAlignment(value->alignment());
        plain.setFont(value->font());
        plain.setPalette(value->palette());
        plain.resize(value->size());
        const auto picture = [](QWidget &w) {
            return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        // The images are compared pixel for pixel, so frame, alignment, font and palette must all
        // match those of the value label.
        QCOMPARE(picture(*value), picture(plain));
    }

    void hourglass()
    {
        {
            Hourglass wait;
            QCOMPARE(currentPointer(), Pointer::Hourglass);
        }
        QCOMPARE(currentPointer(), Pointer::Default);
    }

    void dataStoreWithoutComponent()
    {
        gDataStore.reset();
        // With gDataStore empty, dataStore() throws RuntimeError rather than returning a dangling
        // reference.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, dataStore());
        gDataStore = m_store;
        // It returns the installed store itself, checked by address.
        QCOMPARE(&dataStore(), m_store.get());
    }

    void writeOutcomes_data()
    {
        QTest::addColumn<int>("outcome"); // 0 done, 1 refused, 2 its own error, 3 out of memory
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("failure");
        QTest::newRow("done") << 0 << true << QString();
        QTest::newRow("refused: no report") << 1 << false << QString();
        // A report opens with two CRLF pairs, followed by "Error: ", the number, two blanks, a
        // dash, two blanks, the description and a trailing blank.
        QTest::newRow("an error: its report on lines of its own")
            << 2 << false << QStringLiteral("\r\n\r\nError: 75  -  Path/File access error ");
        QTest::newRow("no memory: told as such")
            << 3 << false << QStringLiteral("\r\n\r\nError: 7  -  Out of memory ");
    }

    void writeOutcomes()
    {
        QFETCH(int, outcome);
        QFETCH(bool, done);
        QFETCH(QString, failure);

        // What an earlier write left is never taken for this one's failure.
        QString report = QStringLiteral("left over");
        // tryWrite returns the callable's result and, when the callable throws, writes the report.
        // A refused write returns false and leaves the report empty.
        const bool written = tryWrite(
            [outcome] {
                if (outcome == 2)
                    throw RuntimeError(ErrorNumber::PathFileAccess,
                                       QStringLiteral("Path/File access error"));
                if (outcome == 3)
                    throw std::bad_alloc();
                return outcome == 0;
            },
            &report);
        QCOMPARE(written, done);
        QCOMPARE(report, failure);
    }
};

QTEST_MAIN(tst_Kit)
#include "tst_kit.moc"
