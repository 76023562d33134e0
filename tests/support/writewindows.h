#pragma once

// The menu's windows that write, opened on their own and made ready for a
// save as a user makes them: for the tests that press every write button.

#include "accounts/accountfixtures.h"
#include "accounts/frmNewClients.h"
#include "accounts/newaccountframe.h"
#include "billing/billingwindow.h"
#include "facility/frmAddBusiness.h"
#include "facility/frmAddUnits.h"
#include "forms/reportlist.h"
#include "forms/textbox.h"
#include "shell/menudispatch.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>

namespace tolvane::testing
{

/** Fills the window as a user would before a save and gives the button that saves. */
using Prepare = std::function<QAbstractButton *(QWidget *)>;

/** A new window of the menu's form name, or frmAddBusiness; null for no such form. */
inline QWidget *makeWindow(const QString &form)
{
    if (form == QLatin1String("frmAddBusiness"))
        return new frmAddBusiness;
    for (const MenuTarget &item : menuTargets()) {
        if (item.target == form && item.window)
            return item.window();
    }
    return nullptr;
}

/** Picks the row of the window's list that shows the text in any column, as a click does. */
inline bool pickRow(QWidget *window, const QString &text)
{
    for (ReportList *list : window->findChildren<ReportList *>()) {
        for (int row = 0; row < list->rowCount(); ++row) {
            for (int column = 0; column < 12; ++column) {
                if (list->text(row, column) == text) {
                    list->selectRow(row);
                    list->pickSelected();
                    return true;
                }
            }
        }
    }
    return false;
}

inline QAbstractButton *button(QWidget *window, const char *name)
{
    return window->findChild<QAbstractButton *>(QLatin1String(name));
}

/** Picks the row, then gives the button. */
inline Prepare pickThen(const QString &row, const char *name)
{
    return [row, name](QWidget *w) -> QAbstractButton * {
        if (!pickRow(w, row))
            return nullptr;
        return button(w, name);
    };
}

/** Picks the account in a receipt window and types the amount paid. */
inline Prepare receiptFor(const QString &account)
{
    return [account](QWidget *w) -> QAbstractButton * {
        if (!pickRow(w, account))
            return nullptr;
        qobject_cast<BillingWindow *>(w)->txtBox[5]->setText(QStringLiteral("25"));
        return button(w, "cmdPrint");
    };
}

/** Types unit C-01, size 10X10, rate 30.00 into the add-units window. */
inline Prepare newUnit()
{
    return [](QWidget *w) -> QAbstractButton * {
        auto *window = qobject_cast<frmAddUnits *>(w);
        window->txtBox[0]->setText(QStringLiteral("C-01"));
        window->txtBox[1]->setText(QStringLiteral("10X10"));
        window->txtBox[2]->setText(QStringLiteral("30.00"));
        return window->cmdSave;
    };
}

/** Fills the private or commercial frame of the new-account window on its first unit. */
inline Prepare newAccount(bool isPrivate)
{
    return [isPrivate](QWidget *w) -> QAbstractButton * {
        auto *window = qobject_cast<frmNewClients *>(w);
        NewAccountFrame *frame = isPrivate ? window->fraPrivate : window->fraCommercial;
        for (int i = 0; i <= 10; ++i)
            frame->txtBox[i]->setText(QStringLiteral("x%1").arg(i));
        chooseUnit(frame->cboUnit, frame->cboUnit->itemText(0));
        frame->txtBox[NewAccountFrame::RentalFee]->setText(QStringLiteral("45"));
        return frame->cmdSave;
    };
}

} // namespace tolvane::testing
