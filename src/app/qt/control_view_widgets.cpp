// The widget that draws each kind of control, set up as the model expects it
// (the model, not Qt, toggles buttons and picks options).
#include "app/qt/control_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "app/qt/picture_view.h"
#include "app/qt/tab_stop_delegate.h"

namespace lec {

using forms::Control;
using forms::Kind;

QWidget* createControlWidget(Control& c, QWidget* parent) {
    switch (c.kind()) {
        case Kind::Label: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);  // a "<" in a caption is text
            label->setAutoFillBackground(true);
            return label;
        }
        case Kind::CommandButton: {
            auto* button = new QPushButton(parent);
            button->setAutoDefault(false);
            return button;
        }
        case Kind::CheckBox: {
            auto* check = new QCheckBox(parent);
            check->setTristate(true);
            check->setAutoFillBackground(true);
            return check;
        }
        case Kind::OptionButton: {
            auto* option = new QRadioButton(parent);
            option->setAutoExclusive(false);  // the model selects and clears options
            option->setAutoFillBackground(true);
            return option;
        }
        case Kind::TextBox:
            if (c.multiLine) {
                auto* edit = new QPlainTextEdit(parent);
                edit->setTabChangesFocus(true);
                return edit;
            }
            return new QLineEdit(parent);
        case Kind::ListBox: {
            auto* list = new QListWidget(parent);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            list->setUniformItemSizes(true);
            list->setItemDelegate(new TabStopDelegate(list));
            return list;
        }
        case Kind::ComboBox: {
            auto* combo = new QComboBox(parent);
            combo->setInsertPolicy(QComboBox::NoInsert);
            return combo;
        }
        case Kind::VScrollBar:
            return new QScrollBar(Qt::Vertical, parent);
        case Kind::HScrollBar:
            return new QScrollBar(Qt::Horizontal, parent);
        case Kind::Frame: {
            // A frame with an empty caption is a plain box: a group box without a
            // title draws just that, and the caption may be set later.
            auto* frame = new QGroupBox(parent);
            frame->setAutoFillBackground(true);
            return frame;
        }
        case Kind::PictureBox:
            return new PictureView(c, parent);
        case Kind::Menu:
            break;
    }
    return nullptr;
}

}  // namespace lec
