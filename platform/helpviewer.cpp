/*
 * Shows the program's compiled HTML help file in a window of its own. ChmArchive opens the file
 * through chm_lib and reads its objects by path; the viewer's browser fetches pages, pictures and
 * style sheets from it through "chm" URLs whose path is the object's path. showHelp() creates the
 * window on first use and keeps it in a guarded pointer, so a window deleted on closing is made
 * anew next time.
 */
#include "helpviewer.h"

#include "datastore/installation.h"
#include "platform/pictures.h"
#include "platform/programfolder.h"
#include "platform/registry.h"
#include "platform/urlopener.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <chm_lib.h>

namespace tolvane
{

namespace
{

const QString Scheme = QStringLiteral("chm");

// Archive paths are absolute with forward slashes: "html\intro.htm" becomes "/html/intro.htm".
QString normalisePage(QString page)
{
    page.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!page.startsWith(QLatin1Char('/')))
        page.prepend(QLatin1Char('/'));
    return page;
}

// Called by chm_enumerate for each object; collects paths ending in .htm or .html, in any case,
// into the list passed as context, and never stops the walk early.
int collectPage(struct chmFile *, struct chmUnitInfo *ui, void *context)
{
    const QString path = QString::fromUtf8(ui->path);
    if (path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) ||
        path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
        static_cast<QStringList *>(context)->append(path);
    return CHM_ENUMERATOR_CONTINUE;
}

QPointer<HelpViewer> &viewer()
{
    // QPointer turns null when the window is deleted, so showHelp() sees a closed window as none.
    static QPointer<HelpViewer> v;
    return v;
}

} // namespace

ChmArchive::ChmArchive() = default;

ChmArchive::~ChmArchive()
{
    if (m_file)
        chm_close(m_file);
}

bool ChmArchive::open(const QString &path)
{
    if (m_file) {
        chm_close(m_file);
        m_file = nullptr;
    }
    // An earlier archive is already closed here, so a failed open leaves no archive open.
    if (!QFileInfo(path).isFile())
        return false;
    m_file = chm_open(QFile::encodeName(path).constData());
    return m_file != nullptr;
}

