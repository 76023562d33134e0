/*
 * Builds the program's main window: a multiple-document area that paints a background colour and a
 * centred picture, and a menu bar generated from a static table. Table items whose names
 * menuTarget knows are wired to the dispatcher, and the exit, window-arrangement and help items
 * are wired here to the window's own methods. Child windows open through showChild, which keys
 * each frame in a hash of guarded pointers so a second request raises the open window instead of
 * making another. The Windows menu's list of open children is rebuilt each time the menu is about
 * to show, and a static guarded pointer lets mainWindow reach the window while it exists.
 */
#include "frmMain.h"

#include "common/modGlobal.h"
#include "frmAboutTolvane.h"
#include "menubarkeys.h"
#include "menudispatch.h"

#include "datastore/installation.h"
#include "forms/childwindow.h"
#include "platform/helpviewer.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

namespace tolvane
{

namespace
{

QPointer<frmMain> &theMainWindow()
{
    // A QPointer, so it reads null as soon as the window is destroyed, even without the
    // destructor's reset.
    static QPointer<frmMain> window;
    return window;
}

// The menu bar, in order: each entry's name, caption and the menu or
// submenu that holds it. A caption of "-" is a separator.
struct MenuEntry {
    enum Kind { Menu, Submenu, Item };
    Kind kind;
    const char *name;
    const char *caption;
    // Null for a top-level menu; otherwise the name of an earlier Menu or Submenu entry.
    const char *under;
};

// Order matters: buildMenus looks up each entry's holder among the menus already built, so a menu
// or submenu must come before every entry under it. Separators carry names too, so menuItem can
// find them.
const MenuEntry MenuBar[] = {
    {MenuEntry::Menu, "mnuFile", "&File", nullptr},
    {MenuEntry::Item, "mnuFileNewClients", "Add New Accounts", "mnuFile"},
    {MenuEntry::Item, "F0", "-", "mnuFile"},
    {MenuEntry::Item, "mnuFileReOpenUnits", "ReOpen Out Of Service Units", "mnuFile"},
    {MenuEntry::Item, "F1", "-", "mnuFile"},
    {MenuEntry::Item, "mnuFileAddUnits", "Add Unit Numbers and Sizes", "mnuFile"},
    {MenuEntry::Item, "F2", "-", "mnuFile"},
    {MenuEntry::Item, "mnuFileExit", "eXit", "mnuFile"},
    {MenuEntry::Menu, "mnuUtilities", "&Utilities", nullptr},
    {MenuEntry::Item, "mnuUtilsUpdateUnits", "Update Unit Numbers and Sizes", "mnuUtilities"},
    {MenuEntry::Item, "U99", "-", "mnuUtilities"},
    {MenuEntry::Item, "mnuDeletePrivateInvoices", "Delete Private Invoices", "mnuUtilities"},
    {MenuEntry::Item, "U2", "-", "mnuUtilities"},
    {MenuEntry::Item, "mnuDeleteCommercialInvoices", "Delete Commercial Invoices", "mnuUtilities"},
    {MenuEntry::Item, "U3", "-", "mnuUtilities"},
    {MenuEntry::Item, "mnuDeletePrivateReceipts", "Delete Private Receipts", "mnuUtilities"},
    {MenuEntry::Item, "U4", "-", "mnuUtilities"},
    {MenuEntry::Item, "mnuDeleteCommercialReceipts", "Delete Commercial Receipts", "mnuUtilities"},
    {MenuEntry::Item, "U1", "-", "mnuUtilities"},
    {MenuEntry::Item, "mnuUtilEditProfile", "Update Business Profile", "mnuUtilities"},
    {MenuEntry::Menu, "mnuManage", "&Manage Accounts", nullptr},
    {MenuEntry::Submenu, "mnuManagePrivateAccounts", "Private Accounts", "mnuManage"},
    {MenuEntry::Item, "mnuManagePrivate", "Update Private Accounts", "mnuManagePrivateAccounts"},
    {MenuEntry::Item, "M101", "-", "mnuManagePrivateAccounts"},
    {MenuEntry::Item, "mnuManagePrivateCloseOut", "Close Out Private Accounts",
     "mnuManagePrivateAccounts"},
    {MenuEntry::Item, "Z28", "-", "mnuManagePrivateAccounts"},
    {MenuEntry::Item, "mnuReportsPrvBalanceDue", "Private Accounts With Balance Due",
     "mnuManagePrivateAccounts"},
    {MenuEntry::Item, "M0", "-", "mnuManage"},
    {MenuEntry::Submenu, "mnuManageCommercialAccounts", "Commercial Accounts", "mnuManage"},
    {MenuEntry::Item, "mnuManageCommercial", "Update Commercial Accounts",
     "mnuManageCommercialAccounts"},
    {MenuEntry::Item, "M202", "-", "mnuManageCommercialAccounts"},
    {MenuEntry::Item, "mnuManageCommercialCloseOut", "Close Out Commercial Accounts",
     "mnuManageCommercialAccounts"},
    {MenuEntry::Item, "V00", "-", "mnuManageCommercialAccounts"},
    {MenuEntry::Item, "mnuReportsCoBalanceDue", "Commercial Accounts With Balance Due",
     "mnuManageCommercialAccounts"},
    {MenuEntry::Menu, "mnuBilling", "&Billing", nullptr},
    {MenuEntry::Submenu, "mnuBillingInvoices", "Statements", "mnuBilling"},
    {MenuEntry::Item, "mnuBillingPrivate", "Private Account Statements", "mnuBillingInvoices"},
    {MenuEntry::Item, "B0", "-", "mnuBillingInvoices"},
    {MenuEntry::Item, "mnuBillingCommercial", "Commercial Account Statements",
     "mnuBillingInvoices"},
    {MenuEntry::Item, "B090", "-", "mnuBilling"},
    {MenuEntry::Submenu, "mnuBillingReceipts", "Receipts", "mnuBilling"},
    {MenuEntry::Item, "mnuBillingPrivateReceipts", "Private Account Receipts",
     "mnuBillingReceipts"},
    {MenuEntry::Item, "B2", "-", "mnuBillingReceipts"},
    {MenuEntry::Item, "mnuBillingCommercialReceipts", "Commercial Account Receipts",
     "mnuBillingReceipts"},
    {MenuEntry::Menu, "mnuReports", "&Reports", nullptr},
    {MenuEntry::Item, "mnuReportsVacantUnits", "Vacant Units Report", "mnuReports"},
    {MenuEntry::Item, "R3", "-", "mnuReports"},
    {MenuEntry::Item, "mnuReportsOccupiedUnits", "Occupied Units Report", "mnuReports"},
    {MenuEntry::Item, "R4", "-", "mnuReports"},
    {MenuEntry::Item, "mnuReportsLockedUnits", "Locked Out Report", "mnuReports"},
    {MenuEntry::Item, "R5", "-", "mnuReports"},
    {MenuEntry::Item, "mnuReportsOutOfService", "Out Of Service Report", "mnuReports"},
    {MenuEntry::Item, "R1", "-", "mnuReports"},
    {MenuEntry::Item, "mnuReportsDailyCheckList", "Daily Check list", "mnuReports"},
    {MenuEntry::Item, "A234", "-", "mnuReports"},
    {MenuEntry::Item, "mnuReportsCommercialCustomerList", "Commercial Account Customer List",
     "mnuReports"},
    {MenuEntry::Item, "R2", "-", "mnuReports"},
    {MenuEntry::Item, "mnuReportsPrivateCustomerList", "Private Account Customer list",
     "mnuReports"},
    {MenuEntry::Menu, "mnuWindows", "&Windows", nullptr},
    {MenuEntry::Item, "mnuWindowCascade", "Cascade", "mnuWindows"},
    {MenuEntry::Item, "W0", "-", "mnuWindows"},
    {MenuEntry::Item, "mnuWindowV", "Tile Vertically", "mnuWindows"},
    {MenuEntry::Item, "W1", "-", "mnuWindows"},
    {MenuEntry::Item, "mnuWindowH", "Tile Horizontally", "mnuWindows"},
    {MenuEntry::Item, "W2", "-", "mnuWindows"},
    {MenuEntry::Item, "mnuWindowArrangeIcons", "Arrange Icons", "mnuWindows"},
    {MenuEntry::Menu, "mnuHelp", "&Help", nullptr},
    {MenuEntry::Item, "mnuHelpShowHelp", "Tolvane Help", "mnuHelp"},
    {MenuEntry::Item, "mnuHelpAbout", "About Tolvane", "mnuHelp"},
};

} // namespace

QString mainWindowTitle(const QString &businessName)
{
    // The business name follows the version suffix and four spaces.
    return versionedTitle(QStringLiteral(".1    ") + businessName);
}

MdiClient::MdiClient(QWidget *parent) : QMdiArea(parent)
{
    setBackground(backgroundColour());
}

void MdiClient::setPicture(const Picture &picture)
{
    m_picture = picture;
    // Schedules a repaint of the viewport, where paintEvent draws, so the new picture shows.
    viewport()->update();
}

void MdiClient::paintEvent(QPaintEvent *)
{
    // Paints on the viewport, the widget shown behind the child windows, not on the area itself.
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    painter.fillRect(area, backgroundColour());
    if (m_picture.isNull())
        return;
    // The picture stands in the middle, at its own size, or smaller so
    // that it fits with a margin.
    QSizeF size = m_picture.size();
    // Worked example: an 800 by 600 viewport gives room 600 by 450; a 1000 by 500 picture scales
    // to 600 by 300, and with the centre at (399, 299) its top left lands at (99, 149). A picture
    // that already fits keeps its own size.
    const QSizeF room = QSizeF(area.size()) * 0.75;
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room, Qt::KeepAspectRatio);
    const QPointF topLeft(area.center().x() - size.width() / 2.0,
                          area.center().y() - size.height() / 2.0);
    m_picture.paint(painter, QRectF(topLeft, size));
}

