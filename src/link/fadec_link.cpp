/*
 * Builds the serial ports with itself as their port listener, then the sender, decoder and
 * supervision, and registers a Quit action that closes every port. Port events are only relayed: a
 * read frame goes to the frame listener, a closed port to the sender, a link start to the start
 * listener; before connect the listeners are null and these events go nowhere.
 */
#include "link/fadec_link.h"

#include "core/quit_timers.h"
#include "link/link_supervision.h"
#include "link/status_decoder.h"

namespace lec {

FadecLink::FadecLink(Context& context)
    : ports_(std::make_unique<SerialLink>(context, static_cast<PortListener&>(*this))) {
    context.quitTimers.addAtEnd([this] { closePorts(); });
    sender_ = std::make_unique<CommandSender>(context, *ports_);
    decoder_ = std::make_unique<StatusDecoder>(context);
    supervision_ = std::make_unique<LinkSupervision>(context);
}

FadecLink::~FadecLink() = default;

void FadecLink::connect(Listeners listeners) {
    frames_ = &listeners.frames;
    started_ = &listeners.started;
    sender_->takeParametersFrom(listeners.parameters);
}

void FadecLink::closePorts() {
    for (int le = 0; le < kLeCount; ++le) {
        ports_->port(le).close();
    }
}

void FadecLink::frameRead(int le, std::string_view text) {
    if (frames_ != nullptr) {
        frames_->statusFrame(le, text);
    }
}

void FadecLink::portClosed(int le) {
    sender_->portClosed(le);
}

void FadecLink::linkStarted() {
    if (started_ != nullptr) {
        started_->linkStarted();
    }
}

}  // namespace lec
