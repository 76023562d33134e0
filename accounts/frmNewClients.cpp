/*
 * Builds the new-account window from a private and a commercial NewAccountFrame and a single eXit
 * button. It lays one Tab chain across both frames and keeps their vacant-unit lists in step. The
 * vacant units are read once and the same list is given to both frames.
 */
#include "frmNewClients.h"

#include "newaccountframe.h"

#include "common/modGlobal.h"
#include "forms/childwindow.h"
#include "forms/dataaccess.h"
#include "forms/handlerguard.h"
#include "forms/unitpicker.h"
#include "forms/windowstyle.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tolvane
{

frmNewClients::frmNewClients(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmNewClients"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWhiteBackground(this);

    fraPrivate = new NewAccountFrame(NewAccountKind::privateAccount(), this);
    fraCommercial = new NewAccountFrame(NewAccountKind::commercialAccount(), this);
    cmdExit =
        makeButton(this, QStringLiteral("e&Xit"), windowFont(QStringLiteral("Arial"), 12), 110);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));

    auto *frames = new QHBoxLayout;
    frames->addWidget(fraPrivate);
    frames->addWidget(fraCommercial);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(makeButtonRow({cmdExit}));

    // The Tab chain is the private frame's controls, then the commercial frame's, then eXit, and
    // last each frame's billing-cycle options, since tabOrder() leaves the options out.
    QList<QWidget *> order = fraPrivate->tabOrder() + fraCommercial->tabOrder();
    order.append(cmdExit);
    for (NewAccountFrame *frame : {fraPrivate, fraCommercial})
        for (int i = 0; i < frame->optCycle->count(); ++i)
            order.append(frame->optCycle->option(i));
    setTabChain(order);
    pressButtonsOnEnter(this);

    // A unit let by either frame is no longer vacant for the other.
    for (NewAccountFrame *frame : {fraPrivate, fraCommercial}) {
        // The unit is removed from both lists, the saving frame's own included.
        connect(frame, &NewAccountFrame::unitLet, this, [this](const QString &unitNo) {
            fraPrivate->units->removeUnit(unitNo);
            fraCommercial->units->removeUnit(unitNo);
        });
    }
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        // While HandlerGuard reports the window busy, eXit does nothing, so the window is not
        // closed under a running handler.
        if (!HandlerGuard::isBusy(this))
            closeChildWindow(this);
    });

    // Load
    setupChildWindow(this, versionedTitle(QStringLiteral("  -  Add New Accounts")));
    // The store is renewed before the unit lists are read from it.
    RenewDataStore();
    LoadUnitLists();
}

void frmNewClients::LoadUnitLists()
{
    // The second argument is the message for an empty result.
    const QList<UnitEntry> units = readUnits([] { return dataStore().GetVacantUnits(); },
                                             QStringLiteral("No Unit Records Were Found! "));
    fraPrivate->units->setUnits(units);
    fraCommercial->units->setUnits(units);
}

} // namespace tolvane
