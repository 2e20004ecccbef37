// A form's menus: the menu bar and its entries rebuilt when the entries'
// parents change, the entries' clicks sent to the model, and the pop-up menu
// a form shows at the mouse.
#include "app/qt/window_view.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>

#include "app/qt/form_views.h"
#include "forms/user_actions.h"

namespace lec {

using forms::Control;

void WindowView::popup(Control& title) {
    if (!window_) {
        createWindow();
    }
    {
        const FormViews::Applying applying(owner_);
        syncControls();
        syncMenus();
    }
    const ControlView* view = viewOf(&title);
    if (view != nullptr && view->menu != nullptr) {
        view->menu->popup(QCursor::pos());
    }
}

void WindowView::syncMenus() {
    for (const ControlView* view : menuViews_) {
        if (view->shown.parentMenu != view->control->parentMenu) {
            menusStale_ = true;
        }
    }
    if (menusStale_) {
        rebuildMenus();
    }
    bool anyTitle = false;
    for (ControlView* view : menuViews_) {
        applyMenu(*view);
        anyTitle = anyTitle || (view->control->parentMenu == nullptr && view->control->visible);
    }
    if (menuBar_->isHidden() == anyTitle) {
        menuBar_->setVisible(anyTitle);
        layoutClient();
    }
}

void WindowView::rebuildMenus() {
    menuBar_->clear();
    for (ControlView* view : menuViews_) {
        // Later: the old menu may be the one whose action is running now.
        if (view->menu != nullptr) {
            view->menu->deleteLater();
        } else if (view->action != nullptr) {
            view->action->deleteLater();
        }
        view->menu = nullptr;
        view->action = nullptr;
        view->fresh = true;
        view->shown.parentMenu = view->control->parentMenu;
    }
    for (Control* title : form_.menuChildren(nullptr)) {
        addMenuEntry(*title, nullptr);
    }
    menusStale_ = false;
}

void WindowView::addMenuEntry(Control& entry, QMenu* parent) {
    ControlView* view = viewOf(&entry);
    if (view == nullptr || view->action != nullptr) {
        return;  // not a control of this form, or already placed (a loop of parents)
    }
    const std::vector<Control*> entries = form_.menuChildren(&entry);
    if (!entries.empty()) {
        view->menu = new QMenu(window_.get());
        view->action = view->menu->menuAction();
        for (Control* child : entries) {
            addMenuEntry(*child, view->menu);
        }
    } else {
        view->action = new QAction(window_.get());
        connect(view->action, &QAction::triggered, this, [this, view] {
            view->shown.checked = view->action->isChecked() ? 1 : 0;  // Qt toggled it
            forms::userClick(*view->control);
            acted();
        });
    }
    if (parent != nullptr) {
        parent->addAction(view->action);
    } else {
        menuBar_->addAction(view->action);
    }
}

}  // namespace lec
