#include "forms/reportlist.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

using namespace tolvane;
using namespace Qt::StringLiterals;

class tst_ReportList : public QObject
{
    Q_OBJECT

private:
    // Three rows keyed a, b, c whose columns hold a name and an amount as shown.
    static void fill(ReportList &list)
    {
        list.setColumns({QStringLiteral("Name"), QStringLiteral("Fee")});
        list.addRow(QStringLiteral("a"), {QStringLiteral("baker"), QStringLiteral("45.00")});
        list.addRow(QStringLiteral("b"), {QStringLiteral("Able"), QStringLiteral("100.00")});
        list.addRow(QStringLiteral("c"), {QStringLiteral("carter"), QStringLiteral("7.50")});
    }

    static void clickHeader(ReportList &list, int column)
    {
        QHeaderView *header = list.header();
        const QPoint at(header->sectionViewportPosition(column) + 4, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

private slots:
    void headerClicks_data()
    {
        QTest::addColumn<bool>("sorting");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QStringList>("keys");

        QTest::newRow("no sorting keeps the order")
            << false << QList<int>{0, 1} << QStringList{u"a"_s, u"b"_s, u"c"_s};
        QTest::newRow("first click sorts descending, case ignored")
            << true << QList<int>{0} << QStringList{u"c"_s, u"a"_s, u"b"_s};
        QTest::newRow("second click on the same column ascends")
            << true << QList<int>{0, 0} << QStringList{u"b"_s, u"a"_s, u"c"_s};
        QTest::newRow("direction belongs to the list, amounts sort as text")
            << true << QList<int>{0, 1} << QStringList{u"b"_s, u"a"_s, u"c"_s};
        QTest::newRow("amounts descending as text")
            << true << QList<int>{1} << QStringList{u"c"_s, u"a"_s, u"b"_s};
    }

    void headerClicks()
    {
        QFETCH(bool, sorting);
        QFETCH(QList<int>, clicks);
        QFETCH(QStringList, keys);

        ReportList list;
        fill(list);
        list.setHeaderSorting(sorting);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        for (int column : clicks)
            clickHeader(list, column);
        QCOMPARE(list.keys(), keys);
    }

    void sortsOnceOnly()
    {
        ReportList list;
        fill(list);
        list.setHeaderSorting(true);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        clickHeader(list, 0);
        list.addRow(QStringLiteral("d"), {QStringLiteral("zulu"), QStringLiteral("1.00")});
        QCOMPARE(list.keys(), (QStringList{u"c"_s, u"a"_s, u"b"_s, u"d"_s}));
    }

    void picks()
    {
        ReportList list;
        fill(list);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QSignalSpy picked(&list, &ReportList::rowPicked);

        // A click picks the clicked row.
        QTreeWidgetItem *second = list.topLevelItem(1);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                          list.visualItemRect(second).center());
        QCOMPARE(picked.size(), 1);
        QCOMPARE(ReportList::keyOf(picked.takeFirst().at(0).value<QTreeWidgetItem *>()),
                 QStringLiteral("b"));

        // Arrow keys move the selection but pick nothing; Enter picks the selected row.
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(ReportList::keyOf(list.selectedRow()), QStringLiteral("c"));
        QCOMPARE(picked.size(), 0);
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(picked.size(), 1);
        QCOMPARE(ReportList::keyOf(picked.takeFirst().at(0).value<QTreeWidgetItem *>()),
                 QStringLiteral("c"));

        // Enter with no row selected picks nothing.
        list.clearSelection();
        QTest::keyClick(&list, Qt::Key_Enter);
        QCOMPARE(picked.size(), 0);
    }
};

QTEST_MAIN(tst_ReportList)
#include "tst_reportlist.moc"
