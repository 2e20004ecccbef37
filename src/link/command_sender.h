#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/channels.h"
#include "core/context.h"
#include "forms/form.h"
#include "platform/platform.h"

namespace lec {

class TransferHandshake;

// The command slots of one row written into it, as the send routine leaves
// them (steps 3 to 6): what the FADEC is told to do, the rest echoed. `bank`
// is slot 0, the transfer request (nullopt: the echo).
void writeCommandSlots(Channels& channels, int le, std::optional<Byte> bank);

// The send timers Timer21..Timer26 (30 ms after each status frame) and the
// Ready one-shots Timer30..Timer35: the PC answers each status frame that
// carried 123 with one command frame, and the Ready column shows it.
class CommandSender {
public:
    static constexpr int kSendDelayMs = 30;

    explicit CommandSender(Context& context);

    void setPorts(std::function<SerialPort*(int le)> portOf) { portOf_ = std::move(portOf); }
    // The parameter write (TransferState 1): fills slots 0..31 of the row from
    // the parameter window. Without one the write stays pending. When it
    // returns false (a value the frame cannot carry) nothing is sent that
    // cycle and the write is dropped.
    void setParameterWriter(std::function<bool(int le)> writer) {
        parameterWriter_ = std::move(writer);
    }

    Timer& sendTimer(int le) { return *sendTimers_[at(le)]; }
    Timer& readyTimer(int le) { return *readyTimers_[at(le)]; }
    std::array<Timer*, kLeCount> sendTimers() const { return sendTimers_; }

    // The send routine of LE index `le`, on each tick of its send timer.
    void send(int le);
    // Its port was closed: nothing more goes out until the next frame.
    void portClosed(int le);

private:
    void readyOff(int le);
    void showReady(int le, bool ready);

    forms::Form& log_;
    Channels& channels_;
    TransferHandshake& transfers_;
    std::function<SerialPort*(int)> portOf_;
    std::function<bool(int)> parameterWriter_;
    std::array<Timer*, kLeCount> sendTimers_{};
    std::array<Timer*, kLeCount> readyTimers_{};
};

}  // namespace lec
