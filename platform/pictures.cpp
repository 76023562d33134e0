#include "pictures.h"

#include "programfolder.h"

#include "datastore/installation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace tolvane
{

/** A drawing as last drawn: its pixels, and the size and place in a pixel they were drawn for. */
struct Picture::Drawn {
    QImage image;
    QSizeF size;
    QPointF offset; // within the pixel of the top left corner
};

Picture Picture::load(const QString &path)
{
    Picture picture;
    if (!QFileInfo(path).isFile())
        return picture;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        auto svg = std::make_shared<QSvgRenderer>(path);
        if (svg->isValid() && !svg->defaultSize().isEmpty()) {
            picture.m_svg = std::move(svg);
            picture.m_drawn = std::make_shared<Drawn>();
        }
        return picture;
    }
    QImageReader reader(path);
    // An icon file holds several images; the largest looks best when scaled.
    QImage best;
    do {
        const QImage image = reader.read();
        if (!image.isNull() && image.width() * image.height() > best.width() * best.height())
            best = image;
    } while (reader.jumpToNextImage());
    picture.m_image = best;
    return picture;
}

QSize Picture::size() const
{
    if (m_svg)
        return m_svg->defaultSize();
    return m_image.size();
}

bool Picture::paintDrawn(QPainter &painter, const QRectF &target) const
{
    // Only a plain copy of pixels can stand in for drawing: no scaling, no
    // turning, no see-through, one device pixel to a point.
    const QTransform transform = painter.combinedTransform();
    if (!m_drawn || transform.type() > QTransform::TxTranslate || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || !painter.device() ||
        painter.device()->devicePixelRatioF() != 1.0 || target.isEmpty())
        return false;
    const QPointF onDevice = transform.map(target.topLeft());
    const QPointF pixel(std::floor(onDevice.x()), std::floor(onDevice.y()));
    const QPointF offset = onDevice - pixel;
    Drawn &drawn = *m_drawn;
    if (drawn.image.isNull() || drawn.size != target.size() || drawn.offset != offset) {
        const QRectF place(offset, target.size());
        QImage image(place.united(QRectF(0, 0, 1, 1)).toAlignedRect().size(),
                     QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return false;
        image.fill(Qt::transparent);
        QPainter onImage(&image);
        m_svg->render(&onImage, place);
        onImage.end();
        drawn = Drawn{std::move(image), target.size(), offset};
    }
    painter.drawImage(target.topLeft() - offset, drawn.image);
    return true;
}

void Picture::paint(QPainter &painter, const QRectF &target) const
{
    if (m_svg) {
        if (!paintDrawn(painter, target))
            m_svg->render(&painter, target);
    } else if (!m_image.isNull()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_image);
        painter.restore();
    }
}

QImage Picture::toImage(QSize size) const
{
    if (isNull())
        return QImage();
    if (!size.isValid() || size.isEmpty())
        size = this->size();
    if (!m_svg && size == m_image.size())
        return m_image;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

namespace
{

/** What the file system tells of a file; the same stamp after a change is most unlikely. */
struct FileStamp {
    quint64 device = 0, inode = 0;
    qint64 size = -1;
    qint64 modified = 0, changed = 0; // nanoseconds
    bool operator==(const FileStamp &) const = default;
};

std::optional<FileStamp> stampOf(const QString &path)
{
    struct stat info {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    auto ns = [](const timespec &t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return FileStamp{quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
                     ns(info.st_mtim), ns(info.st_ctim)};
}

/** The icon read from a file, with what the file was then, and the built-in icon. */
struct HeldIcons {
    QString path;
    std::optional<FileStamp> stamp; // none: nothing held
    QByteArray bytes;
    QIcon fromFile; // null when the file holds no picture
    QIcon builtIn;
};

HeldIcons *&heldIcons()
{
    static HeldIcons *held = nullptr;
    return held;
}

void releaseHeldIcons()
{
    delete std::exchange(heldIcons(), nullptr);
}

std::optional<QByteArray> fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

/**
 * Whether the file may not be what was decoded. Its stamp tells, unless it
 * was changed so lately that a change since could have left the stamp as it
 * was (a clock tick is coarser than a write): then its bytes tell.
 */
bool mayHaveChanged(const HeldIcons &held, const QString &path, const FileStamp &stamp)
{
    if (held.path != path || held.stamp != stamp)
        return true;
    constexpr qint64 Settled = 2'000'000'000; // ns
    const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1000000;
    if (now - std::max(stamp.modified, stamp.changed) >= Settled)
        return false;
    return fileBytes(path) != held.bytes;
}

} // namespace

QIcon programIcon()
{
    // Every window and message box sets it: its file is decoded again only
    // when it may have changed. (Icons are made and used on the window
    // thread only.)
    HeldIcons *&held = heldIcons();
    if (!held) {
        held = new HeldIcons;
        // Their pixmaps go before the application does.
        qAddPostRoutine(releaseHeldIcons);
    }
    const QString path = programPath(InstallPath::Icon);
    if (const std::optional<FileStamp> stamp = stampOf(path)) {
        if (mayHaveChanged(*held, path, *stamp)) {
            const std::optional<QByteArray> bytes = fileBytes(path);
            QIcon icon(path);
            if (icon.isNull() || icon.availableSizes().isEmpty())
                icon = QIcon();
            held->path = path;
            // A file that changed while it was decoded is decoded again next time.
            const bool same = bytes && stampOf(path) == stamp && fileBytes(path) == bytes;
            held->stamp = same ? stamp : std::nullopt;
            held->bytes = same ? *bytes : QByteArray();
            held->fromFile = icon;
        }
        if (!held->fromFile.isNull())
            return held->fromFile;
    }
    if (held->builtIn.isNull())
        held->builtIn = QIcon(QStringLiteral(":/tolvane/corvel.png"));
    return held->builtIn;
}

} // namespace tolvane
