#include "unitwindow.h"

#include "common/modGlobal.h"
#include "forms/reportlist.h"
#include "forms/textbox.h"
#include "forms/windowstyle.h"
#include "platform/msgbox.h"
#include "platform/numberformat.h"
#include "platform/pointer.h"

#include <QLabel>
#include <QLineEdit>

namespace tolvane
{

QLabel *setUpUnitWindow(QWidget *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    setWhiteBackground(window);
    window->setFont(windowFont(QStringLiteral("Arial"), 9.75));

    auto *header = new QLabel(window);
    header->setAlignment(Qt::AlignCenter);
    header->setFont(windowFont(QStringLiteral("Arial"), 12));
    return header;
}

ReportList *makeUnitList(QWidget *window, const QString &sizeHeading, QSize minimumSize,
                         const std::array<int, 3> &widths)
{
    // Widths are given in pixels, the list's columns in twips (15 to the pixel).
    auto *list = new ReportList(window);
    list->setColumns({
        {QStringLiteral("Control"), QStringLiteral("UnitID"), widths[0] * 15},
        {QStringLiteral("Unit Number"), QStringLiteral("UnitNo"), widths[1] * 15},
        {sizeHeading, QStringLiteral("UnitSize"), widths[2] * 15},
        {QStringLiteral("Rate"), QStringLiteral("Rate"), 1440, Qt::AlignRight, ColumnFormat::Amount,
         QStringLiteral("####0.#0")},
    });
    list->setKeyField(QStringLiteral("UnitID"));
    list->setKeptFields({QStringLiteral("InService")});
    list->setMinimumSize(minimumSize);
    return list;
}

void reportNumberTaken(QLineEdit *box, const QString &number)
{
    MsgBox(QStringLiteral("Unit:  ") + number + QStringLiteral("  is already assigned! "),
           vbExclamation);
    box->setFocus(Qt::OtherFocusReason);
    selectWholeText(box);
}

} // namespace tolvane
