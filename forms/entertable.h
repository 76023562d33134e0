#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace tolvane
{

/**
 * Where Enter goes from each field of a window. Enter in a field of the
 * table is always consumed; it moves the focus to the field's target (a
 * box, a list, a button, which is then not pressed) or nowhere, and then
 * selects the target's text or puts the caret at its end, as the row says.
 */
class EnterTable : public QObject
{
    Q_OBJECT
public:
    enum class Then { Nothing, SelectText, CaretToEnd };

    explicit EnterTable(QObject *parent = nullptr);
    /** Enter in the field moves the focus to the target; a null target: Enter does nothing. */
    void route(QWidget *field, QWidget *target, Then then = Then::Nothing);
    /** Where Enter in the field goes; null when it goes nowhere or the field is not in the table.
     */
    QWidget *targetOf(QWidget *field) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Route {
        QPointer<QWidget> target;
        Then then;
    };
    QHash<QObject *, Route> m_routes;
};

} // namespace tolvane
