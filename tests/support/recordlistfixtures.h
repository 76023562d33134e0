#pragma once

// A small facility for the record-list window tests (close-out and
// deletion): five units, three private and two commercial accounts, each on
// a unit of its own and each opened owing 100.00.

#include "common/modGlobal.h"
#include "datastore/records.h"
#include "forms/recordlistwindow.h"
#include "platform/msgbox.h"
#include "shell/menudispatch.h"
#include "support/unitfixtures.h"

#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTest>

namespace tolvane::testing
{

/** The accounts of the facility: number, name, unit number; private first. */
struct FacilityAccount {
    QString id, name, unitNo;
    bool isPrivate;
};

inline QList<FacilityAccount> facilityAccounts()
{
    return {
        {QStringLiteral("P-1"), QStringLiteral("Jane Doe"), QStringLiteral("A-01"), true},
        {QStringLiteral("P-2"), QStringLiteral("Ann Lee"), QStringLiteral("A-02"), true},
        {QStringLiteral("P-3"), QStringLiteral("Bo Marsh"), QStringLiteral("A-03"), true},
        {QStringLiteral("C-1"), QStringLiteral("Harbor Freight Co"), QStringLiteral("A-04"), false},
        {QStringLiteral("C-2"), QStringLiteral("Dockside Marine"), QStringLiteral("A-05"), false}};
}

/**
 * A fresh installation for each test function, its component, and the
 * message script installed: open() in init(), close() in cleanup().
 */
struct InstallationFixture {
    std::unique_ptr<TestInstallation> inst;
    std::shared_ptr<SqlCipherDataStore> store;

    bool open()
    {
        inst = std::make_unique<TestInstallation>();
        store = inst->newDataStore();
        MsgBoxScript::install();
        return inst->isValid() && store;
    }
    void close()
    {
        MsgBoxScript::uninstall();
        gDataStore.reset();
        store.reset();
        inst.reset();
    }
};

/** Stores the facility; false when the store refused a part of it. */
inline bool addFacility(clsDataStore &store)
{
    if (!addUnits(store, 5))
        return false;
    for (const FacilityAccount &a : facilityAccounts()) {
        const QStringList name = a.name.split(QLatin1Char(' '));
        const bool saved =
            a.isPrivate
                ? store.SaveNewPrivateAccount(
                      privateAccount(a.id, a.unitNo, name.value(1), name.value(0)),
                      QDate(2026, 1, 5), openingAmounts(10000, 0))
                : store.SaveNewCommercialAccount(commercialAccount(a.id, a.unitNo, a.name),
                                                 QDate(2026, 1, 5), openingAmounts(10000, 0));
        if (!saved)
            return false;
    }
    return true;
}

/** The numbers of the vacant units. */
inline QStringList vacantUnits(clsDataStore &store)
{
    QStringList numbers;
    for (const RecordsetPtr rs = store.GetUnitsByStatus(QStringLiteral("0")); !rs->eof();
         rs->moveNext())
        numbers.append(rs->text(QStringLiteral("UnitNo")));
    return numbers;
}

/** The window the menu makes under the form name, or null. */
inline RecordListWindow *makeWindow(const QString &formName)
{
    for (const MenuTarget &item : menuTargets()) {
        if (item.target == formName && item.window)
            return qobject_cast<RecordListWindow *>(item.window());
    }
    return nullptr;
}

/** Clicks the row of the list whose column shows the text; false when none does. */
inline bool clickRowShowing(ReportList *list, int column, const QString &text)
{
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->text(row, column) == text) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->rowRect(row).center());
            return true;
        }
    }
    return false;
}

/**
 * Writes a picture of the window in a child-window frame to <folder>/<name>.png
 * when the environment names a folder in TOLVANE_SCREENSHOTS; does nothing
 * otherwise. The window is shown on its own again afterwards.
 */
inline void saveScreenshot(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("TOLVANE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QMdiArea area;
    // The frame the main window gives its child windows: no maximise button.
    QMdiSubWindow *frame =
        area.addSubWindow(window, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                      Qt::WindowCloseButtonHint);
    frame->show();
    area.resize(frame->size() + QSize(8, 8));
    area.show();
    if (QTest::qWaitForWindowExposed(&area))
        frame->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    area.removeSubWindow(window);
    window->setParent(nullptr);
    window->show();
}

} // namespace tolvane::testing
