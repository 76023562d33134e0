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
    /**
     * Draws the picture scaled into the rectangle. A drawing painted again
     * at the same size is copied from the pixels it was drawn into the last
     * time, as a window's background is on every repaint.
     */
    void paint(QPainter &painter, const QRectF &target) const;
    /** The picture drawn at the given size (its own size when none is given). */
    QImage toImage(QSize size = QSize()) const;

private:
    struct Drawn;
    /** Paints the drawing through the image it was last drawn into, where that is the same. */
    bool paintDrawn(QPainter &painter, const QRectF &target) const;

    QImage m_image;
    std::shared_ptr<QSvgRenderer> m_svg;
    std::shared_ptr<Drawn> m_drawn; // shared by the copies of a drawing
};

/** The program icon from the program folder, or the built-in one. */
QIcon programIcon();

} // namespace tolvane
