/*
 * Draws a picture box control: its back colour, the image of a QtSurface and an optional standard
 * icon, inside a QFrame border. update() compares the control's surface, the surface's size and
 * its icon with what it saw last. If any of them differ it repaints the whole view. Otherwise it
 * repaints only the box the surface reports as changed, mapped into widget coordinates. paintEvent
 * then fills just the region it was asked to paint.
 */
#include "app/qt/picture_view.h"

#include <algorithm>

#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QStyle>

#include "platform/qt/qt_surface.h"

namespace lec {

namespace {

// The style's own picture for the icon, as its message boxes show it.
QIcon standardIcon(const QStyle* style, forms::StandardIcon icon) {
    // None gives a null icon. paintEvent never asks for it, since it checks for None first.
    switch (icon) {
        case forms::StandardIcon::Warning:
            return style->standardIcon(QStyle::SP_MessageBoxWarning);
        case forms::StandardIcon::Error:
            return style->standardIcon(QStyle::SP_MessageBoxCritical);
        case forms::StandardIcon::None:
            break;
    }
    return {};
}

}  // namespace

PictureView::PictureView(const forms::Control& control, QWidget* parent)
    : QFrame(parent), control_(control) {
    // Nothing under the picture shows through: Qt need not paint the window
    // behind it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::update() {
    Surface* surface = control_.surface;
    const QSize size = surface != nullptr ? QSize(surface->width(), surface->height()) : QSize();
    const PixelBox changed =
        surface != nullptr ? surface->takeChanged(ChangeReader::View) : PixelBox{};
    if (surface != surface_ || size != surfaceSize_ || control_.standardIcon != icon_) {
        surface_ = surface;
        surfaceSize_ = size;
        icon_ = control_.standardIcon;
        QWidget::update();
        return;
    }
    // Only a QtSurface's image is painted, so changes on any other surface repaint nothing.
    if (changed.empty() || dynamic_cast<const QtSurface*>(surface) == nullptr) {
        return;
    }
    // Example: a changed box at 10,5 of size 20×8, with a 1-pixel border, becomes the widget
    // rectangle 11,6 of size 20×8, clipped to the contents.
    const QRect box(changed.left, changed.top, changed.width(), changed.height());
    const QRect shown = box.translated(origin()).intersected(contentsRect());
    if (!shown.isEmpty()) {
        QWidget::update(shown);
    }
}

void PictureView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect content = contentsRect();
    const auto* surface = dynamic_cast<const QtSurface*>(control_.surface);
    const QRect image = surface != nullptr
                            ? QRect(origin(), surface->image().size()).intersected(content)
                            : QRect();
    // The back colour only where no image lies.
    const QRegion bare = (event->region() & content) - image;
    for (const QRect& r : bare) {
        painter.fillRect(r, palette().color(QPalette::Window));
    }
    if (const QRect part = image & event->rect(); !part.isEmpty()) {
        // The source rectangle is moved back by the origin into the image's own coordinates.
        painter.drawImage(part, surface->image(), part.translated(-origin()));
    }
    if (control_.standardIcon != forms::StandardIcon::None) {
        // The original's icons are 32 pixels; a smaller box gets a smaller one.
        constexpr int kIconPixels = 32;
        const QRect box = contentsRect();
        // Example: a 40×24 box gives a 24-pixel icon, 8 pixels in from the left with no top
        // offset.
        const int side = std::min({kIconPixels, box.width(), box.height()});
        const QRect at(box.left() + (box.width() - side) / 2, box.top() + (box.height() - side) / 2,
                       side, side);
        standardIcon(style(), control_.standardIcon).paint(&painter, at);
    }
    // The frame lies outside contentsRect, so it is drawn only when the asked-for area reaches
    // past the contents.
    if (!content.contains(event->rect())) {
        drawFrame(&painter);
    }
}

}  // namespace lec
