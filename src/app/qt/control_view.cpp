// Brings a control's widget, or a menu entry's action, in line with the
// model: what every kind shares (enabled, tool tip, font, colours, place and
// visibility). What differs with the kind is in control_view_kinds.cpp.
#include "app/qt/control_view.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include "app/qt/control_view_apply.h"

namespace lec {

using forms::Control;
using forms::Kind;

namespace {

void applyColours(QWidget* w, Kind kind, Colour fore, Colour back) {
    QPalette palette = w->palette();
    // The text colour stays the style's grey when the control is disabled,
    // as the original greyed it.
    auto setFore = [&](QPalette::ColorRole role) {
        palette.setColor(QPalette::Active, role, toQColor(fore));
        palette.setColor(QPalette::Inactive, role, toQColor(fore));
    };
    auto setBack = [&](QPalette::ColorRole role) { palette.setColor(role, toQColor(back)); };
    switch (kind) {
        case Kind::CheckBox:
        case Kind::OptionButton:
            // Buttons fill with the Button role; the style writes the caption
            // with WindowText.
            setFore(QPalette::WindowText);
            setBack(QPalette::Window);
            [[fallthrough]];
        case Kind::CommandButton:
            setFore(QPalette::ButtonText);
            setBack(QPalette::Button);
            break;
        case Kind::ComboBox:
            setFore(QPalette::ButtonText);
            setBack(QPalette::Button);
            [[fallthrough]];
        case Kind::TextBox:
        case Kind::ListBox:
            setFore(QPalette::Text);
            setBack(QPalette::Base);
            break;
        default:
            setFore(QPalette::WindowText);
            setBack(QPalette::Window);
            break;
    }
    w->setPalette(palette);
}

}  // namespace

void applyControl(ControlView& view, const TwipScale& scale) {
    const Control& c = *view.control;
    QWidget* w = view.widget;
    Shown& s = view.shown;
    const Changes changed(view.fresh);

    if (changed(s.enabled, c.enabled)) {
        w->setEnabled(c.enabled);
    }
    if (changed(s.toolTip, c.toolTip)) {
        w->setToolTip(qs(c.toolTip));
    }
    bool fontChanged = false;
    if (!c.isScrollBar()) {
        if (changed.font(s.font, c.font)) {
            w->setFont(toQFont(c.font));
            fontChanged = true;
        }
        if ((changed(s.fore, c.fore) | changed(s.back, c.back)) != 0) {
            applyColours(w, c.kind(), c.fore, c.back);
        }
    }

    applyKind(w, c, s, changed);

    // A control never placed keeps the size its content asks for, at its
    // left/top (after the content, which that size depends on).
    const QRect rect = c.hasGeometry() ? scale.pixels(c.left, c.top, c.width, c.height)
                                       : QRect(QPoint(scale.pixelsX(c.left), scale.pixelsY(c.top)),
                                               view.fresh ? w->sizeHint() : s.rect.size());
    if ((changed(s.rect, rect) | fontChanged) != 0) {
        w->setGeometry(rect);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // A label one line high keeps its caption on that line: wrapped,
            // the words after the break would be cut off below.
            label->setWordWrap(rect.height() >= 2 * QFontMetrics(label->font()).lineSpacing());
        }
    }
    if (changed(s.visible, c.visible)) {
        w->setVisible(c.visible);
    }
    view.fresh = false;
}

void applyMenu(ControlView& view) {
    QAction* action = view.action;
    if (action == nullptr) {
        return;
    }
    const Control& c = *view.control;
    Shown& s = view.shown;
    const Changes changed(view.fresh);
    if (changed(s.caption, c.caption)) {
        action->setSeparator(c.separator());
        action->setText(qs(c.caption));
    }
    if (changed(s.visible, c.visible)) {
        action->setVisible(c.visible);
    }
    if (changed(s.enabled, c.enabled)) {
        action->setEnabled(c.enabled);
    }
    // Only a checked entry is checkable: an unchecked one shows no box.
    if (view.menu == nullptr && changed(s.checked, c.checked)) {
        action->setCheckable(c.checked != 0);
        action->setChecked(c.checked != 0);
    }
    view.fresh = false;
}

}  // namespace lec
