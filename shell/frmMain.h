#pragma once

#include "platform/pictures.h"

#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

#include <functional>

class QMdiSubWindow;
class QMenu;

namespace tolvane
{

/** The main window's title for a business name: "Tolvane  5.1.1    " and the name. */
QString mainWindowTitle(const QString &businessName);

/** The main window's client area: the background colour with the picture over it. */
class MdiClient : public QMdiArea
{
    Q_OBJECT
public:
    explicit MdiClient(QWidget *parent = nullptr);

    void setPicture(const Picture &picture);
    const Picture &picture() const { return m_picture; }
    static QColor backgroundColour() { return QColor(128, 128, 255); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Picture m_picture;
};

/**
 * The main window: the frame of every child window, with the program's menu
 * bar. It keeps one registry of the child windows it opened, so that each
 * exists at most once. Closing it ends the program.
 */
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    /** Loads the window without showing it: title, icon, picture and a fresh gDataStore. */
    frmMain();
    ~frmMain() override;

    QMdiArea *mdiArea() const { return m_mdi; }

    /**
     * Shows the child window registered under the key: brings it to the
     * front unchanged when it is open, else creates it with the factory and
     * opens it modeless. Returns its frame, or null when nothing was opened.
     */
    QMdiSubWindow *showChild(const QString &key, const std::function<QWidget *()> &factory);
    /** The open child window of the key, or null. */
    QMdiSubWindow *child(const QString &key) const;

    /** 0 cascade, 1 tile horizontally, 2 tile vertically, 3 arrange icons. */
    void Arrange(int arrangement);

    /** A menu item or submenu by its name (mnuFileExit, F0, ...). */
    QAction *menuItem(const QString &name) const;
    /** The Windows menu's list of open child windows as it shows now. */
    QList<QAction *> windowListActions();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void fillWindowList();
    void mnuHelpShowHelp_Click();
    void mnuHelpAbout_Click();

    MdiClient *m_mdi;
    QMenu *m_windowsMenu = nullptr;
    QList<QAction *> m_windowList;
    QHash<QString, QPointer<QMdiSubWindow>> m_children;
};

/** The main window while it exists, else null. */
frmMain *mainWindow();

} // namespace tolvane
