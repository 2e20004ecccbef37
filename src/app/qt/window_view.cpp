// A form's window kept in step with the model: the control views it holds,
// added as the form gains controls and placed in their frames and picture
// boxes. The window itself, the menus and the user's input are in the
// window_view_*.cpp files beside this one.
#include "app/qt/window_view.h"

#include <QComboBox>
#include <QLineEdit>

#include "app/qt/form_views.h"

namespace lec {

using forms::Control;
using forms::Kind;

WindowView::WindowView(forms::Form& form, FormViews& owner) : form_(form), owner_(owner) {
    form_.popupPresenter = [this](Control& title) { popup(title); };
}

WindowView::~WindowView() {
    form_.popupPresenter = nullptr;
    window_.reset();  // while the filter's tables still exist
}

QWidget* WindowView::ensureWindow() {
    if (!window_) {
        createWindow();
    }
    syncControls();
    syncMenus();
    syncWindow();
    return window_.get();
}

void WindowView::sync() {
    if (!window_) {
        if (!form_.visible) {
            return;  // windows are made when first shown
        }
        createWindow();
    }
    if (form_.visible) {
        syncControls();
        syncMenus();
        syncWindow();
    }
    showOrHide();
    if (form_.visible) {
        applyFocus();
    }
}

QWidget* WindowView::widgetOf(const Control& c) const {
    const ControlView* view = viewOf(&c);
    return view != nullptr ? view->widget : nullptr;
}

QAction* WindowView::actionOf(const Control& c) const {
    const ControlView* view = viewOf(&c);
    return view != nullptr ? view->action : nullptr;
}

void WindowView::syncControls() {
    const auto& controls = form_.controls();
    for (std::size_t i = views_.size(); i < controls.size(); ++i) {
        addControl(*controls[i]);
    }
    for (const auto& view : views_) {
        if (view->widget != nullptr) {
            syncControl(*view);
        }
    }
}

void WindowView::addControl(Control& c) {
    auto view = std::make_unique<ControlView>();
    view->control = &c;
    if (c.kind() == Kind::Menu) {
        menuViews_.push_back(view.get());
        menusStale_ = true;
    } else {
        view->widget = createControlWidget(c, client_);
        view->widget->setObjectName(QString::fromStdString(c.id()));
        connectInput(*view);
    }
    byControl_[&c] = view.get();
    views_.push_back(std::move(view));
}

void WindowView::syncControl(ControlView& view) {
    const Control& c = *view.control;
    // A control that stays hidden shows nothing: what changed meanwhile is
    // applied as it is shown (its shown values say what its widget holds).
    if (!view.fresh && !c.visible && !view.shown.visible) {
        return;
    }
    if (view.fresh || view.shown.container != c.container) {
        view.shown.container = c.container;
        QWidget* parent = containerWidget(c.container);
        if (view.widget->parentWidget() != parent) {
            view.widget->setParent(parent);
            view.shown.visible = !c.visible;  // setParent hid it
        }
    }
    applyControl(view, owner_.scale());
    if (c.kind() == Kind::ComboBox) {
        auto* combo = static_cast<QComboBox*>(view.widget);
        // An editable combo box gets a new editor each time it becomes editable.
        QLineEdit* edit = combo->lineEdit();
        if (edit != nullptr && byInput_.count(edit) == 0) {
            watch(edit, view);
            ControlView* v = &view;
            connect(edit, &QLineEdit::textEdited, this,
                    [this, v](const QString& text) { textTyped(*v, text.toStdString()); });
        }
    }
}

QWidget* WindowView::containerWidget(const Control* container) const {
    if (container != nullptr) {
        const ControlView* view = viewOf(container);
        if (view != nullptr && view->widget != nullptr &&
            (container->kind() == Kind::Frame || container->kind() == Kind::PictureBox)) {
            return view->widget;
        }
    }
    return client_;
}

ControlView* WindowView::viewOf(const Control* c) const {
    auto it = byControl_.find(c);
    return it != byControl_.end() ? it->second : nullptr;
}

}  // namespace lec
