/*
 * Shows a transfer's confirmation message in a modal window for a fixed time, then lets the
 * transfer handshake go on. confirm puts the message in the shared TransferMessage channel and
 * starts the 200 ms show timer. That timer's tick shows the window, whose load handler copies the
 * channel into the label, and starts the 2000 ms close timer. The close tick unloads the window,
 * stops itself and calls confirmationClosed.
 */
#include "core/confirmation_window.h"

#include "core/transfer_handshake.h"

namespace lec {

namespace {
constexpr Colour kPaleGreen{0x00C0FFC0u};
}  // namespace

ConfirmationWindow::ConfirmationWindow(forms::FormSet& forms, forms::Form& log, Platform& platform,
                                       Channels& channels, TransferHandshake& transfers)
    : platform_(platform),
      channels_(channels),
      transfers_(transfers),
      window_(forms.create("OKTransfert")),
      showDelay_(log.addTimer(platform.scheduler.createTimer("Timer44", 200))),
      closeDelay_(log.addTimer(platform.scheduler.createTimer("Timer45", 2000))) {
    window_.setSize(4905, 1230);
    window_.back = kPaleGreen;
    window_.border = forms::BorderStyle::FixedSingle;
    window_.controlBox = false;
    window_.minButton = false;
    window_.maxButton = false;
    auto& text = window_.add(forms::Kind::Label, "Label1");
    text.alignment = forms::Alignment::Center;
    text.back = kPaleGreen;
    text.setGeometry(120, 240, 4575, 495);

    window_.onLoad = [this, &text] {
        text.caption = channels_.TransferMessage;
        window_.caption = " Warning !";
        window_.move(platform_.screenWidthTwips / 2, platform_.screenHeightTwips / 2);
    };
    window_.onUnload = [this] {
        // Unloading is the only place the show timer stops, so a later confirm can start it again.
        if (waiting_) {
            waiting_ = false;
            showDelay_.stop();
        }
    };
    // The user cannot close it: it goes when Timer45 says so.
    window_.onCloseRequest = [] { return false; };

    showDelay_.setHandler([this] { showConfirmation(); });
    closeDelay_.setHandler([this] { closeConfirmation(); });
}

void ConfirmationWindow::confirm(std::string message) {
    channels_.TransferMessage = std::move(message);
    showDelay_.start();
}

void ConfirmationWindow::showConfirmation() {
    // The show timer keeps ticking while the window is up; waiting_ makes those ticks return until
    // unloading clears it.
    if (waiting_) {
        return;
    }
    closeDelay_.start();
    waiting_ = true;
    window_.show(/*asModal=*/true);
}

void ConfirmationWindow::closeConfirmation() {
    window_.unload();
    closeDelay_.stop();
    // A transfer waiting on this confirmation (a start's read) goes on from
    // here.
    transfers_.confirmationClosed();
}

}  // namespace lec
