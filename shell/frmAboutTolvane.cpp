/*
 * Builds the modal about dialog: labels for the title, version, maker name and addresses, a
 * read-only text box filled from an RTF file, and a two-label web link, stacked in one vertical
 * layout. The maker's addresses and web address come from the installation settings read once in
 * the constructor, and the dialog's size is frozen to its size hint after all text is set. A
 * left-button release on either link label is caught by the dialog's event filter and starts the
 * registry's browser command with the stored web address.
 */
#include "frmAboutTolvane.h"

#include "common/modGlobal.h"

#include "datastore/installation.h"
#include "forms/childwindow.h"
#include "platform/msgbox.h"
#include "platform/pictures.h"
#include "platform/programfolder.h"
#include "platform/rtfreader.h"
#include "platform/urlopener.h"

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tolvane
{

namespace
{

QLabel *centredLabel(const QString &text, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    // Plain text so a settings value containing markup shows literally.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QFont look(qreal points, bool bold, const QString &family = QString())
{
    QFont font;
    // An empty family keeps the application's default font family.
    if (!family.isEmpty())
        font.setFamilies({family});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

frmAboutTolvane::frmAboutTolvane(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAboutTolvane"));
    setModal(true);
    const InstallationSettings settings = InstallationSettings::load(programFolder());
    // Kept for the click handler, which runs after the settings object is gone.
    m_webAddress = settings.makerWebAddress;

    Label1 = centredLabel(programTitle(), look(20, true), this);
    lblVersion = centredLabel(QString(), look(10, true), this);
    rtbox = new QTextEdit(this);
    rtbox->setReadOnly(true);
    rtbox->setMinimumSize(380, 150);
    Label2 = centredLabel(QStringLiteral("Corvel"),
                          look(16, true, QStringLiteral("Lucida Handwriting")), this);
    Label3 = centredLabel(settings.makerAddress1, look(9, false), this);
    Label4 = centredLabel(settings.makerAddress2, look(9, false), this);
    lblVisit =
        centredLabel(QStringLiteral("Click here to visit our web site at"), look(8, true), this);
    QFont linkFont = look(8, true);
    linkFont.setUnderline(true);
    lblWebSite = centredLabel(m_webAddress, linkFont, this);
    QPalette linkPalette = lblWebSite->palette();
    // Dark blue window text gives the underlined address the look of a link.
    linkPalette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lblWebSite->setPalette(linkPalette);
    for (QLabel *link : {lblVisit, lblWebSite}) {
        link->setCursor(Qt::PointingHandCursor);
        // Both labels route mouse events through this dialog's eventFilter, so a click on either
        // acts as the link.
        link->installEventFilter(this);
    }
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setFont(look(12, true));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(lblVersion),
                       static_cast<QWidget *>(rtbox), static_cast<QWidget *>(Label2),
                       static_cast<QWidget *>(Label3), static_cast<QWidget *>(Label4),
                       static_cast<QWidget *>(lblVisit), static_cast<QWidget *>(lblWebSite)})
        layout->addWidget(w);
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);

    // The load: each step that cannot be done is passed over alone.
    setWindowIcon(programIcon());
    setWindowTitle(QStringLiteral("About ") + programTitle());
    lblVersion->setText(QStringLiteral("Version ") + versionNumber() + QStringLiteral(".1"));
    loadRtfFile(rtbox, programPath(InstallPath::AboutText));
    // Starts the view at the top of the loaded text rather than where loading left the cursor.
    rtbox->moveCursor(QTextCursor::Start);

    // Done last so the fixed size fits the final texts.
    setFixedSize(sizeHint());
}

bool frmAboutTolvane::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == lblVisit || watched == lblWebSite) &&
        event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        lblWebSite_Click();
        // Returning true consumes the release so the label handles it no further.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmAboutTolvane::lblWebSite_Click()
{
    const QString browser = ReadRegistryString(QStringLiteral("htmlfile\\shell\\open\\command"),
                                               QString(), 1, 0, 0, 0, 0, 0, 0, 0);
    // No browser command in the registry means the click does nothing, with no message.
    if (browser.isEmpty())
        return;
    openUrlWith(browser, m_webAddress);
}

} // namespace tolvane
