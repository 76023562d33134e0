// The program icon as the program folder holds it, and drawings painted
// again where they were painted before.

#include "platform/pictures.h"
#include "platform/programfolder.h"

#include "datastore/installation.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

using namespace tolvane;
using namespace Qt::StringLiterals;

namespace
{

// Source-tree files, independent of the build folder.
const QString SourceIcon = QStringLiteral(TOLVANE_SOURCE_DIR "/resources/images/corvel.ico");
const QString SourceDrawing = QStringLiteral(TOLVANE_SOURCE_DIR "/resources/images/rental.svg");

QImage at32(const QIcon &icon)
{
    // Turns an icon into a 32-pixel image, so icons can be compared pixel by pixel.
    return icon.pixmap(32).toImage();
}

/** Writes a one-colour icon file at the path, replacing what is there. */
bool writeIcon(const QString &path, const QColor &colour)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    // Removing the file first means the save writes a new file instead of rewriting the old one in
    // place.
    QFile::remove(path);
    return image.save(path, "ICO");
}

/** The largest difference of one colour channel between two images of one size. */
int largestDifference(const QImage &a, const QImage &b)
{
    // Walks only a's size, so b must be at least as large; for example (255,0,0) against (253,1,0)
    // gives 2.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

QImage background()
{
    // Its fill colour matches the repaint in drawingPaintedAgainAsDrawn, so the repaint restores
    // this background.
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x80, 0x80, 0x40));
    return image;
}

} // namespace

class tst_Pictures : public QObject
{
    Q_OBJECT

private slots:
    void programIconFollowsTheFolderAndItsFile();
    void drawingPaintedAgainAsDrawn_data();
    void drawingPaintedAgainAsDrawn();
};

void tst_Pictures::programIconFollowsTheFolderAndItsFile()
{
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(first.isValid() && second.isValid());
    // The built-in icon from the resources is what programIcon gives when the folder has no icon
    // file.
    const QImage builtIn = at32(QIcon(u":/tolvane/corvel.png"_s));
    QVERIFY(!builtIn.isNull());

    setProgramFolder(first.path());
    QCOMPARE(at32(programIcon()), builtIn);

    // The icon path lies in images, which has to exist before the copy.
    QVERIFY(QDir(first.path()).mkpath(u"images"_s));
    const QString path = QDir(first.path()).filePath(InstallPath::Icon);
    QVERIFY(QFile::copy(SourceIcon, path));
    // Matching sizes show that the file itself was loaded, not the built-in icon.
    QCOMPARE(programIcon().availableSizes(), QIcon(SourceIcon).availableSizes());
    QCOMPARE(at32(programIcon()), at32(QIcon(SourceIcon)));

    // Replaced, while the program runs: the new file is shown.
    QVERIFY(writeIcon(path, Qt::red));
    // The centre pixel of a 16-pixel image tells which colour file is currently shown.
    QCOMPARE(programIcon().pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::red));
    QVERIFY(writeIcon(path, Qt::blue));
    QCOMPARE(programIcon().pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::blue));

    // Rewritten with the time of before set back on it.
    const QDateTime past = QDateTime::currentDateTime().addSecs(-3600);
    auto setBack = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadWrite) &&
               file.setFileTime(past, QFileDevice::FileModificationTime);
    };
    // Setting back the time of the unchanged blue file changes nothing shown.
    QVERIFY(setBack());
    QCOMPARE(programIcon().pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::blue));
    QVERIFY(writeIcon(path, Qt::green));
    QVERIFY(setBack());
    // Green was written and then given the same past time as the blue file had, so a check on the
    // modification time alone could not have noticed the change.
    QCOMPARE(programIcon().pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::green));
    // Blue is left in place for the folder switch that follows.
    QVERIFY(writeIcon(path, Qt::blue));

    // Another program folder: its own file, or the built-in icon when it has none.
    setProgramFolder(second.path());
    QCOMPARE(at32(programIcon()), builtIn);
    setProgramFolder(first.path());
    // Back in the first folder, its own file is read again.
    QCOMPARE(programIcon().pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::blue));

    // A file that is no picture counts as none; a removed one is gone.
    QFile bad(path);
    QVERIFY(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    bad.write("not a picture");
    bad.close();
    // The unreadable file gives the built-in icon instead of a broken one.
    QCOMPARE(at32(programIcon()), builtIn);
    QVERIFY(writeIcon(path, Qt::red));
    QCOMPARE(programIcon().pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::red));
    QVERIFY(QFile::remove(path));
    QCOMPARE(at32(programIcon()), builtIn);
}

void tst_Pictures::drawingPaintedAgainAsDrawn_data()
{
    QTest::addColumn<QRectF>("first");
    QTest::addColumn<QRectF>("then");
    // A fractional origin and a change of size test that nothing of the first paint survives.
    QTest::addColumn<QPointF>("origin"); // where the painter's coordinates start
    QTest::newRow("same place") << QRectF(20, 10, 300, 200) << QRectF(20, 10, 300, 200)
                                << QPointF();
    QTest::newRow("within a pixel")
        << QRectF(20.5, 10.25, 300, 200) << QRectF(20.5, 10.25, 300, 200) << QPointF(3.5, 0);
    QTest::newRow("moved") << QRectF(20, 10, 300, 200) << QRectF(41.75, 33, 300, 200) << QPointF();
    QTest::newRow("other size") << QRectF(20, 10, 300, 200) << QRectF(20, 10, 120, 90.5)
                                << QPointF(-7, 2);
}

void tst_Pictures::drawingPaintedAgainAsDrawn()
{
    QFETCH(QRectF, first);
    QFETCH(QRectF, then);
    QFETCH(QPointF, origin);
    const Picture drawing = Picture::load(SourceDrawing);
    QVERIFY(!drawing.isNull());

    QImage painted = background();
    {
        QPainter painter(&painted);
        painter.translate(origin);
        drawing.paint(painter, first);
        // The fill runs in translated coordinates; with origin (-7, 2) it misses a strip at the
        // right and top edges, which already holds the same colour from background().
        painter.fillRect(painted.rect(), QColor(0x80, 0x80, 0x40)); // a repaint
        // After the first paint and the repaint, only the second paint may show.
        drawing.paint(painter, then);
    }
    QImage expected = background();
    {
        QPainter painter(&expected);
        painter.translate(origin);
        QSvgRenderer(SourceDrawing).render(&painter, then);
    }
    // Up to 2 per channel is allowed for edge smoothing between the two render paths.
    QVERIFY2(largestDifference(painted, expected) <= 2,
             qPrintable(u"differs by %1"_s.arg(largestDifference(painted, expected))));

    // Scaled, the drawing is drawn anew at the scale, as before.
    QImage scaled = background();
    {
        QPainter painter(&scaled);
        painter.scale(0.5, 0.5);
        drawing.paint(painter, then);
    }
    QImage scaledExpected = background();
    {
        QPainter painter(&scaledExpected);
        painter.scale(0.5, 0.5);
        QSvgRenderer(SourceDrawing).render(&painter, then);
    }
    // Under a scale the result must equal a fresh render exactly, pixel for pixel.
    QCOMPARE(scaled, scaledExpected);
}

QTEST_MAIN(tst_Pictures)
#include "tst_pictures.moc"
