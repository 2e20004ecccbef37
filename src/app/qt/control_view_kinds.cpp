// How each kind of control shows the model: labels, buttons, text boxes,
// lists, combo boxes, scroll bars and picture boxes, each touching its widget
// only where the model changed since the last sync.
#include "app/qt/control_view_apply.h"

#include <algorithm>
#include <cstdint>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "app/qt/picture_view.h"
#include "app/qt/tab_stop_delegate.h"
#include "platform/surface.h"

namespace lec {

using forms::Alignment;
using forms::Control;
using forms::Kind;

namespace {

// Used when the model's maximum length is zero or less; it is QLineEdit's own default maximum, so
// the edit is in effect unlimited.
constexpr int kLineEditNoLimit = 32767;

// Gives only the horizontal part; each caller adds its vertical one (top for labels, centred for
// line edits). Left breaks out of the switch and takes AlignLeft.
Qt::Alignment horizontal(Alignment a) {
    switch (a) {
        case Alignment::Right:
            return Qt::AlignRight;
        case Alignment::Center:
            return Qt::AlignHCenter;
        case Alignment::Left:
            break;
    }
    return Qt::AlignLeft;
}

// Rows that changed between `old` and `now`: everything between their common
// head and common tail. Lists mostly grow or shrink at one end, so this keeps
// a sync of a long list to a few rows.
struct RowChange {
    // Index of the first row that differs.
    int at = 0;
    // How many old rows, starting at `at`, are replaced.
    int removed = 0;
    // The new rows that go in their place.
    QStringList inserted;
};

// For example, old {a, b, c} and now {a, c} give head 1 and tail 1, so at is 1, removed is 1 (b)
// and nothing is inserted; old {a, b} and now {a, b, c} give head 2 and tail 0, so removed is 0
// and {c} is inserted. Identical lists remove and insert nothing.
RowChange rowChange(const std::vector<std::string>& old, const std::vector<std::string>& now) {
    std::size_t head = 0;
    while (head < old.size() && head < now.size() && old[head] == now[head]) {
        ++head;
    }
    std::size_t tail = 0;
    // The tail is counted only over rows the head did not take, so head plus tail never exceeds
    // either size and removed never goes negative; with old {a, a} and now {a}, head is 1, tail
    // stays 0 and one row is removed.
    while (tail < old.size() - head && tail < now.size() - head &&
           old[old.size() - 1 - tail] == now[now.size() - 1 - tail]) {
        ++tail;
    }
    RowChange change;
    change.at = static_cast<int>(head);
    change.removed = static_cast<int>(old.size() - head - tail);
    for (std::size_t i = head; i < now.size() - tail; ++i) {
        change.inserted.append(qs(now[i]));
    }
    return change;
}

// The caption loses its accelerator marks through plainCaption, so "&&" shows as one "&"; the text
// sits at the top of the label, aligned as the model says.
void applyLabel(QLabel* label, const Control& c, Shown& s, const Changes& changed) {
    if (changed(s.caption, c.caption)) {
        label->setText(plainCaption(c.caption));
    }
    if (changed(s.alignment, c.alignment)) {
        label->setAlignment(horizontal(c.alignment) | Qt::AlignTop);
    }
    if (changed(s.border, c.border)) {
        label->setFrameStyle(c.border ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
        // Inside a border the caption keeps one pixel off it, as the
        // original's did (Qt would indent by half an "x", on top too).
        label->setIndent(c.border ? 1 : -1);
    }
}

void applyButton(QAbstractButton* button, const Control& c, Shown& s, const Changes& changed) {
    if (changed(s.caption, c.caption)) {
        button->setText(qs(c.caption));  // Qt reads "&" and "&&" as the original did
    }
    if (auto* push = qobject_cast<QPushButton*>(button)) {
        if (changed(s.isDefault, c.isDefault)) {
            push->setDefault(c.isDefault);
        }
    } else if (auto* check = qobject_cast<QCheckBox*>(button)) {
        // Check boxes take three states: 0 is unchecked, 1 is checked and any other value, such as
        // 2, is partially checked. Other buttons count any non-zero value as checked.
        if (changed(s.checked, c.checked)) {
            check->setCheckState(c.checked == 0   ? Qt::Unchecked
                                 : c.checked == 1 ? Qt::Checked
                                                  : Qt::PartiallyChecked);
        }
    } else if (changed(s.checked, c.checked)) {
        button->setChecked(c.checked != 0);
    }
}

void applyLineEdit(QLineEdit* edit, const Control& c, Shown& s, const Changes& changed) {
    // The text is written only when the widget holds something else, so text the widget itself
    // gave the model is not set back onto it.
    if (changed(s.text, c.text) && edit->text() != qs(c.text)) {
        edit->setText(qs(c.text));
    }
    if (changed(s.passwordChar, c.passwordChar)) {
        edit->setEchoMode(c.passwordChar.empty() ? QLineEdit::Normal : QLineEdit::Password);
    }
    if (changed(s.maxLength, c.maxLength)) {
        edit->setMaxLength(c.maxLength > 0 ? c.maxLength : kLineEditNoLimit);
    }
    if (changed(s.locked, c.locked)) {
        edit->setReadOnly(c.locked);
    }
    if (changed(s.alignment, c.alignment)) {
        edit->setAlignment(horizontal(c.alignment) | Qt::AlignVCenter);
    }
}

void applyTextEdit(QPlainTextEdit* edit, const Control& c, Shown& s, const Changes& changed) {
    if (changed(s.text, c.text)) {
        const QString text = toEditorText(c.text);
        // The model's CR LF text is compared after its CRs are removed, so a model "a\r\nb"
        // matches an editor holding "a\nb" and is not set again.
        if (edit->toPlainText() != text) {
            edit->setPlainText(text);
        }
    }
    if (changed(s.locked, c.locked)) {
        edit->setReadOnly(c.locked);
    }
}

void applyList(QListWidget* list, const Control& c, Shown& s, const Changes& changed) {
    // Compared directly rather than through changed, because rowChange needs the old rows before
    // s.items is overwritten. A fresh view starts with no items, so its first sync inserts every
    // row.
    const bool itemsChanged = s.items != c.items;
    if (itemsChanged) {
        const RowChange change = rowChange(s.items, c.items);
        // When every row goes, one clear replaces removing them one by one.
        if (change.removed == list->count()) {
            list->clear();
        } else {
            for (int i = 0; i < change.removed; ++i) {
                delete list->takeItem(change.at);
            }
        }
        list->insertItems(change.at, change.inserted);
        s.items = c.items;
    }
    // Also reapplied after any change of rows, since inserting or removing rows can move the
    // current row.
    if ((changed(s.listIndex, c.listIndex) || itemsChanged) && list->currentRow() != c.listIndex) {
        list->setCurrentRow(c.listIndex);
    }
    if (changed(s.tabStops, c.tabStops)) {
        // Relies on the list's item delegate being a TabStopDelegate; the viewport is repainted so
        // that the rows take the new stops.
        static_cast<TabStopDelegate*>(list->itemDelegate())->setTabStops(c.tabStops);
        list->viewport()->update();
    }
}

void applyCombo(QComboBox* combo, const Control& c, Shown& s, const Changes& changed) {
    if (changed(s.dropDownList, c.dropDownList)) {
        // Done before the items and text so that the isEditable test below sees the new mode.
        combo->setEditable(!c.dropDownList);
    }
    const bool itemsChanged = s.items != c.items;
    if (itemsChanged) {
        const RowChange change = rowChange(s.items, c.items);
        for (int i = 0; i < change.removed; ++i) {
            combo->removeItem(change.at);
        }
        combo->insertItems(change.at, change.inserted);
        s.items = c.items;
    }
    // Filling an empty combo box selects its first row: put the model's back.
    if ((changed(s.listIndex, c.listIndex) || itemsChanged) &&
        combo->currentIndex() != c.listIndex) {
        combo->setCurrentIndex(c.listIndex);
    }
    // Only an editable combo box has edit text; changing its rows can replace that text, so it is
    // put back then too.
    if (combo->isEditable() && (changed(s.text, c.text) || itemsChanged) &&
        combo->currentText() != qs(c.text)) {
        combo->setEditText(qs(c.text));
    }
}

void applyScrollBar(QScrollBar* bar, const Control& c, Shown& s, const Changes& changed) {
    // Uses bitwise | so that both comparisons run and both shown values are updated; || would skip
    // max whenever min changed.
    const bool range = changed(s.min, c.min) | changed(s.max, c.max);
    if (range) {
        // Qt needs lo <= hi. With min 100 and max 0 the bar gets the range 0..100, and a model
        // value of 30 shows through scrollToQt as 100 + 0 - 30 = 70.
        bar->setRange(std::min(c.min, c.max), std::max(c.min, c.max));
    }
    // Also set after a range change, since swapping which end is min moves the mirrored position.
    if (changed(s.value, c.value) || range) {
        bar->setValue(scrollToQt(c, c.value));
    }
    if (changed(s.smallChange, c.smallChange)) {
        bar->setSingleStep(std::max(1, c.smallChange));
    }
    if (changed(s.largeChange, c.largeChange)) {
        bar->setPageStep(std::max(1, c.largeChange));
    }
}

void applyPicture(PictureView* picture, const Control& c, Shown& s, const Changes& changed) {
    if (changed(s.border, c.border)) {
        picture->setFrameStyle(c.border ? QFrame::WinPanel | QFrame::Sunken : QFrame::NoFrame);
    }
    // A picture box is repainted when its surface, that surface's generation or its standard icon
    // changes; with no surface the generation counts as 0.
    const std::uint64_t generation = c.surface != nullptr ? c.surface->generation() : 0;
    if ((changed(s.surface, c.surface) | changed(s.generation, generation) |
         changed(s.standardIcon, c.standardIcon)) != 0) {
        picture->update();
    }
}

}  // namespace

// The static_casts rely on each control's widget being the class its kind was created with. Only a
// text box is checked, because it is either a one-line QLineEdit or a QPlainTextEdit. Menus have
// no widget here and are handled by applyMenu.
void applyKind(QWidget* w, const Control& c, Shown& s, const Changes& changed) {
    switch (c.kind()) {
        case Kind::Label:
            applyLabel(static_cast<QLabel*>(w), c, s, changed);
            break;
        case Kind::CommandButton:
        case Kind::CheckBox:
        case Kind::OptionButton:
            applyButton(static_cast<QAbstractButton*>(w), c, s, changed);
            break;
        case Kind::TextBox:
            if (auto* line = qobject_cast<QLineEdit*>(w)) {
                applyLineEdit(line, c, s, changed);
            } else {
                applyTextEdit(static_cast<QPlainTextEdit*>(w), c, s, changed);
            }
            break;
        case Kind::ListBox:
            applyList(static_cast<QListWidget*>(w), c, s, changed);
            break;
        case Kind::ComboBox:
            applyCombo(static_cast<QComboBox*>(w), c, s, changed);
            break;
        case Kind::VScrollBar:
        case Kind::HScrollBar:
            applyScrollBar(static_cast<QScrollBar*>(w), c, s, changed);
            break;
        case Kind::Frame:
            if (changed(s.caption, c.caption)) {
                static_cast<QGroupBox*>(w)->setTitle(qs(c.caption));
            }
            break;
        case Kind::PictureBox:
            applyPicture(static_cast<PictureView*>(w), c, s, changed);
            break;
        case Kind::Menu:
            break;
    }
}

}  // namespace lec
