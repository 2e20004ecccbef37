/*
 * Shows one Yes/No question at a time in the FenQuestion window and passes the answer back through
 * the platform's dialog tracking. ask() fills and shows the window, then registers a Box whose
 * answer callback receives true for Yes and whose closing callback clears open_ and unloads the
 * window. The Yes and No buttons and withdraw() all act by pressing the tracked box, so an answer
 * takes the same path however it is given.
 */
#include "records/question_window.h"

#include <utility>

namespace lec {

namespace {
using forms::Kind;
}  // namespace

QuestionWindow::QuestionWindow(forms::FormSet& forms, Platform& platform)
    : window_(forms.create("FenQuestion")), platform_(platform) {
    window_.caption = " Warning!";
    window_.setSize(5010, 1950);
    window_.border = forms::BorderStyle::FixedDialog;
    window_.controlBox = false;
    window_.minButton = false;
    window_.maxButton = false;
    window_.showInTaskbar = false;
    window_.centred = true;
    // Only Yes or No closes it.
    window_.onCloseRequest = [] { return false; };

    auto& text = window_.add(Kind::Label, "Label1");
    text.alignment = forms::Alignment::Center;
    text.font.bold = true;
    text.setGeometry(120, 240, 4695, 375);

    auto& yes = window_.add(Kind::CommandButton, "Command1");
    yes.caption = "Yes";
    yes.isDefault = true;
    yes.setGeometry(840, 900, 1335, 495);
    yes.onClick = [this] { press(BoxButton::Yes); };

    auto& no = window_.add(Kind::CommandButton, "Command2");
    no.caption = "No";
    no.setGeometry(2760, 900, 1335, 495);
    no.onClick = [this] { press(BoxButton::No); };
}

void QuestionWindow::ask(const std::string& caption, const std::string& question, bool modal,
                         std::function<void(bool yes)> answer) {
    // An earlier question still open is pressed No before the window is reused for the new one.
    if (open_) {
        platform_.dialogs.press(*open_, BoxButton::No);
    }
    window_.caption = caption;
    window_.at("Label1").caption = question;
    window_.show(modal);

    Box box{0, caption, question, BoxIcon::Question, {BoxButton::Yes, BoxButton::No}};
    open_ = platform_.dialogs.track(
        std::move(box),
        [answer = std::move(answer)](BoxButton button) {
            if (answer) {
                answer(button == BoxButton::Yes);
            }
        },
        [this] {
            open_.reset();
            window_.unload();
        });
}

// An id that is no longer the open question is ignored.
void QuestionWindow::withdraw(int box) {
    if (open_ == box) {
        platform_.dialogs.press(box, BoxButton::No);
    }
}

void QuestionWindow::press(BoxButton button) {
    if (open_) {
        platform_.dialogs.press(*open_, button);
    }
}

}  // namespace lec
