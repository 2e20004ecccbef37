#include "app/qt/picture_view.h"

#include <algorithm>

#include <QIcon>
#include <QPainter>
#include <QStyle>

#include "platform/qt/qt_surface.h"

namespace lec {

namespace {

// The style's own picture for the icon, as its message boxes show it.
QIcon standardIcon(const QStyle* style, forms::StandardIcon icon) {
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
}

void PictureView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(contentsRect(), palette().color(QPalette::Window));
    if (const auto* surface = dynamic_cast<const QtSurface*>(control_.surface)) {
        painter.setClipRect(contentsRect());
        painter.drawImage(origin(), surface->image());
        painter.setClipping(false);
    }
    if (control_.standardIcon != forms::StandardIcon::None) {
        // The original's icons are 32 pixels; a smaller box gets a smaller one.
        constexpr int kIconPixels = 32;
        const QRect box = contentsRect();
        const int side = std::min({kIconPixels, box.width(), box.height()});
        const QRect at(box.left() + (box.width() - side) / 2, box.top() + (box.height() - side) / 2,
                       side, side);
        standardIcon(style(), control_.standardIcon).paint(&painter, at);
    }
    drawFrame(&painter);
}

}  // namespace lec
