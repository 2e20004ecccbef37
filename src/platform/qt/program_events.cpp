#include "platform/qt/program_events.h"

#include <utility>

namespace lec {

namespace {

ProgramEventListener* newest = nullptr;  // NOLINT(*-avoid-non-const-global-variables)

}  // namespace

ProgramEventListener::ProgramEventListener(std::function<void()> onEvent)
    : onEvent_(std::move(onEvent)), older_(newest) {
    newest = this;
}

ProgramEventListener::~ProgramEventListener() {
    // Listeners mostly go newest first; one that goes earlier leaves the chain
    // where it stands.
    for (ProgramEventListener** link = &newest; *link != nullptr; link = &(*link)->older_) {
        if (*link == this) {
            *link = older_;
            return;
        }
    }
}

void programEventHandled() {
    if (newest != nullptr && newest->onEvent_) {
        newest->onEvent_();
    }
}

}  // namespace lec
