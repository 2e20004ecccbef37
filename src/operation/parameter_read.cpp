/*
 * Wraps the shared transfer handshake for FADEC parameter reads. request queues a Read transfer
 * for one engine and maps the handshake's outcome onto ParameterRead::Outcome before it calls the
 * caller's done. A missing answer is logged and shown as a warning, and the wording says whether a
 * start was abandoned.
 */
#include "operation/parameter_read.h"

#include <string>
#include <utility>

#include "core/activity_log.h"

namespace lec {

ParameterRead::ParameterRead(Context& context) : context_(context), transfers_(context.transfers) {
}

TransferHandshake::Id ParameterRead::request(int le, Done done, std::function<bool()> stillWanted,
                                             Purpose purpose) {
    using Handshake = TransferHandshake;
    return transfers_.request(
        le, Handshake::Kind::Read,
        [this, le, purpose, done = std::move(done)](Handshake::Outcome outcome) {
            Outcome read = Outcome::Read;
            switch (outcome) {
                case Handshake::Outcome::Done:
                    break;
                case Handshake::Outcome::NoAnswer:
                    tellNoAnswer(le, purpose);
                    read = Outcome::NoAnswer;
                    break;
                case Handshake::Outcome::Dropped:
                    read = Outcome::Dropped;
                    break;
            }
            // done may be empty. The outcome is then only acted on for NoAnswer, through the
            // warning.
            if (done) {
                done(read);
            }
        },
        std::move(stillWanted));
}

void ParameterRead::tellNoAnswer(int le, Purpose purpose) {
    const std::string message =
        leText(le) + (purpose == Purpose::Start
                          ? "  No answer to the settings read: start abandoned"
                          : "  No answer to the settings read");
    context_.activityLog.WriteHisto(0, message);
    context_.platform.dialogs.message(" Warning!", message, BoxIcon::Warning);
}

}  // namespace lec
