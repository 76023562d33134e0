#include "valuelabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>

namespace tolvane
{

namespace
{

// The label's own text is read whenever a screen reader asks, so what it
// hears follows every change of the text, whichever pointer made it.
class AccessibleValueLabel : public QAccessibleWidget
{
public:
    explicit AccessibleValueLabel(QWidget *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    // The whole text, also where the label shows it cut.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description || t == QAccessible::Value)
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *valueLabelInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String(ValueLabel::staticMetaObject.className()) &&
        qobject_cast<ValueLabel *>(object))
        return new AccessibleValueLabel(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

ValueLabel::ValueLabel(const QString &caption, QWidget *parent) : QLabel(parent)
{
    static const bool interfaceInstalled = [] {
        QAccessible::installFactory(valueLabelInterface);
        return true;
    }();
    Q_UNUSED(interfaceInstalled);
    setTextFormat(Qt::PlainText);
    setAccessibleName(caption);
}

QSize ValueLabel::sizeHint() const
{
    // What an empty label asks for: the text never widens the label, nor
    // makes it higher than a line.
    const QFontMetrics metrics = fontMetrics();
    const QMargins frame = contentsMargins();
    const QSize inside(metrics.averageCharWidth() + 2 * margin(),
                       metrics.lineSpacing() + 2 * margin());
    return (inside + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()))
        .expandedTo(minimumSize());
}

QSize ValueLabel::minimumSizeHint() const
{
    return sizeHint();
}

QRect ValueLabel::textRect() const
{
    // A framed label keeps its text off the frame by half an x, as QLabel does.
    int indentation = indent();
    if (indentation < 0)
        indentation = frameWidth() > 0 ? fontMetrics().horizontalAdvance(u'x') / 2 - margin() : 0;
    indentation = std::max(indentation, 0);
    return contentsRect().adjusted(margin() + indentation, margin(), -margin() - indentation,
                                   -margin());
}

QString ValueLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(textRect().width(), 0));
}

void ValueLabel::paintEvent(QPaintEvent *event)
{
    const QString shown = shownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const int flags = int(QStyle::visualAlignment(layoutDirection(), alignment()));
    style()->drawItemText(&painter, textRect(), flags, palette(), isEnabled(), shown,
                          foregroundRole());
}

} // namespace tolvane
