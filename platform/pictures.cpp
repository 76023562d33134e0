#include "pictures.h"

#include "programfolder.h"

#include "datastore/installation.h"

#include <QFileInfo>
#include <QIcon>

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace tolvane
{

Picture Picture::load(const QString &path)
{
    Picture picture;
    if (!QFileInfo(path).isFile())
        return picture;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        auto svg = std::make_shared<QSvgRenderer>(path);
        if (svg->isValid() && !svg->defaultSize().isEmpty())
            picture.m_svg = std::move(svg);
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

void Picture::paint(QPainter &painter, const QRectF &target) const
{
    if (m_svg) {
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

QIcon programIcon()
{
    const QString path = programPath(InstallPath::Icon);
    if (QFileInfo::exists(path)) {
        QIcon icon(path);
        if (!icon.isNull() && !icon.availableSizes().isEmpty())
            return icon;
    }
    return QIcon(QStringLiteral(":/tolvane/corvel.png"));
}

} // namespace tolvane