frmMain::frmMain() : m_mdi(new MdiClient(this))
{
    setObjectName(QStringLiteral("frmMain"));
    setCentralWidget(m_mdi);
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    buildMenus();
    letMenuBarGiveWay(menuBar());
    // Maximised when shown; the screen's size stands in where no window
    // manager maximises the window.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);

    setWindowTitle(mainWindowTitle(gBusinessName));
    setWindowIcon(programIcon());
    m_mdi->setPicture(Picture::load(programPath(InstallPath::Background)));
    RenewDataStore();

    // Registered last, so mainWindow returns the window only once it is fully built.
    theMainWindow() = this;
}

frmMain::~frmMain()
{
    // Clears the registration only when it still points at this window, so a newer main window
    // stays reachable.
    if (theMainWindow() == this)
        theMainWindow() = nullptr;
}

frmMain *mainWindow()
{
    return theMainWindow().data();
}

void frmMain::buildMenus()
{
    QHash<QString, QMenu *> menus;
    for (const MenuEntry &entry : MenuBar) {
        const QString name = QString::fromLatin1(entry.name);
        const QString caption = QString::fromLatin1(entry.caption);
        // The holder must already be in menus; top-level entries have no under name and their
        // menus go on the menu bar.
        QMenu *holder = entry.under ? menus.value(QString::fromLatin1(entry.under)) : nullptr;
        switch (entry.kind) {
        case MenuEntry::Menu:
        case MenuEntry::Submenu: {
            QMenu *menu = holder ? holder->addMenu(caption) : menuBar()->addMenu(caption);
            menu->setObjectName(name);
            // Naming the menu's action as well lets menuItem's findChild<QAction *> return a
            // submenu by the same name.
            menu->menuAction()->setObjectName(name);
            menus.insert(name, menu);
            break;
        }
        case MenuEntry::Item: {
            QAction *action =
                caption == QLatin1String("-") ? holder->addSeparator() : holder->addAction(caption);
            action->setObjectName(name);
            // Only names that menuTarget knows are connected to the dispatcher; the lambda copies
            // the target pointer, not the entry.
            if (const MenuTarget *target = menuTarget(name)) {
                connect(action, &QAction::triggered, this,
                        [this, target] { dispatchMenuItem(*target, *this); });
            }
            break;
        }
        }
    }

    connect(menuItem(QStringLiteral("mnuFileExit")), &QAction::triggered, this, &frmMain::close);
    // Maps menu items to Arrange codes: Tile Horizontally is 1, laying windows one above the
    // other, and Tile Vertically is 2, side by side.
    const std::pair<const char *, int> arrangements[] = {{"mnuWindowCascade", 0},
                                                         {"mnuWindowH", 1},
                                                         {"mnuWindowV", 2},
                                                         {"mnuWindowArrangeIcons", 3}};
    for (const auto &[name, arrangement] : arrangements) {
        connect(menuItem(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, a = arrangement] { Arrange(a); });
    }
    connect(menuItem(QStringLiteral("mnuHelpShowHelp")), &QAction::triggered, this,
            &frmMain::mnuHelpShowHelp_Click);
    connect(menuItem(QStringLiteral("mnuHelpAbout")), &QAction::triggered, this,
            &frmMain::mnuHelpAbout_Click);

    m_windowsMenu = menus.value(QStringLiteral("mnuWindows"));
    // Rebuilding on aboutToShow keeps the list of open windows current each time the menu opens.
    connect(m_windowsMenu, &QMenu::aboutToShow, this, &frmMain::fillWindowList);
}

