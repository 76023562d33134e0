/*
 * Tests three child-window helpers. versionedTitle appends a suffix to the product name and
 * version. showAsActiveChild shows a hidden MDI child again, makes it the active sub-window and
 * gives the focus to a chosen field, waiting for a window in front to close first when one is
 * passed. hideForPrint hides either the frame around a child window or, when there is no frame,
 * the window itself.
 */
#include "forms/childwindow.h"

#include "common/modGlobal.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

using namespace tolvane;
using namespace Qt::StringLiterals;

class tst_ChildWindow : public QObject
{
    Q_OBJECT

private slots:
    void title_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("title");

        // Two spaces separate the name from the version, and the suffix follows straight after the
        // minor number.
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
        // A separate top-level window is activated and then hidden, so the main window may no
        // longer be active; the helper must make it active again, as the last check shows.
        if (mainInactive) {
            box.show();
            box.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&box));
            box.hide();
        }
        QPointer<QMdiSubWindow> front;
        // The preview is deleted on close, and another child is made active after it opens, so the
        // helper has to bring the preview forward itself.
        if (inFront) {
            front = area->addSubWindow(new QLabel(u"preview"_s));
            front->setAttribute(Qt::WA_DeleteOnClose);
            front->show();
            area->setActiveSubWindow(otherFrame);
        }

        tolvane::showAsActiveChild(window, field, front);
        QVERIFY(frame->isVisible());
        if (inFront) {
            // While the preview is open it stays in front, and the frame becomes active only after
            // the preview has gone.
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
        // With null, the call must return without a crash.
        tolvane::hideForPrint(nullptr);
    }
};

QTEST_MAIN(tst_ChildWindow)
#include "tst_childwindow.moc"
