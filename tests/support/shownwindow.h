#pragma once

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace tolvane::testing
{

// A shown, active window holding the widgets a test works on.
struct Window {
    QWidget widget;

    template <typename W> W *add(W *child)
    {
        if (!widget.layout())
            new QVBoxLayout(&widget);
        widget.layout()->addWidget(child);
        return child;
    }
    bool show()
    {
        widget.show();
        widget.activateWindow();
        return QTest::qWaitForWindowActive(&widget);
    }
};

} // namespace tolvane::testing
