/*
 * Builds the line that tells a user why a serial port stayed closed, and tells each failure only
 * once. openFailureLine joins port, device and link target, and reasonText adds the remedy;
 * OpenFailureNotes keeps the last failure told until opened() clears it.
 */
#include "platform/serial_open_failure.h"

namespace lec {

namespace {

// The group serial adapters belong to on Debian when the device's own group
// cannot be named.
constexpr const char* kSerialGroup = "dialout";

std::string reasonText(const OpenFailure& failure) {
    switch (failure.reason) {
        case OpenFailureReason::NoSuchDevice:
            return "no such device";
        case OpenFailureReason::PermissionDenied: {
            // An unknown group falls back to kSerialGroup, so the advice always names a group to
            // join.
            const std::string group = failure.detail.empty() ? kSerialGroup : failure.detail;
            return "permission denied (add the user to the " + group +
                   " group: sudo adduser $USER " + group + ", then log in again)";
        }
        case OpenFailureReason::Busy:
            return "busy (another program, or another COM number of this one, has it open)";
        case OpenFailureReason::Other:
            break;
    }
    return failure.detail.empty() ? std::string("cannot be opened") : failure.detail;
}

}  // namespace

std::string openFailureLine(const OpenFailure& failure) {
    std::string line =
        "COM" + std::to_string(failure.portNumber) + ": cannot open " + failure.device;
    if (!failure.target.empty()) {
        line += " -> " + failure.target;
    }
    return line + ": " + reasonText(failure);
}

bool OpenFailureNotes::failed(const OpenFailure& failure) {
    // Equal means every field matches (the defaulted ==), so another reason, device or detail is
    // told again.
    if (last_ && *last_ == failure) {
        return false;
    }
    last_ = failure;
    return true;
}

}  // namespace lec