QAction *frmMain::menuItem(const QString &name) const
{
    return findChild<QAction *>(name);
}

void frmMain::fillWindowList()
{
    // Deletes the previous run's entries first; without this each opening of the menu would add
    // another copy of the list.
    for (QAction *action : std::as_const(m_windowList)) {
        m_windowsMenu->removeAction(action);
        delete action;
    }
    m_windowList.clear();
    const QList<QMdiSubWindow *> windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    // The separator is added only when some child window exists, and is tracked with the entries
    // so it is removed next time too.
    m_windowList.append(m_windowsMenu->addSeparator());
    QMdiSubWindow *active = m_mdi->activeSubWindow();
    for (QMdiSubWindow *window : windows) {
        QString title = window->windowTitle();
        // Doubled ampersands show literally instead of marking a mnemonic letter.
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *action = m_windowsMenu->addAction(title);
        action->setCheckable(true);
        action->setChecked(window == active);
        // A guarded pointer, so choosing the entry of a window that has since closed does nothing.
        QPointer<QMdiSubWindow> target(window);
        connect(action, &QAction::triggered, this, [this, target] {
            if (target) {
                m_mdi->setActiveSubWindow(target);
                target->raise();
            }
        });
        m_windowList.append(action);
    }
}

QList<QAction *> frmMain::windowListActions()
{
    fillWindowList();
    QList<QAction *> entries;
    // The same rebuild as opening the menu, with the separator filtered out.
    for (QAction *action : std::as_const(m_windowList)) {
        if (!action->isSeparator())
            entries.append(action);
    }
    return entries;
}

