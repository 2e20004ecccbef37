// How the simulated FADEC puts its frames on the line: one every 200 ms (or,
// eager, as soon as the PC has answered), which kind goes next, and the line
// faults that cut, shorten or lengthen a frame on its way out.
#include "simulator/fadec_model.h"

#include <algorithm>

#include "core/slots.h"

namespace lec::sim {

namespace {

// The time `bytes` characters take on the wire at 19200 baud, 10 bits each.
int wireMs(std::size_t bytes) {
    return static_cast<int>((static_cast<std::int64_t>(bytes) * 10 * 1000 + 19199) / 19200);
}

}  // namespace

void FadecModel::sendFrame() {
    if (config_.eager) {
        // The next frame follows the answer; this timer only covers a frame
        // that gets none, or needs none.
        frameTimer_->stop();
    }
    if (silent_) {
        if (config_.eager) {
            frameTimer_->setInterval(kFrameIntervalMs);
            frameTimer_->start();
        }
        return;
    }
    // A frame counts as unanswered only when the PC was there to answer it:
    // from before it went out until now (frames sent before the program
    // opened its port, or as it quit, reached nobody).
    if (awaitingAnswer_ && !answered_ && lastFrameHeard_ && port_.listening()) {
        ++framesUnanswered_;
    }

    FrameKind kind = FrameKind::Status;
    if (parameterFramePending_) {
        kind = FrameKind::Parameters;
        parameterFramePending_ = false;
    } else if (counterFramePending_) {
        kind = FrameKind::Counters;
        counterFramePending_ = false;
    }
    StatusFields fields = fieldsFor(kind);
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (forced_[k]) {
            fields[k] = *forced_[k];
        }
    }
    awaitingAnswer_ = fields[slot::kSynchro] == kSynchroReady;
    answered_ = false;

    std::string text = frameText(fields);
    if (dropCount_ > 0) {
        const auto at = static_cast<std::size_t>(std::clamp<int>(dropAt_, 0, int(text.size())));
        text.erase(at, static_cast<std::size_t>(dropCount_));
        dropCount_ = 0;
    }
    if (!insertText_.empty()) {
        const auto at = static_cast<std::size_t>(std::clamp<int>(insertAt_, 0, int(text.size())));
        text.insert(at, insertText_);
        insertText_.clear();
    }
    lastStatusFrame_ = text;
    ++statusFramesSent_;
    lastFrameSentMs_ = scheduler_.now();
    lastFrameHeard_ = port_.listening();
    transmit(text);

    if (config_.eager) {
        frameTimer_->setInterval(awaitingAnswer_ ? kEagerFallbackMs : kFrameIntervalMs);
        frameTimer_->start();
    }
}

void FadecModel::transmit(std::string_view text) {
    if (!pendingOutput_.empty()) {
        // The rest of a split frame still waits: this one queues behind it.
        pendingOutput_ += text;
        return;
    }
    const auto first = static_cast<std::size_t>(splitFirst_);
    if (splitFirst_ > 0 && first < text.size()) {
        port_.write(text.substr(0, first));
        pendingOutput_ = std::string(text.substr(first));
        splitTimer_->setInterval(wireMs(first) + splitPauseMs_);
        splitTimer_->start();
        return;
    }
    port_.write(text);
}

void FadecModel::writeRemainder() {
    splitTimer_->stop();
    const std::string rest = std::move(pendingOutput_);
    pendingOutput_.clear();
    port_.write(rest);
}

}  // namespace lec::sim
