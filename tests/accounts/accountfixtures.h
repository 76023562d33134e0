#pragma once

// Fixtures of the account window tests: accounts written through the
// component, the state of a unit, and a unit chosen as the user chooses it.

#include "common/modGlobal.h"
#include "datastore/clsDataStore.h"
#include "platform/msgbox.h"
#include "reports/reportwindow.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <memory>

namespace tolvane::testing
{

/** A clock for Pause that moves 50 ms on every reading, so waits end at once. */
inline void useQuickClock()
{
    auto now =
        std::make_shared<qint64>(QDateTime(QDate(2026, 3, 7), QTime(9, 0)).toMSecsSinceEpoch());
    setPauseClock([now] { return *now += 50; });
}

/**
 * The input controls of the window that carry no accessible name: every
 * box, list and date picker names itself by its caption, and a list that
 * takes typing names its text part too (as "<list>'s text").
 */
inline QStringList unnamedInputs(QWidget *window)
{
    QStringList unnamed;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        auto *list = qobject_cast<QComboBox *>(w->parentWidget());
        const bool input = (qobject_cast<QLineEdit *>(w) &&
                            !qobject_cast<QAbstractSpinBox *>(w->parentWidget())) ||
                           qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w);
        if (!input || !w->accessibleName().isEmpty())
            continue;
        if (list && list->lineEdit() == w)
            unnamed.append(list->objectName() + QStringLiteral("'s text"));
        else
            unnamed.append(w->objectName());
    }
    return unnamed;
}

/** A list of texts written as literals. */
inline QStringList strings(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

/** Chooses the unit in a unit list as the user does; an unknown number chooses none. */
inline void chooseUnit(QComboBox *combo, const QString &unitNo)
{
    const int index = combo->findText(unitNo);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    emit combo->textActivated(unitNo);
}

/** A private account on the unit, stored as the new-account window stores one. */
inline bool addPrivateAccount(clsDataStore &store, const QString &id, const QString &last,
                              const QString &first, const QString &unitNo, Money fee,
                              const QDate &start, const QString &employer = QString())
{
    const TextArray texts{id,
                          last,
                          first,
                          QStringLiteral("1 Main St"),
                          QString(),
                          QStringLiteral("Port Ellis"),
                          QStringLiteral("ME"),
                          QStringLiteral("04101"),
                          QStringLiteral("555-0101"),
                          QString(),
                          QString(),
                          employer,
                          unitNo,
                          QStringLiteral("10X10"),
                          QStringLiteral("Monthly"),
                          first + QLatin1Char(' ') + last,
                          QString(),
                          QString()};
    return store.SaveNewPrivateAccount(
        texts, start, {Money(), fee, Money(), fee, Money(), fee, Money(), Money()});
}

/** A commercial account on the unit, stored as the new-account window stores one. */
inline bool addCommercialAccount(clsDataStore &store, const QString &id, const QString &company,
                                 const QString &unitNo, Money fee, const QDate &start)
{
    const TextArray texts{id,
                          company,
                          QStringLiteral("9 Dock Rd"),
                          QString(),
                          QStringLiteral("Port Ellis"),
                          QStringLiteral("ME"),
                          QStringLiteral("04102"),
                          QStringLiteral("555-0200"),
                          QStringLiteral("555-0201"),
                          QStringLiteral("Jo Hale"),
                          QString(),
                          QStringLiteral("PO-7"),
                          unitNo,
                          QStringLiteral("10X10"),
                          QStringLiteral("Monthly"),
                          QString(),
                          QString()};
    return store.SaveNewCommercialAccount(
        texts, start, {Money(), fee, Money(), fee, Money(), fee, Money(), Money()});
}

/** A unit's vacancy and renter as the unit reports read them. */
struct UnitStatus {
    QString vacant;
    QString customer;
    QString locked;
    bool operator==(const UnitStatus &) const = default;
};

inline UnitStatus unitStatus(clsDataStore &store, const QString &unitNo)
{
    const RecordsetPtr rs = store.FindUnitByNumber(unitNo);
    if (rs->isEmpty())
        return {};
    return {rs->text(QStringLiteral("Vacant")), rs->text(QStringLiteral("Customer")),
            rs->text(QStringLiteral("Locked"))};
}

inline QString vacant()
{
    return QStringLiteral("YES");
}

/** The prompts of the message boxes shown so far, forgotten after. */
inline QStringList takePrompts()
{
    QStringList prompts;
    for (const MsgBoxRecord &r : MsgBoxScript::takeRecords())
        prompts.append(r.prompt);
    return prompts;
}

/** Closes the previews that prints without a main window left on the screen. */
inline void closePreviews()
{
    QList<QPointer<QWidget>> previews;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<ReportWindow *>(w))
            previews.append(w);
    for (const QPointer<QWidget> &w : previews)
        delete w.data();
}

/**
 * Saves a picture of the window under the folder named by
 * TOLVANE_SCREENSHOTS, when it is set; normal runs write nothing.
 */
inline void saveScreenshot(QWidget *window, const QString &fileName)
{
    const QString folder = qEnvironmentVariable("TOLVANE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(fileName));
}

} // namespace tolvane::testing
