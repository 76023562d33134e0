#include "unitwindow.h"

#include "common/modGlobal.h"
#include "forms/formsupport.h"
#include "forms/reportlist.h"
#include "platform/msgbox.h"
#include "platform/numberformat.h"
#include "platform/pointer.h"

#include <QLabel>
#include <QLineEdit>

namespace tolvane
{

namespace
{

// A field that cannot be read leaves its cell empty.
QString fieldText(const Recordset &rs, const QString &name)
{
    try {
        return rs.text(name);
    } catch (const RuntimeError &) {
        return QString();
    }
}

QString rateText(const Recordset &rs)
{
    try {
        const QVariant rate = rs.value(QStringLiteral("Rate"));
        if (rate.isNull())
            return QString();
        if (rate.metaType() == QMetaType::fromType<Money>())
            return formatAmount(rate.value<Money>(), QStringLiteral("####0.#0"));
        bool ok = false;
        const double value = rate.toDouble(&ok);
        return ok ? formatAmount(Money::fromDouble(value), QStringLiteral("####0.#0")) : QString();
    } catch (const RuntimeError &) {
        return QString();
    }
}

} // namespace

UnitListLoad LoadUnitRows(ReportList *list, const std::function<RecordsetPtr()> &read,
                          const QString &emptyMessage)
{
    list->clearRows();
    try {
        gRecordset = read();
        if (!gRecordset || gRecordset->isEmpty()) {
            CloseRecordset();
            setPointer(Pointer::Default);
            MsgBox(emptyMessage, vbExclamation);
            return UnitListLoad::Empty;
        }
        gRecordset->moveFirst();
        while (!gRecordset->eof()) {
            const Recordset &rs = *gRecordset;
            const QString unitId = fieldText(rs, QStringLiteral("UnitID"));
            QTreeWidgetItem *row =
                list->addRow(unitId, {unitId, fieldText(rs, QStringLiteral("UnitNo")),
                                      fieldText(rs, QStringLiteral("UnitSize")), rateText(rs)});
            if (rs.hasField(QStringLiteral("InService")))
                row->setData(0, UnitInServiceRole, fieldText(rs, QStringLiteral("InService")));
            gRecordset->moveNext();
        }
    } catch (const RuntimeError &error) {
        // A read that fails is no empty inventory: say what went wrong.
        list->clearRows();
        reportDataError(error, vbCritical);
        return UnitListLoad::Failed;
    }
    CloseRecordset();
    setPointer(Pointer::Default);
    return UnitListLoad::Loaded;
}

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
    auto *list = new ReportList(window);
    list->setColumns({QStringLiteral("Control"), QStringLiteral("Unit Number"), sizeHeading,
                      QStringLiteral("Rate")});
    list->setColumnAlignment(3, Qt::AlignRight);
    list->setMinimumSize(minimumSize);
    for (int i = 0; i < 3; ++i)
        list->setColumnWidth(i, widths[i]);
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
