#pragma once

#include <string>

#include "core/channels.h"
#include "forms/form.h"
#include "platform/platform.h"

namespace lec {

class TransferHandshake;

// The small window that confirms a parameter transfer: shown modally 200 ms
// after Timer44 is started, closed 2 s later by Timer45, which then tells the
// transfer handshake (TransferDone). The timers belong to the main window.
class ConfirmationWindow {
public:
    ConfirmationWindow(forms::FormSet& forms, forms::Form& log, Platform& platform,
                       Channels& channels, TransferHandshake& transfers);

    // A transfer went through: `message` becomes TransferMessage, and the
    // window shows it 200 ms later (Timer44), for 2 s.
    void confirm(std::string message);
    Timer& showDelay() { return showDelay_; }
    Timer& closeDelay() { return closeDelay_; }
    forms::Form& form() { return window_; }

private:
    void showConfirmation();
    void closeConfirmation();

    Platform& platform_;
    Channels& channels_;
    TransferHandshake& transfers_;
    forms::Form& window_;
    Timer& showDelay_;   // Timer44: shows the window 200 ms after a transfer
    Timer& closeDelay_;  // Timer45: closes the window 2 s later, then tells the handshake
    // Timer44's handler waits for the window to close; meanwhile its ticks
    // find the handler busy and do nothing, as they did in the original.
    bool waiting_ = false;
};

}  // namespace lec
