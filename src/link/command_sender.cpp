#include "link/command_sender.h"

#include "core/frame_codec.h"
#include "core/slots.h"
#include "core/transfer_handshake.h"
#include "link/serial_link.h"

namespace lec {

namespace {

constexpr const char* kSendTimers[kLeCount] = {"Timer21", "Timer22", "Timer23",
                                               "Timer24", "Timer25", "Timer26"};
constexpr const char* kReadyTimers[kLeCount] = {"Timer30", "Timer31", "Timer32",
                                                "Timer33", "Timer34", "Timer35"};
// The first two engines' one-shots were 10 ms longer in the original.
constexpr int kReadyMs[kLeCount] = {980, 980, 970, 970, 970, 970};

}  // namespace

void writeCommandSlots(Channels& channels, int le, std::optional<Byte> bank) {
    auto& row = channels.LeRecord[at(le)];
    const auto& channel = channels.le[at(le)];
    if (bank) {
        row[slot::kBankIndex] = *bank;
    }
    row[slot::kStartStop] = channel.LeCommand;
    if (channel.LePhase == kPhaseLit) {
        row[slot::kPowerPhase5] = channel.LePowerSet;
    }
    row[slot::kQthRelay] = channel.LeQthCommand;
    row[slot::kAlarmRelay] = channels.alarmRelays.command(le);
    row[slot::kLpc] = channel.LeRequestCode;
    row[slot::kMotorSpeedSet] = channel.LeMotorSpeedSet;
    row[slot::kFrameMode] = channel.LeMode;
}

CommandSender::CommandSender(Context& context, SerialLink& ports)
    : log_(context.log),
      table_(context.table),
      channels_(context.channels),
      transfers_(context.transfers),
      ports_(ports) {
    Platform& platform = context.platform;
    for (int i = 0; i < kLeCount; ++i) {
        sendTimers_[at(i)] = &log_.addTimer(
            platform.scheduler.createTimer(kSendTimers[i], kSendDelayMs, [this, i] { send(i); }));
        readyTimers_[at(i)] = &log_.addTimer(platform.scheduler.createTimer(
            kReadyTimers[i], kReadyMs[i], [this, i] { readyOff(i); }));
    }
}

void CommandSender::send(int le) {
    auto& channel = channels_.le[at(le)];
    // Nothing goes out before the FADEC said it is ready: the timer keeps
    // ticking until a frame with 123 has come in.
    if (channel.LeSynchro != kSynchroReady) {
        return;
    }
    showReady(le, true);

    // A parameter write needs the parameter window's values; until one can
    // supply them the request stays pending and is not announced.
    const bool writeDue = transfers_.writeDue(le);
    const bool writeWaiting = writeDue && parameters_ == nullptr;
    auto bank = transfers_.slotZero(le);
    if (writeWaiting) {
        bank = channels_.SelectedLe == le + 1 ? std::optional<Byte>(kTransferNone) : std::nullopt;
    }
    writeCommandSlots(channels_, le, bank);

    SerialPort& port = ports_.port(le);
    if (port.isOpen()) {
        // A refused write sends nothing at all: the row now holds a write
        // command without its table.
        if (writeDue && !writeWaiting && !parameters_->writeParameters(le)) {
            transfers_.writeRefused(le);
        } else {
            auto& row = channels_.LeRecord[at(le)];
            if (const auto slots = commandSlotsOf(row)) {
                // In one piece: the FADEC reads it as one block.
                port.write(formatCommandFrame(*slots));
            }
            for (int k = 0; k < kFrameSlots; ++k) {
                storeByte(channels_.LeRecordOut[at(le)][at(k)], row[at(k)]);
            }
            if (!writeWaiting) {
                transfers_.frameSent(le);
            }
        }
    }
    readyTimer(le).start();  // a one-shot already running is not restarted
    sendTimer(le).stop();
}

void CommandSender::readyOff(int le) {
    showReady(le, false);
    readyTimer(le).stop();
}

void CommandSender::portClosed(int le) {
    sendTimer(le).stop();
    showReady(le, false);
}

void CommandSender::showReady(int le, bool ready) {
    channels_.le[at(le)].LeReady = ready;
    table_.showReady(le, ready);
}

}  // namespace lec
