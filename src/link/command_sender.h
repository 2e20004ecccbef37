#pragma once

#include <array>
#include <optional>

#include "core/channels.h"
#include "core/context.h"
#include "core/le_table.h"
#include "forms/form.h"
#include "platform/platform.h"

namespace lec {

class SerialLink;
class TransferHandshake;

// Supplies a parameter write (TransferState 1): fills slots 0..31 of LE index
// `le`'s row with the table to write (the parameter window). False when a
// value does not fit in a byte: nothing is sent that cycle and the write is
// dropped.
class ParameterWriter {
public:
    virtual bool writeParameters(int le) = 0;

protected:
    ~ParameterWriter() = default;
};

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

    CommandSender(Context& context, SerialLink& ports);

    // Until there is one, a parameter write stays pending.
    void takeParametersFrom(ParameterWriter& writer) { parameters_ = &writer; }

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
    LeTable& table_;
    Channels& channels_;
    TransferHandshake& transfers_;
    SerialLink& ports_;
    ParameterWriter* parameters_ = nullptr;
    std::array<Timer*, kLeCount> sendTimers_{};
    std::array<Timer*, kLeCount> readyTimers_{};
};

}  // namespace lec