QMdiSubWindow *frmMain::child(const QString &key) const
{
    // A key whose window has closed stays in the hash, but its QPointer reads null, so this
    // returns null.
    return m_children.value(key).data();
}

QMdiSubWindow *frmMain::showChild(const QString &key, const std::function<QWidget *()> &factory)
{
    if (QMdiSubWindow *open = child(key)) {
        m_mdi->setActiveSubWindow(open);
        open->raise();
        return open;
    }
    if (!factory)
        return nullptr;
    QWidget *window = factory();
    if (!window)
        return nullptr;
    const Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                  Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    QMdiSubWindow *frame = m_mdi->addSubWindow(window, flags);
    // Closing deletes the frame, which nulls its entry in m_children, so the next showChild for
    // the key builds a fresh window.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowIcon(window->windowIcon().isNull() ? programIcon() : window->windowIcon());
    // insert replaces any stale null entry left by an earlier window under the same key.
    m_children.insert(key, frame);
    frame->show();
    window->show();
    return frame;
}

void frmMain::Arrange(int arrangement)
{
    QList<QMdiSubWindow *> normal;
    QList<QMdiSubWindow *> icons;
    // Hidden frames are skipped; minimised ones go to icons, which only arrangement 3 moves, while
    // tiling uses the rest in stacking order.
    for (QMdiSubWindow *window : m_mdi->subWindowList(QMdiArea::StackingOrder)) {
        if (!window->isVisible())
            continue;
        (window->isMinimized() ? icons : normal).append(window);
    }
    const QRect area = m_mdi->viewport()->rect();
    switch (arrangement) {
    case 0:
        m_mdi->cascadeSubWindows();
        break;
    case 1: // one above the other
    case 2: // side by side
        for (int i = 0; i < normal.size(); ++i) {
            QMdiSubWindow *window = normal.at(i);
            QRect strip;
            if (arrangement == 1) {
                // Worked example: a 600-pixel-high viewport and three windows give strips 200 high
                // at y = 0, 200 and 400; any remainder from the division is left uncovered at the
                // bottom. With no normal windows the loop never runs, so there is no division by
                // zero.
                const int height = area.height() / int(normal.size());
                strip = QRect(0, i * height, area.width(), height);
            } else {
                const int width = area.width() / int(normal.size());
                strip = QRect(i * width, 0, width, area.height());
            }
            // A window of fixed size keeps it and only moves to its place.
            const QWidget *content = window->widget();
            if (content && content->minimumSize() == content->maximumSize())
                window->move(strip.topLeft());
            else
                window->setGeometry(strip);
        }
        break;
    case 3: {
        int x = 0;
        // Icons line up left to right along the bottom edge, each starting where the previous
        // one's width ends.
        for (QMdiSubWindow *window : icons) {
            const QSize size = window->size();
            window->move(x, area.height() - size.height());
            x += size.width();
        }
        break;
    }
    // Any other code leaves the windows as they are.
    default:
        break;
    }
}

void frmMain::mnuHelpShowHelp_Click()
{
    showHelp();
}

void frmMain::mnuHelpAbout_Click()
{
    frmAboutTolvane about(this);
    // Runs the about dialog modally on the stack; it is destroyed when this method returns.
    about.exec();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program and asks nothing.
    ShutDownProgram();
    // Accepting lets the window close after ShutDownProgram has run.
    event->accept();
}

} // namespace tolvane
