/*
 * Checks that an EnterTable moves focus on Return or keypad Enter from a line edit to the widget
 * routed for it, with one data row per route. Each row builds four line edits and an auto-default
 * button and registers four routes. It then presses the key in the starting box and checks where
 * focus landed, that neither returnPressed nor clicked fired, the selection or caret of the
 * target, and what targetOf reports.
 */
#include "forms/entertable.h"

#include "support/shownwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

class tst_EnterTable : public QObject
{
    Q_OBJECT

private slots:
    void enterRoutes_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("focus");     // widget index; 4 is the button
        QTest::addColumn<QString>("shows"); // how the text of the target stands

        QTest::newRow("box to box, text selected") << 0 << int(Qt::Key_Return) << 1 << u"all"_s;
        QTest::newRow("keypad Enter routes too") << 0 << int(Qt::Key_Enter) << 1 << u"all"_s;
        QTest::newRow("to a button, not pressed") << 1 << int(Qt::Key_Return) << 4 << QString();
        // Box 2 is routed to nullptr, so focus stays put, yet the key is still taken: the
        // returnPressed count below must be zero here too.
        QTest::newRow("nowhere: Enter is swallowed") << 2 << int(Qt::Key_Return) << 2 << QString();
        QTest::newRow("caret to the end") << 3 << int(Qt::Key_Return) << 0 << u"end"_s;
    }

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
        // Auto-default is set so that the clicked count at the end shows that moving focus to the
        // button does not also press it.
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
        // Box 0's caret is placed at 2, short of the 6 characters of "text 0", so the caret-to-end
        // row can only pass if the table moved the caret.
        static_cast<QLineEdit *>(widgets[0])->setCursorPosition(2);
        // Qt reports the keypad Enter key with KeypadModifier, so the keypad row sends it that
        // way.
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
        // Only box 2 has a null target while focus stays on it; in every other row the target is
        // the widget that received focus.
        QCOMPARE(table.targetOf(widgets[field]), field == 2 ? nullptr : widgets[focus]);
    }
};

QTEST_MAIN(tst_EnterTable)
#include "tst_entertable.moc"
