// What the user does to a form's controls, sent to the model: the widgets'
// own signals (clicked, typed, selected, scrolled), the event filter that
// hands mouse and keys to window_view_mouse.cpp and window_view_keys.cpp,
// and the close box.
#include "app/qt/window_view.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "app/qt/form_views.h"
#include "forms/user_actions.h"

namespace lec {

using forms::Kind;

namespace {

// Turns a button's state into the model's number: a check box's three states give 0, 1 and 2; any
// other button gives 1 when checked and 0 when not, so a command button always gives 0.
int buttonState(const QAbstractButton* button) {
    if (const auto* check = qobject_cast<const QCheckBox*>(button)) {
        switch (check->checkState()) {
            case Qt::Unchecked:
                return 0;
            case Qt::Checked:
                return 1;
            case Qt::PartiallyChecked:
                return 2;
        }
    }
    return button->isChecked() ? 1 : 0;
}

}  // namespace

// Registers `input` as a source of mouse and key events for `view`. eventFilter finds the view
// only through byInput_, so every widget that receives the mouse needs its own entry. The
// destroyed connection erases the entry, so the map keeps no pointer to a widget that is gone.
void WindowView::watch(QWidget* input, ControlView& view) {
    byInput_[input] = &view;
    // An event the widget does not accept stops here instead of reaching the parent widget, which
    // would report it a second time for the container.
    input->setAttribute(Qt::WA_NoMousePropagation);
    input->setMouseTracking(true);  // the original raised MouseMove without a button too
    input->installEventFilter(this);
    connect(input, &QObject::destroyed, this, [this, input] { byInput_.erase(input); });
}

// Wires each kind of control to the model. Labels, frames and pictures get only the filter; the
// other kinds also connect their widget's signals. Each handler returns early while applying() is
// true, so changes the view makes itself during a sync are not sent back as user actions.
void WindowView::connectInput(ControlView& view) {
    ControlView* v = &view;
    QWidget* w = view.widget;
    switch (view.control->kind()) {
        case Kind::Label:
        case Kind::Frame:
        case Kind::PictureBox:
            watch(w, view);
            break;
        case Kind::CommandButton:
        case Kind::CheckBox:
        case Kind::OptionButton: {
            watch(w, view);
            // The filter takes the mouse; what comes here is the keyboard (space,
            // accelerator), which in the original clicked without mouse events.
            auto* button = static_cast<QAbstractButton*>(w);
            connect(button, &QAbstractButton::clicked, this, [this, v, button] {
                if (applying()) {
                    return;
                }
                // Storing the new state in shown before telling the model keeps shown equal to
                // what the widget now displays.
                v->shown.checked = buttonState(button);
                forms::userClickOnly(*v->control);
                acted();
            });
            break;
        }
        case Kind::TextBox:
            // A single-line box is a QLineEdit, whose textEdited fires only for the user's edits.
            // A multi-line box is a QPlainTextEdit, whose textChanged also fires when the view
            // sets the text, hence its applying() check; its viewport is watched as well because
            // that is the widget the mouse reaches.
            if (auto* line = qobject_cast<QLineEdit*>(w)) {
                watch(line, view);
                connect(line, &QLineEdit::textEdited, this,
                        [this, v](const QString& text) { textTyped(*v, text.toStdString()); });
            } else {
                auto* edit = static_cast<QPlainTextEdit*>(w);
                watch(edit, view);
                watch(edit->viewport(), view);
                connect(edit, &QPlainTextEdit::textChanged, this, [this, v, edit] {
                    if (!applying()) {
                        textTyped(*v, fromEditorText(edit->toPlainText()));
                    }
                });
            }
            break;
        case Kind::ListBox: {
            auto* list = static_cast<QListWidget*>(w);
            watch(list->viewport(), view);
            connect(list, &QListWidget::currentRowChanged, this, [this, v](int row) {
                // A row of -1 means there is no current row, as after the list is cleared; there
                // is no item for the model to select.
                if (applying() || row < 0) {
                    return;
                }
                v->shown.listIndex = row;
                forms::userSelect(*v->control, row);
                acted();
            });
            break;
        }
        case Kind::ComboBox: {
            auto* combo = static_cast<QComboBox*>(w);
            watch(combo, view);
            // activated fires for the user's choice and not when the view sets the index. shown
            // gets both the index and the item's text, since the combo's edit field now shows that
            // text.
            connect(combo, &QComboBox::activated, this, [this, v, combo](int index) {
                if (applying()) {
                    return;
                }
                v->shown.listIndex = index;
                v->shown.text = combo->itemText(index).toStdString();
                forms::userSelect(*v->control, index);
                acted();
            });
            break;
        }
        case Kind::VScrollBar:
        case Kind::HScrollBar: {
            auto* bar = static_cast<QScrollBar*>(w);
            connect(bar, &QScrollBar::valueChanged, this, [this, v, bar](int value) {
                if (applying()) {
                    return;
                }
                // The widget's value is converted to the model's scale before it is stored and
                // sent.
                const int modelValue = scrollFromQt(*v->control, value);
                v->shown.value = modelValue;
                // The thumb held: Scroll events; let go, or any other move: Change.
                if (bar->isSliderDown()) {
                    // dragged records that Scroll events were sent, so sliderReleased reports a
                    // release only after a drag; a click on an arrow or the track sends
                    // userSetScroll alone.
                    v->dragged = true;
                    forms::userDragScroll(*v->control, modelValue);
                } else {
                    forms::userSetScroll(*v->control, modelValue);
                }
                acted();
            });
            connect(bar, &QScrollBar::sliderReleased, this, [this, v] {
                if (applying() || !v->dragged) {
                    return;
                }
                v->dragged = false;
                forms::userReleaseScroll(*v->control);
                acted();
            });
            break;
        }
        case Kind::Menu:
            break;
    }
}

// Only mouse presses, releases, double clicks, moves and key presses are looked at; all other
// events, and events of objects not in byInput_, pass on to the widget untouched. When mouse() or
// key() returns true the event stops here and the widget never acts on it.
bool WindowView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
            break;
        default:
            return false;
    }
    auto it = byInput_.find(watched);
    if (it == byInput_.end()) {
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        return key(*it->second, static_cast<QKeyEvent*>(event));
    }
    // Every key in byInput_ was given to watch() as a QWidget, so the watched object is a widget
    // here.
    return mouse(*it->second, static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
}

// Used by both text-box signals and by key() after a handler replaced a key. The editor's current
// text goes into shown and to the model, and a sync is scheduled.
void WindowView::textTyped(ControlView& view, const std::string& text) {
    if (applying()) {
        return;
    }
    view.shown.text = text;  // what the editor shows now
    forms::userSetText(*view.control, text);
    acted();
}

// The close box only tells the form; FormWindow has already ignored the close event, and whether
// the window goes away follows from the next sync.
void WindowView::closeRequested() {
    form_.closeBox();
    acted();
}

// A user action does not sync at once: it asks the owner for a sync soon, outside the widget's
// signal.
void WindowView::acted() {
    owner_.syncSoon();
}

bool WindowView::applying() const {
    return owner_.applying();
}

}  // namespace lec
