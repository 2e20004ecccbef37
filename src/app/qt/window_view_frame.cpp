// A form's window as the model describes it: caption, colour, border and
// boxes, size and place, shown or hidden, modal or not, centred once per
// load; the menu bar above the client area that holds the controls.
#include "app/qt/window_view.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>

#include "app/qt/control_view_apply.h"
#include "app/qt/form_views.h"
#include "app/qt/taskbar_state.h"
#include "forms/window_frame.h"

namespace lec {

using forms::BorderStyle;

namespace {

bool fixedBorder(BorderStyle border) {
    return border != BorderStyle::Sizable && border != BorderStyle::SizableToolWindow;
}

// The window's type and hints for its border style: the window manager draws
// the frame, the caption and the boxes the form asks for, and no others.
Qt::WindowFlags windowFlagsOf(const forms::Form& form) {
    Qt::WindowFlags flags;
    switch (form.border) {
        case BorderStyle::FixedToolWindow:
        case BorderStyle::SizableToolWindow:
            flags = Qt::Tool;  // the small caption bar
            break;
        case BorderStyle::FixedDialog:
            flags = Qt::Dialog;
            break;
        default:
            flags = Qt::Window;
            break;
    }
    if (form.border == BorderStyle::None) {
        return flags | Qt::FramelessWindowHint |
               (form.alwaysOnTop ? Qt::WindowStaysOnTopHint : Qt::WindowFlags());
    }
    // Only what is asked for: a window without control box has a caption and
    // no close, minimise or maximise box.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (form.controlBox) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // Dialog and tool-window borders had no minimise or maximise box.
        const bool boxes =
            form.border == BorderStyle::FixedSingle || form.border == BorderStyle::Sizable;
        if (boxes && form.minButton) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
        if (boxes && form.maxButton) {
            flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    if (form.alwaysOnTop) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    return flags;
}

template <class T, class U>
bool takeIfChanged(bool all, T& shown, const U& now) {
    if (!all && shown == now) {
        return false;
    }
    shown = now;
    return true;
}

}  // namespace

void FormWindow::closeEvent(QCloseEvent* event) {
    event->ignore();  // the form decides, and the next sync hides the window
    if (onClose) {
        onClose();
    }
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onEnter) {
        onEnter();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (onResize) {
        onResize();
    }
}

void WindowView::createWindow() {
    window_ = std::make_unique<FormWindow>();
    window_->setObjectName(QString::fromStdString(form_.name()));
    // Closing or hiding a window never ends the program: the behaviour does.
    window_->setAttribute(Qt::WA_QuitOnClose, false);
    window_->setAutoFillBackground(true);
    menuBar_ = new QMenuBar(window_.get());
    menuBar_->setNativeMenuBar(false);
    menuBar_->hide();
    client_ = new QWidget(window_.get());
    window_->onClose = [this] { closeRequested(); };
    window_->onEnter = [this] { enterPressed(); };
    window_->onResize = [this] { layoutClient(); };
    freshWindow_ = true;
}

void WindowView::syncWindow() {
    FormWindow& w = *window_;
    const bool all = freshWindow_;
    const TwipScale& scale = owner_.scale();
    if (takeIfChanged(all, shown_.caption, form_.caption)) {
        w.setWindowTitle(QString::fromStdString(form_.caption));
    }
    if (takeIfChanged(all, shown_.back, form_.back)) {
        QPalette palette = w.palette();
        palette.setColor(QPalette::Window, toQColor(form_.back));
        w.setPalette(palette);
    }
    // The menu bar and what else the window draws itself take the form's font.
    if (all || !sameFont(shown_.font, form_.font)) {
        shown_.font = form_.font;
        w.setFont(toQFont(form_.font));
    }
    const Qt::WindowFlags flags = windowFlagsOf(form_);
    if (takeIfChanged(all, shown_.flags, flags)) {
        const bool wasShown = !w.isHidden();
        w.setWindowFlags(flags);  // hides the window
        if (wasShown) {
            showWindow();
        }
    }
    // The form's size is its outer size: the window manager adds the frame
    // and the caption bar around what Qt sizes, so they come off here. The
    // menu bar is inside the widget.
    const QSize size(
        std::max(1, scale.pixelsX(form_.width) - forms::frameWidthPixels(form_)),
        std::max(1, scale.pixelsY(form_.height) - forms::frameHeightPixels(form_, false)));
    const bool fixed = fixedBorder(form_.border);
    if ((takeIfChanged(all, shown_.size, size) | takeIfChanged(all, shown_.fixed, fixed)) != 0) {
        if (fixed) {
            w.setFixedSize(size);
        } else {
            w.setMinimumSize(0, 0);
            w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            w.resize(size);
        }
    }
    const QPoint position(scale.pixelsX(form_.left), scale.pixelsY(form_.top));
    const bool moved = (takeIfChanged(all, shown_.hasPosition, form_.hasPosition) |
                        takeIfChanged(all, shown_.position, position)) != 0;
    if (moved && form_.hasPosition) {
        w.move(position);
    }
    if (shown_.centreRequests != form_.centreRequests) {
        shown_.centreRequests = form_.centreRequests;
        // A hidden window is centred as it is shown.
        if (w.isHidden()) {
            placed_ = false;
        } else {
            centre();
        }
    }
    freshWindow_ = false;
}

void WindowView::showWindow() {
    setSkipTaskbar(window_.get(), !form_.showInTaskbar);
    window_->show();
}

void WindowView::centre() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window_->move(area.center() - QPoint(window_->width() / 2, window_->height() / 2));
    }
}

// After the controls: the focus goes to a control that is shown.
void WindowView::applyFocus() {
    if (shown_.focusRequests == form_.focusRequests) {
        return;
    }
    shown_.focusRequests = form_.focusRequests;
    if (QWidget* target = form_.focusRequest != nullptr ? widgetOf(*form_.focusRequest) : nullptr) {
        target->setFocus(Qt::OtherFocusReason);
    }
}

void WindowView::showOrHide() {
    FormWindow& w = *window_;
    if (!form_.visible) {
        if (!w.isHidden()) {
            w.hide();
        }
        if (!form_.loaded) {
            placed_ = false;
        }
        return;
    }
    const Qt::WindowModality modality = form_.modal ? Qt::ApplicationModal : Qt::NonModal;
    if (w.windowModality() != modality) {
        w.hide();  // Qt takes a new modality at the next show
        w.setWindowModality(modality);
    }
    if (w.isHidden()) {
        if (!placed_ && !form_.hasPosition && form_.centred) {
            centre();
        }
        placed_ = true;
        showWindow();
        // Off screen (tests, screenshots) there is nothing to bring forward.
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            w.raise();
            w.activateWindow();
        }
    }
}

void WindowView::layoutClient() {
    if (!window_) {
        return;
    }
    const int width = window_->width();
    // The menu bar as tall as the original's, so the client area is as designed.
    const int barHeight = menuBar_->isHidden() ? 0 : forms::kMenuBarPixels;
    if (barHeight > 0) {
        menuBar_->setGeometry(0, 0, width, barHeight);
    }
    client_->setGeometry(0, barHeight, width, std::max(0, window_->height() - barHeight));
}

}  // namespace lec
