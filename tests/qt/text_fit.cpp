/*
 * Measures, in pixels, how far a form control's text overruns the area its Qt widget draws text
 * in, and lists the controls of a form that are on screen. roomOf asks the widget's own style for
 * that area for each supported widget class, along with the text as drawn, its alignment and
 * whether it wraps. textMisfits trims trailing blanks from that text, compares font metrics
 * against the area and reports each overrun as a Misfit. Widgets of any other class get a null
 * area and so yield no misfits. shownControls supplies the controls whose whole container chain is
 * visible and that have a widget.
 */
#include "qt/text_fit.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>

#include "app/qt/control_view.h"
#include "app/qt/form_views.h"

namespace lec {

namespace {

using forms::Kind;

// QLineEdit keeps these pixels between its contents rectangle and the text.
constexpr int kLineEditVerticalMargin = 1;
constexpr int kLineEditHorizontalMargin = 2;

// The text area of a widget and what is drawn in it. A null rect means the widget class is not
// measured. Only the horizontal alignment bits of flags are used, and only when the text wraps.
struct Room {
    QRect rect;
    QString text;
    bool wraps = false;
    int flags = Qt::AlignLeft;
};

// Where the widget draws its text, as its style lays it out.
Room roomOf(const forms::Control& c, QWidget* w, const QFontMetrics& fm) {
    Room room;
    QStyle* style = w->style();
    if (auto* label = qobject_cast<QLabel*>(w)) {
        room.text = label->text();
        room.wraps = label->wordWrap();
        room.flags = static_cast<int>(label->alignment());
        QRect cr = label->contentsRect();
        // The label's margin is taken off all four sides of its contents rectangle.
        cr.adjust(label->margin(), label->margin(), -label->margin(), -label->margin());
        int indent = label->indent();
        // A negative indent with a frame becomes half the advance of 'x' less the margin: an 'x'
        // of 5 px and a margin of 0 give 2 px. Without a frame it stays negative, and no indent
        // applies.
        if (indent < 0 && label->frameWidth() > 0) {
            indent = fm.horizontalAdvance(u'x') / 2 - label->margin();
        }
        // The indent shrinks only the sides the label is aligned to, so a centred label loses
        // nothing across.
        if (indent > 0) {
            const Qt::Alignment a = label->alignment();
            if ((a & Qt::AlignLeft) != 0) {
                cr.setLeft(cr.left() + indent);
            }
            if ((a & Qt::AlignRight) != 0) {
                cr.setRight(cr.right() - indent);
            }
            if ((a & Qt::AlignTop) != 0) {
                cr.setTop(cr.top() + indent);
            }
        }
        room.rect = cr;
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = button->text();
        opt.fontMetrics = fm;
        // The measured text is the control's caption passed through plainCaption; the widget's own
        // text only feeds the style option.
        room.text = plainCaption(c.caption);
        room.rect = style->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
        room.flags = Qt::AlignHCenter;
    } else if (qobject_cast<QCheckBox*>(w) != nullptr ||
               qobject_cast<QRadioButton*>(w) != nullptr) {
        QStyleOptionButton opt;
        opt.initFrom(w);
        opt.text = static_cast<QAbstractButton*>(w)->text();
        opt.fontMetrics = fm;
        room.text = plainCaption(c.caption);
        const bool check = qobject_cast<QCheckBox*>(w) != nullptr;
        room.rect = style->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, w);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        QStyleOptionGroupBox opt;
        opt.initFrom(group);
        opt.text = group->title();
        opt.fontMetrics = fm;
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        opt.textAlignment = group->alignment();
        opt.lineWidth = 1;
        room.text = plainCaption(c.caption);
        // The title may run to the box's right edge.
        const QRect label =
            style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
        room.rect = QRect(label.left(), label.top(), group->width() - label.left(), label.height());
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        QStyleOptionFrame opt;
        opt.initFrom(edit);
        opt.rect = edit->rect();
        opt.lineWidth =
            edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
        opt.fontMetrics = fm;
        // With any echo mode but Normal no readable text is measured, so only the line height is
        // checked.
        room.text = edit->echoMode() == QLineEdit::Normal ? edit->text() : QString();
        room.rect = style->subElementRect(QStyle::SE_LineEditContents, &opt, edit)
                        .adjusted(kLineEditHorizontalMargin, kLineEditVerticalMargin,
                                  -kLineEditHorizontalMargin, -kLineEditVerticalMargin);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = combo->isEditable();
        opt.frame = combo->hasFrame();
        opt.fontMetrics = fm;
        room.text = combo->currentText();
        room.rect =
            style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
        // The line-edit margins are taken off only for an editable combo box, whose edit field
        // holds typed text.
        if (opt.editable) {
            room.rect.adjust(kLineEditHorizontalMargin, kLineEditVerticalMargin,
                             -kLineEditHorizontalMargin, -kLineEditVerticalMargin);
        }
    }
    return room;
}

}  // namespace

