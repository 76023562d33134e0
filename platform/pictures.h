#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class QIcon;
class QPainter;
class QRectF;
class QSvgRenderer;

namespace tolvane
{

/**
 * A picture file of the program folder: an icon, a bitmap or a drawing
 * (.svg). A file that is missing or cannot be read gives a null picture,
 * which paints nothing, so that the window using it opens all the same.
 */
class Picture
{
public:
    Picture() = default;
    static Picture load(const QString &path);

    bool isNull() const { return !m_svg && m_image.isNull(); }
    /** The picture's own size in pixels. */
    QSize size() const;
    /** Draws the picture scaled into the rectangle. */
    void paint(QPainter &painter, const QRectF &target) const;
    /** The picture drawn at the given size (its own size when none is given). */
    QImage toImage(QSize size = QSize()) const;

private:
    QImage m_image;
    std::shared_ptr<QSvgRenderer> m_svg;
};

/** The program icon from the program folder, or the built-in one. */
QIcon programIcon();

} // namespace tolvane
