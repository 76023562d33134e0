/*
 * Builds and runs the splash window. The constructor only lays out a framed box, with a stretched
 * picture beside two name labels, above a status label and a hidden progress bar. load() then
 * fills the picture, shows the bar, centres the window on the primary screen, shows it and returns
 * only after RunProgressBar has filled the bar. The bar fills in nine steps with a one-second
 * pause between them.
 */
#include "frmSplash.h"

#include "common/modGlobal.h"

#include "datastore/installation.h"
#include "forms/windowstyle.h"
#include "platform/pictures.h"
#include "platform/pointer.h"
#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace tolvane
{

namespace
{

// The picture is stretched to its box, whatever size the box gets.
class StretchedPicture : public QLabel
{
public:
    explicit StretchedPicture(QWidget *parent) : QLabel(parent) {}
    void setPicture(const Picture &picture)
    {
        m_picture = picture;
        update();
    }

protected:
    // The base class paints its background and frame first, then the picture is drawn over the
    // label's whole rectangle, so its aspect ratio follows the box rather than the image.
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        if (m_picture.isNull())
            return;
        QPainter painter(this);
        m_picture.paint(painter, QRectF(rect()));
    }

private:
    Picture m_picture;
};

} // namespace

frmSplash::frmSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // The splash window appears without taking keyboard focus from whatever window is active.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setBackgroundColour(this, QColor(0, 192, 0));
    setFont(windowFont(QStringLiteral("Verdana"), 9.75, false));
    setCursor(Qt::ArrowCursor);

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Sunken);

    lblCompanyProduct = new QLabel(QStringLiteral("Corvel"), Frame1);
    lblCompanyProduct->setFont(windowFont(QStringLiteral("Lucida Handwriting"), 18, true));
    lblCompanyProduct->setAlignment(Qt::AlignCenter);
    setTextColour(lblCompanyProduct, QColor(192, 255, 192));

    lblProductName = new QLabel(QStringLiteral("Tolvane"), Frame1);
    lblProductName->setFont(windowFont(QStringLiteral("Comic Sans MS"), 27.75, true));
    lblProductName->setAlignment(Qt::AlignCenter);
    setTextColour(lblProductName, QColor(255, 255, 0));

    imgBox = new StretchedPicture(Frame1);
    imgBox->setMinimumSize(200, 150);
    imgBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto *names = new QVBoxLayout;
    names->addStretch();
    names->addWidget(lblCompanyProduct);
    names->addWidget(lblProductName);
    names->addStretch();
    auto *inFrame = new QHBoxLayout(Frame1);
    // The stretch factors 3 and 2 give the picture three fifths of the frame's spare width and the
    // names two fifths.
    inFrame->addWidget(imgBox, 3);
    inFrame->addLayout(names, 2);

    proBar = new QProgressBar(this);
    proBar->setTextVisible(false);
    proBar->setVisible(false);
    Label1 = new QLabel(QStringLiteral("Initializing..."), this);
    Label1->setFont(windowFont(QStringLiteral("MS Sans Serif"), 8.25, false));
    setTextColour(Label1, Qt::white);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label1);
    bottom->addWidget(proBar, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1, 1);
    layout->addLayout(bottom);
    resize(560, 340);
}

void frmSplash::load()
{
    setPointer(Pointer::Hourglass);
    // The cast holds because the constructor creates imgBox as a StretchedPicture; the header only
    // declares it as a QLabel.
    static_cast<StretchedPicture *>(imgBox)->setPicture(
        Picture::load(programPath(InstallPath::Splash)));
    proBar->setVisible(true);
    // With no primary screen the window is shown wherever it was placed, uncentred.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    RunProgressBar();
    setPointer(Pointer::Default);
}

void frmSplash::RunProgressBar()
{
    proBar->setRange(0, 16);
    // Values 0, 2, …, 16 give nine steps with a Pause(0) after each but the last. Each pause lasts
    // until the clock's second next changes, so the eight pauses take about seven to eight
    // seconds.
    for (int value = 0; value <= 16; value += 2) {
        proBar->setValue(value);
        if (value < 16)
            Pause(0);
    }
    // No pause follows the last step, so events are processed here to paint the full bar before
    // returning.
    QCoreApplication::processEvents();
    unsetCursor();
}

} // namespace tolvane