// Returns an empty list when w is null.
std::vector<Misfit> textMisfits(const forms::Control& c, QWidget* w, const QFont* font) {
    std::vector<Misfit> found;
    if (w == nullptr) {
        return found;
    }
    const QFontMetrics fm(font != nullptr ? *font : w->font());
    Room room = roomOf(c, w, fm);
    // Blanks at the end of a caption need no room: nothing of them shows.
    while (!room.text.isEmpty() && room.text.back().isSpace()) {
        room.text.chop(1);
    }
    // TextBox and ComboBox are checked even when empty, because they must be tall enough for one
    // typed line. Other controls with no text, and any control with a null area, report nothing.
    const bool editor = c.kind() == Kind::TextBox || c.kind() == Kind::ComboBox;
    if (room.rect.isNull() || (room.text.isEmpty() && !editor)) {
        return found;
    }
    // Only a positive excess is recorded, with the control's path and the trimmed text.
    auto add = [&](const char* way, int excess) {
        if (excess > 0) {
            found.push_back({c.path(), room.text.toStdString(), way, excess});
        }
    };
    if (editor) {
        // A box one can type into must show a whole line, whatever it holds.
        add("high", fm.height() - room.rect.height());
        if (room.text.isEmpty()) {
            return found;
        }
    }
    if (room.wraps) {
        // The text is laid out at the area's width with a height of 2^20 px, so the height is
        // never the limit. The bounding height is what wrapping needs, and the width exceeds the
        // area only when one word is wider.
        const QRect wrapped =
            fm.boundingRect(QRect(0, 0, room.rect.width(), 1 << 20),
                            Qt::TextWordWrap | (room.flags & Qt::AlignHorizontal_Mask), room.text);
        add("wide", wrapped.width() - room.rect.width());
        add("high", wrapped.height() - room.rect.height());
    } else {
        int widest = 0;
        // Explicit newlines split the text; the widest line sets the width needed.
        for (const QString& line : room.text.split(u'\n')) {
            widest = std::max(widest, fm.horizontalAdvance(line));
        }
        add("wide", widest - room.rect.width());
        // Editors had their height checked above. For the rest, n newlines need n line spacings
        // plus one line height: one newline with a spacing of 16 and a height of 14 needs 30 px.
        if (!editor) {
            add("high", fm.lineSpacing() * static_cast<int>(room.text.count(u'\n')) + fm.height() -
                            room.rect.height());
        }
    }
    return found;
}

// Keeps form order. A control is kept if it is not a Menu, it and every container up its chain are
// visible, and views has a widget for it.
std::vector<const forms::Control*> shownControls(const forms::Form& form, const FormViews& views) {
    std::vector<const forms::Control*> shown;
    for (const auto& c : form.controls()) {
        bool visible = c->kind() != Kind::Menu;
        for (const forms::Control* in = c.get(); visible && in != nullptr; in = in->container) {
            visible = in->visible;
        }
        if (visible && views.widget(*c) != nullptr) {
            shown.push_back(c.get());
        }
    }
    return shown;
}

}  // namespace lec
