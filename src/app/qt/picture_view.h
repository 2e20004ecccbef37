#pragma once

#include <QFrame>
#include <QSize>

#include "forms/control.h"

namespace lec {

// A picture box: its back colour, and over it the image of its surface when
// that is a QtSurface. The surface is read from the control at paint time, so
// a surface swapped or dropped by the behaviour is never drawn stale. The
// view paints every pixel it covers (opaque): only the part asked for, the
// image straight from the surface and the back colour only where no image
// lies.
class PictureView : public QFrame {
public:
    explicit PictureView(const forms::Control& control, QWidget* parent = nullptr);

    // Where the surface's pixel 0,0 is drawn: inside the border.
    QPoint origin() const { return contentsRect().topLeft(); }

    // Repaints what changed since the view last asked: the box of pixels the
    // surface changed, or all of the picture when its surface, the surface's
    // size or the icon is not the one last asked for. (This hides
    // QWidget::update(), which repaints all of it, for the callers that hold
    // a PictureView.)
    void update();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const forms::Control& control_;
    // What the last update() saw, to tell a new picture from a changed one.
    const Surface* surface_ = nullptr;
    QSize surfaceSize_;
    forms::StandardIcon icon_ = forms::StandardIcon::None;
};

}  // namespace lec
