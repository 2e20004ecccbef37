#pragma once

#include <optional>
#include <string>

namespace lec {

// Why a serial port could not be opened, as a user can act on it.
enum class OpenFailureReason {
    NoSuchDevice,      // nothing there, or a COMn link that leads nowhere
    PermissionDenied,  // the user may not use the device
    Busy,              // another program (or another port of this one) holds it
    Other,             // anything else: the system's own words say what
};

struct OpenFailure {
    int portNumber = 0;
    std::string device;  // what port n opens: the COMn link or /dev/ttyS<n-1>
    std::string target;  // where that link leads; empty for a device opened directly
    OpenFailureReason reason = OpenFailureReason::Other;
    // PermissionDenied: the group that owns the device (empty when unknown);
    // Other: the system's description of the error.
    std::string detail;
    friend bool operator==(const OpenFailure&, const OpenFailure&) = default;
};

// One line for standard error, without a line end:
// "COM3: cannot open /dev/ttyUSB0: permission denied (add the user to the
// dialout group: sudo adduser $USER dialout, then log in again)".
std::string openFailureLine(const OpenFailure& failure);

// Tells each failure of one port once. The port test reopens its ports every
// few seconds: the same failure again says nothing, a different one (another
// reason, another device) is told, and once the port opens the next failure
// is news again.
class OpenFailureNotes {
public:
    // True when `failure` is to be told.
    bool failed(const OpenFailure& failure);
    void opened() { last_.reset(); }

private:
    std::optional<OpenFailure> last_;
};

}  // namespace lec
