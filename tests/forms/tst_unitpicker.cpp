/*
 * Tests UnitPicker, which ties an editable or fixed unit-number drop-down, a size label and a fee
 * box to a list of units, and tests the readUnits helper that builds that list from the data
 * store. unitPicker replays scripted steps and then checks the label, the fee box, the picker's
 * unit, rate and signal count, and how many entries the drop-down holds. A fresh fake store is put
 * in use before each test and released after it.
 */
#include "forms/unitpicker.h"

#include "common/modGlobal.h"
#include "forms/dataaccess.h"
#include "platform/msgbox.h"
#include "support/fakestorefixture.h"
#include "support/shownwindow.h"
#include "support/thrownerror.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

class tst_UnitPicker : public QObject
{
    Q_OBJECT

private:
    // Holds the fake store for one test. It is emplaced in init and reset in cleanup, so no test
    // sees another test's store.
    std::optional<FakeStoreInUse> m_inUse;
    std::shared_ptr<FakeDataStore> m_store;

private slots:
    void init() { m_store = m_inUse.emplace().store; }
    void cleanup() { m_inUse.reset(); }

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

        QTest::newRow("showing an account's unit leaves its fee")
            << true << QStringList{u"fee:40.00"_s, u"show:B-02"_s} << u"10x10"_s << u"40.00"_s
            << u"B-02"_s << qint64(125000) << 0;
        // Choosing B-02 writes its 125000-cent rate as "1250.00", without a thousands separator,
        // over the fee of 40.00.
        QTest::newRow("choosing another unit writes its rate, no separator")
            << false << QStringList{u"fee:40.00"_s, u"show:A-01"_s, u"choose:1"_s} << u"10x10"_s
            << u"1250.00"_s << u"B-02"_s << qint64(125000) << 1;
        // B-02 is already shown, so choosing it again is no change: the typed fee of 40.00 stays
        // and no signal is emitted.
        QTest::newRow("choosing the shown unit keeps the fee")
            << false << QStringList{u"show:B-02"_s, u"fee:40.00"_s, u"choose:1"_s} << u"10x10"_s
            << u"40.00"_s << u"B-02"_s << qint64(125000) << 0;
        QTest::newRow("a unit not in the list shows its number only")
            << true << QStringList{u"fee:40.00"_s, u"show:Z-99"_s} << QString() << u"40.00"_s
            << u"Z-99"_s << qint64(0) << 0;
        // Choosing index 0 shows A-01 and counts the one signal. Typing 9 makes the text "A-019",
        // which matches no unit, so the size, fee and rate are cleared.
        QTest::newRow("typing a number chooses none and empties the fee")
            << true << QStringList{u"choose:0"_s, u"type:9"_s} << QString() << QString()
            << u"A-019"_s << qint64(0) << 1;
        // The final entry-count check shows that Enter did not add Z-9 to the drop-down.
        QTest::newRow("a typed number never becomes an entry")
            << true << QStringList{u"type:Z-9"_s, u"enter"_s} << QString() << QString() << u"Z-9"_s
            << qint64(0) << 0;
        // After A-01 is removed, index 0 is B-02, so the user's choice maps to the remaining
        // units.
        QTest::newRow("removing a unit keeps the lists in step")
            << false << QStringList{u"show:C-03"_s, u"remove:A-01"_s, u"choose:0"_s} << u"10x10"_s
            << u"1250.00"_s << u"B-02"_s << qint64(125000) << 1;
        // The fee keeps the 1250.00 written by the choice. Only the unit, size and rate are
        // cleared.
        QTest::newRow("removing the chosen unit clears the choice")
            << false << QStringList{u"choose:1"_s, u"remove:B-02"_s} << QString() << u"1250.00"_s
            << QString() << qint64(0) << 1;
        // Choosing index 0 writes 45.00, and clearing the choice leaves that fee in place.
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
        QSignalSpy chosen(&picker, &UnitPicker::unitChosen);

        for (const QString &step : std::as_const(steps)) {
            const QString verb = step.section(u':', 0, 0);
            const QString arg = step.section(u':', 1);
            if (verb == u"show"_s) {
                picker.showUnit(arg);
            } else if (verb == u"choose"_s) {
                // As the drop-down reports a choice of the user.
                numbers->setCurrentIndex(arg.toInt());
                // setCurrentIndex does not emit activated, because Qt only emits it for user
                // interaction, so the test emits it to stand for a user's choice.
                emit numbers->activated(arg.toInt());
            } else if (verb == u"type"_s) {
                numbers->lineEdit()->setFocus();
                // Moving the caret to the end without selecting means the typed text is appended
                // rather than replacing the text.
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
        // C-03 is never removed in these rows, so it counts as 1. A-01 and B-02 count only while
        // the picker still holds them.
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
        // Builds a window with its own picker, sets the given units and reports how many
        // rowsInserted the box's model emitted, along with the box's two size hints.
        auto sizedWith = [editable](const QList<UnitEntry> &units, int *added) {
            Window window;
            auto *numbers = window.add(new QComboBox);
            numbers->setEditable(editable);
            UnitPicker picker(numbers, window.add(new QLabel), window.add(new QLineEdit));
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
        // added is overwritten by this second call, so the check below covers the 500-unit list.
        const auto large = sizedWith(many, &added);
        // Setting the units emits no rowsInserted on the box's model.
        QCOMPARE(added, 0);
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
        // The window's load fails with it, and says why.
        QTest::newRow("a failing read leaves with its error, unshown")
            << true << 0 << false << QString() << 0;
    }

    void readUnits()
    {
        QFETCH(bool, fails);
        QFETCH(int, rows);
        QFETCH(bool, read);
        QFETCH(QString, message);
        QFETCH(int, icon);

        const QList<QVariantList> all{
            {u"B-02"_s, u"10x10"_s, QVariant::fromValue(Money::fromCents(125000))},
            {u"A-01"_s, u"5x5"_s, 45.5}};
        // all.mid(0, rows) gives the read either both rows or none.
        m_store->results.insert(
            u"GetVacantUnits"_s,
            FakeDataStore::rows({u"UnitNo"_s, u"UnitSize"_s, u"Rate"_s}, all.mid(0, rows)));
        if (fails)
            m_store->failing.insert(u"GetVacantUnits"_s);

        std::optional<QList<UnitEntry>> units;
        // thrownError returns the text of an error thrown by the call, and an empty string when
        // nothing was thrown.
        const QString thrown = thrownError([&] {
            units = tolvane::readUnits([] { return dataStore().GetVacantUnits(); },
                                       u"No Unit Records Were Found! "_s);
        });
        // A failing read leaves readUnits with the store's failure text, and units stays unset.
        QCOMPARE(thrown, read ? QString() : FakeDataStore::FailureText);

        QCOMPARE(units.has_value(), read);
        if (read) {
            QCOMPARE(units->size(), rows);
            if (rows == 2) {
                QCOMPARE(units->at(0).unitNo, u"B-02"_s);
                QCOMPARE(units->at(1).unitSize, u"5x5"_s);
                // The plain double 45.5 read as a rate becomes 4550 cents.
                QCOMPARE(units->at(1).rate.cents(), 4550);
            }
        }
        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QVERIFY2(boxes[0].prompt.contains(message), qPrintable(boxes[0].prompt));
            QCOMPARE(boxes[0].icon(), icon);
        }
        // Whether the read succeeds or fails, no open global recordset is left behind.
        QVERIFY(!gRecordset || !gRecordset->isOpen());
    }
};

QTEST_MAIN(tst_UnitPicker)
#include "tst_unitpicker.moc"
