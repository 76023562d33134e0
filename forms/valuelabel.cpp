#include "valuelabel.h"

#include <QAccessible>
#include <QAccessibleWidget>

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

} // namespace tolvane
