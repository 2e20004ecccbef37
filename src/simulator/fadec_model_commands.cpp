// How the simulated FADEC takes the PC's command frames: finding them in the
// received bytes, parameter writes and reads, start and stop orders, relays,
// the motor set-point, the hardware test and the requests of slot 12.
#include "simulator/fadec_model.h"

#include <algorithm>

#include "core/slots.h"

namespace lec::sim {

void FadecModel::receive(std::string_view bytes) {
    const std::int64_t now = scheduler_.now();
    if (!rxBuffer_.empty() && now - lastRxMs_ > kReceiveGapMs) {
        bytesDiscarded_ += rxBuffer_.size();
        rxBuffer_.clear();
    }
    lastRxMs_ = now;
    rxBuffer_.append(bytes);
    // The slots are binary and may hold CR LF themselves: a frame is 34 bytes
    // whose last two are CR LF; anything else is skipped a byte at a time
    // until one lines up.
    std::size_t start = 0;
    while (rxBuffer_.size() - start >= static_cast<std::size_t>(kCommandFrameLength)) {
        const auto frame = parseCommandFrame(std::string_view(rxBuffer_).substr(
            start, static_cast<std::size_t>(kCommandFrameLength)));
        if (frame) {
            start += kCommandFrameLength;
            handleCommand(*frame);
        } else {
            ++start;
            ++bytesDiscarded_;
        }
    }
    rxBuffer_.erase(0, start);
}

void FadecModel::handleCommand(const CommandSlots& c) {
    ++commandFramesReceived_;
    lastCommand_ = c;
    const bool firstAnswer = awaitingAnswer_ && !answered_;
    answered_ = true;
    if (commandWatch_) {
        commandWatch_({c, firstAnswer, scheduler_.now() - lastFrameSentMs_});
    }

    if (c[slot::kBankIndex] == kTransferWrite) {
        // The whole frame is the table: none of its slots is an order.
        std::copy(c.begin() + 1, c.end(), parameters_.begin() + 1);
        ++parameterWrites_;
    } else {
        if (c[slot::kBankIndex] == kParameterFrame) {
            parameterFramePending_ = true;
        }
        applyOrders(c);
    }

    if (config_.eager && firstAnswer) {
        scheduler_.post([weak = std::weak_ptr<FadecModel*>(self_)] {
            if (const auto self = weak.lock()) {
                (*self)->sendFrame();
            }
        });
    }
}

void FadecModel::applyOrders(const CommandSlots& c) {
    const int order = c[slot::kStartStop];
    order_ = order;
    if (order == kOrderStart && phase_ == kPhaseOff) {
        ++startsTaken_;
        beginStart();
    } else if (order == kOrderStop && phase_ >= 1 && phase_ <= kPhaseLit) {
        ++stopsTaken_;
        beginStop();
    }
    // The set-point counts only in an answer to a phase-5 frame: before, the
    // PC echoes the board's own start power in that slot.
    if (phase_ == kPhaseLit && c[slot::kPhase] == kPhaseLit && !frozen_) {
        powerSet_ = c[slot::kPowerPhase5];
    }
    qthRelay_ = c[slot::kQthRelay] != 0;
    alarmRelay_ = c[slot::kAlarmRelay] != 0;
    motorCode_ = c[slot::kMotorSpeedSet] != 0 ? c[slot::kMotorSpeedSet] : kDefaultMotorCode;

    const int mode = c[slot::kFrameMode];
    if (mode == kModeRequest) {
        handleRequest(c[slot::kLpc]);
    } else if (mode <= 3) {
        // The motor and fan test runs only while the lamp is off.
        testMode_ = phase_ == kPhaseOff ? mode : 0;
    }
}

void FadecModel::handleRequest(int code) {
    if (code == kRequestEndFreeze) {
        frozen_ = false;
    } else if (code == kRequestFreeze) {
        frozen_ = true;
    } else if (code >= kRequestResetSLamp && code <= kRequestResetMagnetron) {
        counterMs_[static_cast<std::size_t>(code - kRequestResetSLamp)] = 0;
    }
    // Every request is acknowledged with the counters: the PC repeats a
    // request in each command frame until a counter frame arrives.
    counterFramePending_ = true;
}

}  // namespace lec::sim
