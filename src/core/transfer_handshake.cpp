/*
 * Runs one FADEC table transfer at a time. request either begins a transfer at once or puts it in
 * line, and begin sets SelectedLe, TransferState and TransferDone and starts the time limit. The
 * command sender reads slotZero and writeDue, then reports frameSent or writeRefused. The transfer
 * ends through finish when a matching confirmation closes, the limit runs out, the write is
 * refused or a cancel arrives before sending. finish calls done and then starts the next waiting
 * transfer that is still wanted.
 */
#include "core/transfer_handshake.h"

#include <algorithm>
#include <utility>

#include "core/protocol.h"

namespace lec {

std::string readConfirmation(int le) {
    return "Reading the settings on " + leText(le) + " went well ! ";
}

TransferHandshake::TransferHandshake(forms::Form& log, Platform& platform, Channels& channels)
    : channels_(channels),
      limit_(log.addTimer(platform.scheduler.createTimer("ReadLimit", kLimitMs))) {
    limit_.setHandler([this] { noAnswer(); });
}

TransferHandshake::Id TransferHandshake::request(int le, Kind kind, Done done,
                                                 StillWanted stillWanted) {
    // Ids start at 1 and rise with each request, so each one is unique within a run.
    Transfer transfer{nextId_++, le, kind, std::move(done), std::move(stillWanted)};
    const Id id = transfer.id;
    // A request also waits when nothing is current but others are in line, which keeps the order
    // in which requests were made.
    if (current_ || !waiting_.empty()) {
        waiting_.push_back(std::move(transfer));
    } else {
        begin(std::move(transfer));
    }
    return id;
}

void TransferHandshake::cancel(Id id) {
    if (current_ && current_->id == id) {
        // Once its frame has gone out, the current transfer cannot be cancelled; only the
        // confirmation or the time limit ends it.
        if (!current_->sent) {
            channels_.TransferState = kTransferNone;
            channels_.TransferDone = 1;
            finish(Outcome::Dropped);
        }
        return;
    }
    const auto it = std::find_if(waiting_.begin(), waiting_.end(),
                                 [id](const Transfer& t) { return t.id == id; });
    if (it == waiting_.end()) {
        return;
    }
    const Done done = std::move(it->done);
    waiting_.erase(it);
    if (done) {
        done(Outcome::Dropped);
    }
}

bool TransferHandshake::waitingFor(int le) const {
    return current_ && !current_->sent && current_->le == le;
}

std::optional<Byte> TransferHandshake::slotZero(int le) const {
    if (waitingFor(le)) {
        return channels_.TransferState;
    }
    // SelectedLe counts from 1 and le from 0, so LE index 0 matches SelectedLe 1.
    if (channels_.SelectedLe == le + 1) {
        return kTransferNone;
    }
    return std::nullopt;
}

bool TransferHandshake::writeDue(int le) const {
    return waitingFor(le) && current_->kind == Kind::Write;
}

// Sent exactly once: the request is used by the first frame that goes out,
// answered or not.
void TransferHandshake::frameSent(int le) {
    if (waitingFor(le)) {
        current_->sent = true;
        channels_.TransferState = kTransferNone;
    }
}

void TransferHandshake::writeRefused(int le) {
    if (writeDue(le)) {
        channels_.TransferState = kTransferNone;
        channels_.TransferDone = 1;
        finish(Outcome::Dropped);
    }
}

// A confirmation with another text (a read of another engine answered late,
// a table the FADEC sent unasked) does not end the transfer going on.
void TransferHandshake::confirmationClosed() {
    // TransferDone is set even when the close does not end the current transfer.
    channels_.TransferDone = 1;
    if (!current_ || !current_->sent) {
        return;
    }
    const std::string expected =
        current_->kind == Kind::Read ? readConfirmation(current_->le) : kWriteConfirmation;
    if (channels_.TransferMessage == expected) {
        finish(Outcome::Done);
    }
}

void TransferHandshake::nothingToRead(int le) {
    channels_.SelectedLe = static_cast<Byte>(le + 1);
    channels_.TransferDone = 1;
}

void TransferHandshake::begin(Transfer transfer) {
    channels_.TransferDone = 0;
    channels_.SelectedLe = static_cast<Byte>(transfer.le + 1);
    channels_.TransferState = transfer.kind == Kind::Read ? kTransferRead : kTransferWrite;
    current_ = std::move(transfer);
    limit_.start();
}

void TransferHandshake::noAnswer() {
    limit_.stop();
    if (!current_) {
        return;
    }
    // A request still waiting for a frame must not go out later on behalf of
    // someone who has given up.
    if (!current_->sent) {
        channels_.TransferState = kTransferNone;
    }
    channels_.TransferDone = 1;
    finish(Outcome::NoAnswer);
}

void TransferHandshake::finish(Outcome outcome) {
    limit_.stop();
    // current_ is cleared before done runs. A request made from inside done therefore begins at
    // once, and beginNext then finds current_ set and leaves the line alone.
    Transfer finished = std::move(*current_);
    current_.reset();
    if (finished.done) {
        finished.done(outcome);
    }
    beginNext();
}

void TransferHandshake::beginNext() {
    // The loop keeps going because each transfer it drops frees the slot for the next one in line.
    while (!current_ && !waiting_.empty()) {
        Transfer next = std::move(waiting_.front());
        waiting_.pop_front();
        if (next.stillWanted && !next.stillWanted()) {
            if (next.done) {
                next.done(Outcome::Dropped);
            }
            continue;
        }
        begin(std::move(next));
    }
}

}  // namespace lec