std::optional<QByteArray> ChmArchive::read(const QString &path) const
{
    if (!m_file)
        return std::nullopt;
    chmUnitInfo info{};
    const QByteArray name = path.toUtf8();
    if (chm_resolve_object(m_file, name.constData(), &info) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    if (info.length > LONGUINT64(64) * 1024 * 1024)
        return std::nullopt;
    QByteArray data(qsizetype(info.length), Qt::Uninitialized);
    const LONGINT64 got = chm_retrieve_object(
        m_file, &info, reinterpret_cast<unsigned char *>(data.data()), 0, LONGINT64(info.length));
    if (got < 0)
        return std::nullopt;
    // The buffer is cut to the bytes actually retrieved, which may be fewer than the recorded
    // length.
    data.truncate(qsizetype(got));
    return data;
}

QString ChmArchive::systemText(int code) const
{
    const auto system = read(QStringLiteral("/#SYSTEM"));
    if (!system || system->size() < 4)
        return QString();
    const auto *bytes = reinterpret_cast<const unsigned char *>(system->constData());
    // After the 4-byte version come entries of a little-endian 16-bit code, a 16-bit length and
    // that many bytes; a length running past the end stops the walk.
    qsizetype pos = 4; // the version
    while (pos + 4 <= system->size()) {
        const int entry = bytes[pos] | (bytes[pos + 1] << 8);
        const int length = bytes[pos + 2] | (bytes[pos + 3] << 8);
        pos += 4;
        if (pos + length > system->size())
            break;
        if (entry == code) {
            const QByteArray text = system->mid(pos, length);
            // The text runs up to its first NUL byte, or the whole entry when it has none, read as
            // Latin-1.
            return QString::fromLatin1(
                text.left(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0')));
        }
        pos += length;
    }
    return QString();
}

QStringList ChmArchive::pages() const
{
    QStringList result;
    if (m_file)
        chm_enumerate(m_file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectPage, &result);
    return result;
}

QString ChmArchive::startPage() const
{
    // The page named in entry 2 is used only when it exists in the archive; then the listed index
    // and default names, then the first page the archive lists, else an empty text.
    const QString named = systemText(2);
    if (!named.isEmpty() && read(normalisePage(named)))
        return normalisePage(named);
    for (const char *candidate : {"/index.htm", "/index.html", "/default.htm", "/default.html"}) {
        if (read(QString::fromLatin1(candidate)))
            return QString::fromLatin1(candidate);
    }
    const QStringList all = pages();
    return all.isEmpty() ? QString() : all.first();
}

QString ChmArchive::title() const
{
    return systemText(3);
}

class HelpViewer::Browser : public QTextBrowser
{
public:
    Browser(HelpViewer *owner) : QTextBrowser(owner), m_owner(owner) {}

    QVariant loadResource(int type, const QUrl &url) override
    {
        // Only chm URLs are answered, and only from the archive; anything else gets an empty
        // result. Pictures are decoded, style sheets made text, and pages passed as raw bytes.
        if (url.scheme() != Scheme || !m_owner->m_archive)
            return QVariant();
        const auto data = m_owner->m_archive->read(url.path(QUrl::FullyDecoded));
        if (!data)
            return QVariant();
        if (type == QTextDocument::ImageResource)
            return QImage::fromData(*data);
        if (type == QTextDocument::StyleSheetResource)
            return QString::fromUtf8(*data);
        return *data;
    }

private:
    HelpViewer *m_owner;
};

HelpViewer::HelpViewer(QWidget *parent)
    : QWidget(parent, Qt::Window), m_archive(std::make_unique<ChmArchive>()),
      m_browser(new Browser(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(programIcon());
    auto *back = new QPushButton(tr("Back"), this);
    auto *forward = new QPushButton(tr("Forward"), this);
    auto *home = new QPushButton(tr("Home"), this);
    back->setEnabled(false);
    forward->setEnabled(false);
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(home);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);

    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(home, &QPushButton::clicked, this, [this] { showTopic(QString()); });
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        // Pages of the file open here; web addresses go to the browser.
        if (url.scheme() != Scheme && isOpenableUrl(url.toString()))
            openUrlWith(Registry::value(Registry::HKEY_CLASSES_ROOT,
                                        QStringLiteral("htmlfile\\shell\\open\\command"))
                            .value_or(QString()),
                        url.toString());
    });
    resize(800, 600);
}

HelpViewer::~HelpViewer() = default;

bool HelpViewer::openFile(const QString &path)
{
    // Opening the same file again is skipped while it is open; after a failed open the archive is
    // closed, so the next call tries again.
    if (path == m_path && m_archive->isOpen())
        return true;
    if (!m_archive->open(path))
        return false;
    m_path = path;
    const QString title = m_archive->title();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Tolvane Help") : title);
    return true;
}

void HelpViewer::showTopic(const QString &topic)
{
    QString page;
    // An empty topic, or one not in the archive, shows the start page; the Home button relies on
    // this. With no start page either, nothing changes.
    if (!topic.isEmpty() && m_archive->read(normalisePage(topic)))
        page = normalisePage(topic);
    else
        page = m_archive->startPage();
    if (page.isEmpty())
        return;
    QUrl url;
    url.setScheme(Scheme);
    // Set decoded and read back fully decoded in loadResource, so a page name with spaces reaches
    // the archive unchanged.
    url.setPath(page, QUrl::DecodedMode);
    m_browser->setSource(url, QTextDocument::HtmlResource);
}

QTextBrowser *HelpViewer::browser() const
{
    return m_browser;
}

QString HelpViewer::currentPage() const
{
    return m_browser->source().path(QUrl::FullyDecoded);
}

HelpViewer *helpViewer()
{
    return viewer().data();
}

void showHelp(const QString &topic)
{
    const QString path = programPath(InstallPath::HelpFile);
    if (!QFileInfo(path).isFile())
        return;
    if (!viewer()) {
        auto *window = new HelpViewer;
        // A window whose file cannot be opened is deleted before it is kept, so a failed first
        // open leaves no window behind.
        if (!window->openFile(path)) {
            delete window;
            return;
        }
        viewer() = window;
    } else if (!viewer()->openFile(path)) {
        return;
    }
    viewer()->showTopic(topic);
    viewer()->show();
    viewer()->raise();
    viewer()->activateWindow();
}

} // namespace tolvane
