// The mouse on a form's controls, sent to the model as Down, Up, Move, Click
// and DblClick, at twips (pixels in pictures that show a drawing), with the
// buttons held.
#include "app/qt/window_view.h"

#include <QAbstractButton>
#include <QMouseEvent>

#include "app/qt/form_views.h"
#include "app/qt/picture_view.h"
#include "forms/user_actions.h"

namespace lec {

using forms::Control;
using forms::Kind;
using forms::MouseAction;
using forms::MouseButton;

namespace {

bool isButton(Kind kind) {
    return kind == Kind::CommandButton || kind == Kind::CheckBox || kind == Kind::OptionButton;
}

// Controls whose mouse the view takes over entirely: Qt must neither toggle
// them by itself nor pass their clicks on to the frame around them.
bool ownsMouse(Kind kind) {
    return isButton(kind) || kind == Kind::Label || kind == Kind::Frame || kind == Kind::PictureBox;
}

// Lists and combo boxes click when their selection changes; scroll bars never.
bool clicksOnRelease(Kind kind) {
    return ownsMouse(kind) || kind == Kind::TextBox;
}

MouseButton toButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return MouseButton::Left;
        case Qt::RightButton:
            return MouseButton::Right;
        case Qt::MiddleButton:
            return MouseButton::Middle;
        default:
            return MouseButton::None;
    }
}

// While moving, the original passed the buttons held as a bit set.
MouseButton heldButtons(Qt::MouseButtons buttons) {
    int mask = 0;
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if ((buttons & b) != 0) {
            mask |= static_cast<int>(toButton(b));
        }
    }
    return static_cast<MouseButton>(mask);
}

}  // namespace

// One left click gives Down, Up, Click, as in the original: the press and the
// release go to userMouse here, and the click part follows the release.
bool WindowView::mouse(ControlView& view, QWidget* source, QMouseEvent* event) {
    Control& c = *view.control;
    const Kind kind = c.kind();
    const bool consumed = ownsMouse(kind);
    QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonDblClick && isButton(kind)) {
        type = QEvent::MouseButtonPress;  // buttons take a quick second click as a click
    }
    const MouseButton button = toButton(event->button());
    bool clickEnds = false;
    if (type == QEvent::MouseButtonRelease && button == MouseButton::Left) {
        clickEnds = view.leftDown;
        view.leftDown = false;
        if (isButton(kind)) {
            static_cast<QAbstractButton*>(view.widget)->setDown(false);
        }
    }
    if (!c.enabled || !c.visible) {
        return consumed;
    }

    QPoint pos = event->position().toPoint();
    if (source != view.widget) {
        pos = source->mapTo(view.widget, pos);
    }
    // A picture that shows a drawing counts in the drawing's pixels; every
    // other control, a bare picture box included, in twips.
    int x = 0;
    int y = 0;
    if (kind == Kind::PictureBox) {
        pos -= static_cast<PictureView*>(view.widget)->origin();
    }
    if (kind == Kind::PictureBox && c.surface != nullptr) {
        x = pos.x();
        y = pos.y();
    } else {
        x = pos.x() * owner_.scale().x;
        y = pos.y() * owner_.scale().y;
    }

    switch (type) {
        case QEvent::MouseButtonPress:
            if (button == MouseButton::None) {
                return consumed;
            }
            if (button == MouseButton::Left) {
                view.leftDown = true;
                if (isButton(kind)) {
                    auto* b = static_cast<QAbstractButton*>(view.widget);
                    b->setDown(true);
                    if ((b->focusPolicy() & Qt::ClickFocus) != 0) {
                        b->setFocus(Qt::MouseFocusReason);
                    }
                }
            }
            forms::userMouse(c, MouseAction::Down, button, x, y);
            break;
        case QEvent::MouseButtonDblClick:
            // The second press of a double click: no Down, no Click, but DblClick.
            forms::userDoubleClick(c);
            break;
        case QEvent::MouseButtonRelease:
            if (button == MouseButton::None) {
                return consumed;
            }
            forms::userMouse(c, MouseAction::Up, button, x, y);
            if (clickEnds && clicksOnRelease(kind) && view.widget->rect().contains(pos)) {
                forms::userClickOnly(c);
            }
            break;
        case QEvent::MouseMove:
            forms::userMouse(c, MouseAction::Move, heldButtons(event->buttons()), x, y);
            if (!c.onMouse) {
                return consumed;  // nothing can have changed
            }
            break;
        default:
            return consumed;
    }
    acted();
    return consumed;
}

}  // namespace lec
