/*
 * Shared builders for the unit windows. setUpUnitWindow dresses a window and returns its header,
 * and makeUnitBoxes and makeUnitList make its entry boxes and unit list. reportNumberTaken and
 * askForAnother finish a save. Each window calls setUpUnitWindow first, so the boxes and labels
 * made afterwards inherit its font.
 */
#include "unitwindow.h"

#include "common/modGlobal.h"
#include "forms/childwindow.h"
#include "forms/handlerguard.h"
#include "forms/reportlist.h"
#include "forms/textbox.h"
#include "forms/windowstyle.h"
#include "platform/msgbox.h"
#include "platform/numberformat.h"
#include "platform/pointer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace tolvane
{

QLabel *setUpUnitWindow(QWidget *window)
{
    // Closing destroys the window, which is why the message helpers below must cope with a window
    // gone while a message is up.
    window->setAttribute(Qt::WA_DeleteOnClose);
    setWhiteBackground(window);
    window->setFont(windowFont(QStringLiteral("Arial"), 9.75));

    auto *header = new QLabel(window);
    header->setAlignment(Qt::AlignCenter);
    header->setFont(windowFont(QStringLiteral("Arial"), 12));
    return header;
}

std::array<QLabel *, 3> makeUnitBoxes(QWidget *window, const std::array<UnitBoxRow, 3> &rows,
                                      TextBox *(&boxes)[3])
{
    std::array<QLabel *, 3> captions{};
    for (int i = 0; i < 3; ++i) {
        boxes[i] = new TextBox(window);
        boxes[i]->setTypingLimit(rows[i].maxLength);
        boxes[i]->setAlignment(rows[i].alignment | Qt::AlignVCenter);
        boxes[i]->setFixedWidth(rows[i].width);
        captions[i] = new QLabel(rows[i].caption, window);
        // The buddy ties each caption to its box.
        captions[i]->setBuddy(boxes[i]);
    }
    return captions;
}

ReportList *makeUnitList(QWidget *window, const QString &sizeHeading, QSize minimumSize,
                         const std::array<int, 3> &widths)
{
    // Widths are given in pixels, the list's columns in twips (15 to the pixel).
    auto *list = new ReportList(window);
    // A first width of 110 pixels becomes 1650 twips. Rate is fixed at 1440 twips, 96 pixels.
    list->setColumns({
        {QStringLiteral("Control"), QStringLiteral("UnitID"), widths[0] * 15},
        {QStringLiteral("Unit Number"), QStringLiteral("UnitNo"), widths[1] * 15},
        {sizeHeading, QStringLiteral("UnitSize"), widths[2] * 15},
        {QStringLiteral("Rate"), QStringLiteral("Rate"), 1440, Qt::AlignRight, ColumnFormat::Amount,
         QStringLiteral("####0.#0")},
    });
    // Rows are keyed by UnitID, which the windows read back with key(row).
    list->setKeyField(QStringLiteral("UnitID"));
    // InService is kept without a column so that frmUpdateUnits can read it through fieldValue().
    list->setKeptFields({QStringLiteral("InService")});
    list->setMinimumSize(minimumSize);
    return list;
}

void reportNumberTaken(QLineEdit *box, const QString &number)
{
    // The box goes with its window when that is closed while the message is up.
    QPointer<QLineEdit> field(box);
    MsgBox(QStringLiteral("Unit:  ") + number + QStringLiteral("  is already assigned! "),
           vbExclamation);
    // The pointer is null once the box was destroyed during the message.
    if (!field)
        return;
    field->setFocus(Qt::OtherFocusReason);
    selectWholeText(field);
}

void askForAnother(const HandlerGuard &guard, const QString &prompt,
                   const std::function<void()> &again)
{
    // No is the default button. An empty answer means the window is gone and nothing more is done.
    const std::optional<int> answer = guard.ask(prompt, vbQuestion + vbYesNo + vbDefaultButton2);
    if (!answer)
        return;
    if (*answer == vbYes)
        again();
    else
        closeChildWindow(guard.window());
}

} // namespace tolvane
