#include "handlerguard.h"

#include "platform/pointer.h"

#include <QVariant>

namespace tolvane
{

namespace
{

// The mark a window carries while one of its guarded handlers runs. A
// property dies with its window, so nothing is left behind by one that is
// destroyed during the wait.
constexpr const char *HandlerBusyProperty = "tolvaneHandlerBusy";

} // namespace

Hourglass::Hourglass()
{
    setPointer(Pointer::Hourglass);
}

Hourglass::~Hourglass()
{
    setPointer(Pointer::Default);
}

HandlerGuard::HandlerGuard(QWidget *window) : m_window(window)
{
    if (!window || isBusy(window))
        return;
    window->setProperty(HandlerBusyProperty, true);
    m_entered = true;
    m_restorePointer =
        QObject::connect(window, &QObject::destroyed, [] { setPointer(Pointer::Default); });
}

HandlerGuard::~HandlerGuard()
{
    QObject::disconnect(m_restorePointer);
    if (m_entered && m_window)
        m_window->setProperty(HandlerBusyProperty, QVariant());
}

std::optional<int> HandlerGuard::ask(QString prompt, int style, QString title) const
{
    const int answer = MsgBox(prompt, style, title);
    if (!windowAlive())
        return std::nullopt;
    return answer;
}

bool HandlerGuard::tell(QString prompt, int style, QString title) const
{
    return ask(std::move(prompt), style, std::move(title)).has_value();
}

bool HandlerGuard::isBusy(const QWidget *window)
{
    return window && window->property(HandlerBusyProperty).toBool();
}

} // namespace tolvane
