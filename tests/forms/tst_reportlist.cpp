/*
 * Tests ReportList, a list widget that shows recordset rows in configured columns, keys each row
 * by a key field and reports picks through its rowPicked signal. Most tests build the same list
 * with setUp and threeRows, then drive it with real mouse clicks and key presses on the shown
 * widget and read the result back through keys(), text(), value() and selectedRow(). The load
 * tests also check the message boxes that MsgBoxScript records. MsgBoxScript is installed once for
 * the test case and cleared before each test, so takeRecords only returns boxes raised by the
 * current test.
 */
#include "forms/reportlist.h"

#include "common/modGlobal.h"
#include "datastore/money.h"
#include "forms/dataaccess.h"
#include "platform/dateformat.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace tolvane;
using namespace Qt::StringLiterals;

namespace
{

// Every helper recordset has the same five fields in this order, so each row must list its values
// as ID, Name, Fee, Since, Status. An empty list gives a recordset with fields but no rows, which
// the load test uses for its empty case.
RecordsetPtr records(const QList<QVariantList> &rows)
{
    return std::make_shared<Recordset>(QStringList{QStringLiteral("ID"), QStringLiteral("Name"),
                                                   QStringLiteral("Fee"), QStringLiteral("Since"),
                                                   QStringLiteral("Status")},
                                       rows);
}

// Three rows keyed a, b, c: a name, an amount shown "###0.#0" and a date.
RecordsetPtr threeRows()
{
    // The names differ in case (baker, Able, carter). The fees 45.00, 100.00 and 7.50 order
    // differently as text than as numbers, which the sorting cases depend on. Row c has a null
    // date.
    return records({
        {QStringLiteral("a"), QStringLiteral("baker"), QVariant::fromValue(Money::fromCents(4500)),
         QDate(2026, 1, 5), QStringLiteral("YES")},
        {QStringLiteral("b"), QStringLiteral("Able"), QVariant::fromValue(Money::fromCents(10000)),
         QDate(1999, 12, 31), QStringLiteral("NO")},
        {QStringLiteral("c"), QStringLiteral("carter"), QVariant::fromValue(Money::fromCents(750)),
         QVariant(), QStringLiteral("YES")},
    });
}

void setUp(ReportList &list)
{
    // Sets up three shown columns: Name at index 0, Fee at 1 and Since at 2. Header clicks and
    // text(row, column) use these indexes. Status is read from the recordset but is not a column,
    // so it is only reachable through setKeptFields.
    list.setColumns({
        {QStringLiteral("Name"), QStringLiteral("Name")},
        {QStringLiteral("Fee"), QStringLiteral("Fee"), 1440, Qt::AlignRight, ColumnFormat::Amount},
        {QStringLiteral("Since"), QStringLiteral("Since"), 1440, Qt::AlignLeft,
         ColumnFormat::ShortDate},
    });
    // With ID as the key field, rows filled from threeRows have the keys a, b and c.
    list.setKeyField(QStringLiteral("ID"));
}

void clickHeader(ReportList &list, int column)
{
    QHeaderView *header = list.header();
    // Four pixels past the section's left edge is inside the section, and half the header height
    // is its vertical middle. Both are viewport coordinates, which is why the click goes to the
    // header's viewport.
    const QPoint at(header->sectionViewportPosition(column) + 4, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void clickRow(ReportList &list, int row)
{
    // rowRect is in viewport coordinates, so the centre of the row is clicked on the list's
    // viewport.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.rowRect(row).center());
}

} // namespace

class tst_ReportList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { MsgBoxScript::install(); }
    // Clearing before each test means takeRecords later sees only the boxes raised by that test.
    void init() { MsgBoxScript::clear(); }

    void headerClicks_data()
    {
        QTest::addColumn<bool>("sorting");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QStringList>("keys");

        QTest::newRow("no sorting keeps the order")
            << false << QList<int>{0, 1} << QStringList{u"a"_s, u"b"_s, u"c"_s};
        // Ignoring case, descending order is carter, baker, Able, which gives the keys c, a, b.
        QTest::newRow("first click sorts descending, case ignored")
            << true << QList<int>{0} << QStringList{u"c"_s, u"a"_s, u"b"_s};
        // The second click on Name reverses to ascending order: Able, baker, carter, which gives
        // b, a, c.
        QTest::newRow("second click on the same column ascends")
            << true << QList<int>{0, 0} << QStringList{u"b"_s, u"a"_s, u"c"_s};
        // Click 0 sorts descending. Click 1 on Fee then ascends, because the direction flips for
        // the list rather than per column. Compared as text, "100.00" < "45.00" < "7.50", which
        // gives b, a, c.
        QTest::newRow("direction belongs to the list, amounts sort as shown text")
            << true << QList<int>{0, 1} << QStringList{u"b"_s, u"a"_s, u"c"_s};
        // Compared as text, descending order is "7.50", "45.00", "100.00", which gives c, a, b.
        // Sorting numerically would put b first.
        QTest::newRow("amounts descending as shown text")
            << true << QList<int>{1} << QStringList{u"c"_s, u"a"_s, u"b"_s};
    }

    void headerClicks()
    {
        QFETCH(bool, sorting);
        QFETCH(QList<int>, clicks);
        QFETCH(QStringList, keys);

        ReportList list;
        setUp(list);
        list.fill(*threeRows());
        // Sorting is switched on after fill, so the rows start in read order and only a header
        // click reorders them.
        list.setHeaderSorting(sorting);
        list.show();
        // Header clicks need the header to be shown and its sections laid out, so the test waits
        // for the window to be exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        for (int column : clicks)
            clickHeader(list, column);
        QCOMPARE(list.keys(), keys);
    }

    void sortsOnceAndKeepsThePickedRow()
    {
        ReportList list;
        setUp(list);
        list.fill(*threeRows());
        list.setHeaderSorting(true);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Selects b, which sits at row 1 in read order.
        list.selectRow(list.rowWithKey(QStringLiteral("b")));
        clickHeader(list, 0);
        // The selection moves with its row; values move with their rows.
        QCOMPARE(list.key(list.selectedRow()), QStringLiteral("b"));
        // After the descending sort by name, row 0 holds c, so its fee reads 7.50.
        QCOMPARE(list.text(0, 1), QStringLiteral("7.50"));
        // Rows added later come in their own order.
        list.addRow(QStringLiteral("d"), {QStringLiteral("zulu"), QStringLiteral("1.00")});
        list.addRow(QStringLiteral("e"), {QStringLiteral("Adams"), QStringLiteral("2.00")});
        // In descending name order, zulu would come first. Rows added after the click are appended
        // instead, because the sort only runs when the header is clicked.
        QCOMPARE(list.keys(), (QStringList{u"c"_s, u"a"_s, u"b"_s, u"d"_s, u"e"_s}));
        QCOMPARE(list.text(3, 0), QStringLiteral("zulu"));
    }

    void equalTextsKeepTheirOrder()
    {
        ReportList list;
        setUp(list);
        list.fill(*records({
            {QStringLiteral("1"), QStringLiteral("Smith"), QVariant(), QVariant(), QVariant()},
            {QStringLiteral("2"), QStringLiteral("smith"), QVariant(), QVariant(), QVariant()},
            {QStringLiteral("3"), QStringLiteral("SMITH"), QVariant(), QVariant(), QVariant()},
        }));
        list.setHeaderSorting(true);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        clickHeader(list, 0);
        // All three names are equal when case is ignored, so the sort must be stable and keep 1,
        // 2, 3 as read.
        QCOMPARE(list.keys(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    }

    void shownAndTypedValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shown");

        // 123450 cents is 1234.50.
        const QVariant amount = QVariant::fromValue(Money::fromCents(123450));
        const int text = int(ColumnFormat::Text);
        const int plain = int(ColumnFormat::Amount);
        const int grouped = int(ColumnFormat::GroupedAmount);
        const int date = int(ColumnFormat::ShortDate);
        QTest::newRow("text as stored") << QVariant(QStringLiteral("de Vries")) << text << QString()
                                        << QStringLiteral("de Vries");
        QTest::newRow("amount") << amount << plain << QString() << QStringLiteral("1234.50");
        QTest::newRow("grouped amount")
            << amount << grouped << QString() << QStringLiteral("1,234.50");
        // A pattern given on the column formats this amount the same way as the Amount default.
        QTest::newRow("own pattern")
            << amount << plain << QStringLiteral("####0.#0") << QStringLiteral("1234.50");
        // A plain double in an Amount column is formatted as an amount: 12.5 is shown as "12.50".
        QTest::newRow("amount read as a number")
            << QVariant(12.5) << plain << QString() << QStringLiteral("12.50");
        QTest::newRow("null amount") << QVariant() << plain << QString() << QString();
        QTest::newRow("short date keeps the stored date")
            << QVariant(QDate(1926, 1, 5)) << date << QString() << shortDate(QDate(1926, 1, 5));
        QTest::newRow("null date") << QVariant() << date << QString() << QString();
    }

    void shownAndTypedValues()
    {
        QFETCH(QVariant, value);
        QFETCH(int, format);
        QFETCH(QString, pattern);
        QFETCH(QString, shown);

        ReportList list;
        list.setColumns({{QStringLiteral("Key"), QStringLiteral("K")},
                         {QStringLiteral("Value"), QStringLiteral("V"), 1440, Qt::AlignRight,
                          ColumnFormat(format), pattern}});
        list.fill(
            Recordset({QStringLiteral("K"), QStringLiteral("V")}, {{QStringLiteral("k1"), value}}));
        QCOMPARE(list.rowCount(), 1);
        QCOMPARE(list.key(0), QStringLiteral("k1"));
        QCOMPARE(list.text(0, 1), shown);
        // value() returns the stored variant unchanged. text() and the model's display data both
        // give the formatted string.
        QCOMPARE(list.value(0, 1), value);
        QCOMPARE(list.model()->index(0, 1).data().toString(), shown);
    }

    void keptFields()
    {
        ReportList list;
        setUp(list);
        list.setKeptFields({QStringLiteral("Status")});
        list.fill(*threeRows());
        // The field name is matched without regard to case. Fee can be read without being kept
        // because it is a shown column.
        QCOMPARE(list.fieldValue(1, QStringLiteral("status")), QVariant(QStringLiteral("NO")));
        QCOMPARE(list.fieldValue(1, QStringLiteral("Fee")),
                 QVariant::fromValue(Money::fromCents(10000)));
        // A field neither shown nor kept is not there.
        QVERIFY(list.fieldValue(1, QStringLiteral("Nothing")).isNull());
        QCOMPARE(list.rowWithKey(QStringLiteral("c")), 2);
        // A key that no row has gives -1.
        QCOMPARE(list.rowWithKey(QStringLiteral("x")), -1);
    }

    void load_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");

        QTest::newRow("rows") << false << 3 << int(ListLoad::Loaded) << QString() << 0;
        QTest::newRow("empty keeps the window's text")
            << false << 0 << int(ListLoad::Empty) << QStringLiteral("No Records Were Found! ")
            << int(vbExclamation);
        QTest::newRow("a failed reload is shown, not called empty, and keeps the rows")
            << true << 3 << int(ListLoad::Failed)
            << QStringLiteral("The records could not be read: disk I/O error ") << int(vbCritical);
    }

    void load()
    {
        QFETCH(bool, fails);
        QFETCH(int, rows);
        QFETCH(int, result);
        QFETCH(QString, message);
        QFETCH(int, icon);

        ReportList list;
        setUp(list);
        // Filling three rows first lets the failure case show that a failed load leaves the old
        // rows in place.
        list.fill(*threeRows()); // a load replaces what was there
        const auto read = [&]() -> RecordsetPtr {
            if (fails)
                throw RuntimeError(ErrorNumber::DatabaseError, QStringLiteral("disk I/O error"));
            // When rows is zero, the reader returns a recordset with fields but no rows.
            return rows ? threeRows() : records({});
        };
        // The value starts as Failed, so the comparison only passes for a loaded or empty result
        // if load actually returned that value.
        ListLoad loaded = ListLoad::Failed;
        tryReload([&] { loaded = list.load(read, QStringLiteral("No Records Were Found! ")); });
        QCOMPARE(int(loaded), result);
        // In the failure case the count is the 3 rows from the earlier fill, while an empty load
        // leaves 0.
        QCOMPARE(list.rowCount(), rows);
        // No global recordset is left open after load, in any of the three cases.
        QVERIFY(!gRecordset);
        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        if (message.isEmpty()) {
            QVERIFY(boxes.isEmpty());
            // Row 1 is b, because the rows stay in read order. Its Since cell shows shortDate of
            // the date while value() keeps the QDate itself.
            QCOMPARE(list.text(1, 2), shortDate(QDate(1999, 12, 31)));
            QCOMPARE(list.value(1, 2), QVariant(QDate(1999, 12, 31)));
            return;
        }
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].prompt, message);
        QCOMPARE(boxes[0].icon(), icon);
    }

    void picks_data()
    {
        QTest::addColumn<bool>("pickOnEnter");
        QTest::addColumn<bool>("emptyClickPicks");
        QTest::newRow("click or Enter") << true << false;
        QTest::newRow("click only, an empty click picks nothing") << false << true;
    }

    void picks()
    {
        QFETCH(bool, pickOnEnter);
        QFETCH(bool, emptyClickPicks);

        ReportList list;
        setUp(list);
        list.fill(*threeRows());
        list.setPickOnEnter(pickOnEnter);
        list.setEmptyClickPicks(emptyClickPicks);
        // With a 300-pixel-high list, the space below the third row is empty, which the final
        // click needs.
        list.resize(400, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QSignalSpy picked(&list, &ReportList::rowPicked);

        // A click picks the clicked row.
        clickRow(list, 1);
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.takeFirst().at(0).toInt(), 1);

        // Arrow keys move the selection but pick nothing; Enter picks the selected row when on.
        QTest::keyClick(&list, Qt::Key_Down);
        // The click selected row 1, so Down moves the selection to row 2, whose key is c.
        QCOMPARE(list.key(list.selectedRow()), QStringLiteral("c"));
        QCOMPARE(picked.size(), 0);
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(picked.size(), pickOnEnter ? 1 : 0);
        if (pickOnEnter)
            QCOMPARE(picked.takeFirst().at(0).toInt(), 2);

        // Enter with no row current picks nothing.
        list.selectRow(-1);
        QTest::keyClick(&list, Qt::Key_Enter);
        QCOMPARE(picked.size(), 0);

        // A click below the last row.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(10, list.viewport()->height() - 5));
        QCOMPARE(picked.size(), emptyClickPicks ? 1 : 0);
        if (emptyClickPicks)
            QCOMPARE(picked.takeFirst().at(0).toInt(), -1);
    }

    void keysSelectWhereTheyLand_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("pickOnEnter");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("selected"); // -1: none
        QTest::addColumn<QList<int>>("picks");

        // Key_Return stands for Enter in these rows. The picks test presses Key_Enter, the keypad
        // key.
        const int enter = Qt::Key_Return;
        using Keys = QList<int>;
        // The list takes the focus by Tab, which makes its first row current
        // without selecting it.
        QTest::newRow("one row: Enter picks the row shown current")
            << 1 << true << Keys{enter} << 0 << Keys{0};
        // Home selects the current row without picking it.
        QTest::newRow("one row: Home selects the row already current")
            << 1 << true << Keys{Qt::Key_Home} << 0 << Keys{};
        QTest::newRow("one row: Home, Enter")
            << 1 << true << Keys{Qt::Key_Home, enter} << 0 << Keys{0};
        QTest::newRow("one row: End, Enter")
            << 1 << true << Keys{Qt::Key_End, enter} << 0 << Keys{0};
        QTest::newRow("one row: Down") << 1 << true << Keys{Qt::Key_Down} << 0 << Keys{};
        QTest::newRow("one row: Up") << 1 << true << Keys{Qt::Key_Up} << 0 << Keys{};
        QTest::newRow("three rows: Enter") << 3 << true << Keys{enter} << 0 << Keys{0};
        QTest::newRow("three rows: Home, Enter")
            << 3 << true << Keys{Qt::Key_Home, enter} << 0 << Keys{0};
        QTest::newRow("three rows: End, Enter")
            << 3 << true << Keys{Qt::Key_End, enter} << 2 << Keys{2};
        // End moves to row 2, Up moves to row 1, Enter picks 1, Down moves to row 2 and Enter
        // picks 2. The selection ends on row 2.
        QTest::newRow("three rows: End, Up, Enter, Down, Enter")
            << 3 << true << Keys{Qt::Key_End, Qt::Key_Up, enter, Qt::Key_Down, enter} << 2
            << Keys{1, 2};
        QTest::newRow("three rows: Down, Home")
            << 3 << true << Keys{Qt::Key_Down, Qt::Key_Home} << 0 << Keys{};
        QTest::newRow("Enter off: Home selects, Enter picks nothing")
            << 3 << false << Keys{Qt::Key_Home, enter} << 0 << Keys{};
        QTest::newRow("Enter off: End selects") << 3 << false << Keys{Qt::Key_End} << 2 << Keys{};
    }

    void keysSelectWhereTheyLand()
    {
        QFETCH(int, rows);
        QFETCH(bool, pickOnEnter);
        QFETCH(QList<int>, keys);
        QFETCH(int, selected);
        QFETCH(QList<int>, picks);

        QWidget window;
        auto *before = new QLineEdit(&window);
        auto *list = new ReportList(&window);
        setUp(*list);
        // mid(0, rows) keeps the first rows rows of threeRows. Its recordset has the same fields.
        list->fill(*records(threeRows()->rows().mid(0, rows)));
        list->setPickOnEnter(pickOnEnter);
        list->setGeometry(0, 30, 400, 200);
        // Putting the list after the line edit in tab order makes Tab move the focus from the edit
        // to the list.
        QWidget::setTabOrder(before, list);
        window.resize(400, 240);
        window.show();
        // The window must be active for focus and key events to reach its widgets.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        QSignalSpy picked(list, &ReportList::rowPicked);
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list);
        // Taking the focus picks nothing and selects nothing.
        QCOMPARE(list->selectedRow(), -1);

        for (int key : keys)
            QTest::keyClick(list, Qt::Key(key));
        QCOMPARE(list->selectedRow(), selected);
        QList<int> pickedRows;
        for (const QList<QVariant> &pick : std::as_const(picked)) {
            pickedRows.append(pick.at(0).toInt());
            // The second argument of rowPicked is true when the pick came from Enter rather than a
            // click.
            QVERIFY(pick.at(1).toBool()); // picked by Enter
        }
        QCOMPARE(pickedRows, picks);
    }

    void reloadPicksNothing()
    {
        ReportList list;
        setUp(list);
        list.fill(*threeRows());
        list.resize(400, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        list.setFocus();
        // End selects row 2 before the reload, so the test checks that the reload clears that
        // selection.
        QTest::keyClick(&list, Qt::Key_End);
        QSignalSpy picked(&list, &ReportList::rowPicked);
        // A reload while the list has the focus leaves no row selected or shown current.
        QCOMPARE(int(list.load([] { return threeRows(); }, QString())), int(ListLoad::Loaded));
        QCOMPARE(list.selectedRow(), -1);
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(picked.size(), 0);
        // The keys work on the new rows as on any.
        QTest::keyClick(&list, Qt::Key_Home);
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(picked.size(), 1);
        // Home selects row 0 of the reloaded rows, and Enter picks it.
        QCOMPARE(picked.at(0).at(0).toInt(), 0);
    }

    void rowsAddedByHand()
    {
        ReportList list;
        // Both columns have empty field names, because the rows are added with addRow and not read
        // from a recordset.
        list.setColumns({{QStringLiteral("Name"), QString()},
                         {QStringLiteral("Fee"), QString(), 1440, Qt::AlignRight,
                          ColumnFormat::GroupedAmount}});
        list.addRow(QStringLiteral("k"),
                    {QStringLiteral("Able"), QVariant::fromValue(Money::fromCents(125000))});
        QCOMPARE(list.keys(), QStringList{u"k"_s});
        // 125000 cents in a GroupedAmount column reads 1,250.00.
        QCOMPARE(list.text(0, 1), QStringLiteral("1,250.00"));
        list.clearRows();
        QCOMPARE(list.rowCount(), 0);
    }
};

QTEST_MAIN(tst_ReportList)
#include "tst_reportlist.moc"
