#pragma once

// A main window for the tests of windows that come back after a print: its
// child-window area holds another child window, opened first, that the
// user could type into, and then the window under test.

#include "reports/printreport.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

namespace tolvane::testing
{

/** Closes the open preview of the report as its close box does, and waits until it is gone. */
inline bool closePreview(const QString &reportName)
{
    QPointer<QMdiSubWindow> preview = openReportSubWindow(reportName);
    if (!preview)
        return false;
    preview->close();
    return QTest::qWaitFor([&] { return preview.isNull(); });
}

/** The main window, with the other child window open in its area. */
struct MainWithAnotherChild {
    QMainWindow main;
    QMdiArea *area = new QMdiArea;
    QLineEdit *other = new QLineEdit;

    MainWithAnotherChild()
    {
        main.setCentralWidget(area);
        main.resize(1400, 1000);
        main.show();
        main.activateWindow();
        if (!QTest::qWaitForWindowActive(&main))
            qWarning("the main window did not become active");
        other->setObjectName(QStringLiteral("otherWindow"));
        area->addSubWindow(other)->show();
    }

    /** Shows the window in the area as the active child window; returns its frame. */
    QMdiSubWindow *show(QWidget *window)
    {
        QMdiSubWindow *frame = area->addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
        area->setActiveSubWindow(frame);
        return frame;
    }
};

} // namespace tolvane::testing
