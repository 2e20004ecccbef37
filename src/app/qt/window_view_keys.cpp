// Keys typed into a form's text and combo boxes, which the model's handlers
// may swallow or replace, and Enter, which clicks the focused or the default
// command button.
#include "app/qt/window_view.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "forms/user_actions.h"

namespace lec {

using forms::Control;
using forms::Kind;

namespace {

// The key code the original's KeyPress saw; -1 for keys it did not see.
int asciiOf(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return '\r';
        case Qt::Key_Backspace:
            return '\b';
        case Qt::Key_Escape:
            return 27;
        default:
            break;
    }
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) {
        return -1;
    }
    const QString text = event.text();
    if (text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() < 127) {
        return text[0].unicode();
    }
    return -1;
}

bool hasDefaultButton(const forms::Form& form) {
    for (const auto& c : form.controls()) {
        if (c->kind() == Kind::CommandButton && c->isDefault) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool WindowView::key(ControlView& view, QKeyEvent* event) {
    Control& c = *view.control;
    if (c.kind() != Kind::TextBox && c.kind() != Kind::ComboBox) {
        return false;
    }
    const int ascii = asciiOf(*event);
    if (ascii < 0) {
        return false;
    }
    const int left = forms::userKeyEvent(c, ascii);
    acted();
    if (ascii == '\r') {
        // Enter belongs to the default button; a multi-line box without one
        // takes it as a new line.
        return !(c.multiLine && left == '\r' && !hasDefaultButton(form_));
    }
    if (left == ascii) {
        return false;  // the editor types it
    }
    if (left != 0) {
        // The handler replaced the key (an upper-case filter, say): type that one.
        const QString typed(QChar(static_cast<char16_t>(left)));
        if (auto* line = qobject_cast<QLineEdit*>(view.widget)) {
            line->insert(typed);
            textTyped(view, line->text().toStdString());
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(view.widget)) {
            edit->insertPlainText(typed);
        } else if (auto* combo = qobject_cast<QComboBox*>(view.widget);
                   combo != nullptr && combo->lineEdit() != nullptr) {
            combo->lineEdit()->insert(typed);
            textTyped(view, combo->lineEdit()->text().toStdString());
        }
    }
    return true;
}

void WindowView::enterPressed() {
    QWidget* focus = QApplication::focusWidget();
    auto it = byInput_.find(focus);
    if (it != byInput_.end() && it->second->control->kind() == Kind::CommandButton) {
        forms::userClickOnly(*it->second->control);
        acted();
        return;
    }
    for (const auto& c : form_.controls()) {
        if (c->kind() == Kind::CommandButton && c->isDefault) {
            forms::userClick(*c);
            acted();
            return;
        }
    }
}

}  // namespace lec
