/*
 * Tests how a failure to open a serial port becomes one line of text and how repeats are kept
 * quiet. An OpenFailure holds the COM number, the path tried, the device that path leads to or
 * empty, a reason, and a detail whose use depends on the reason. openFailureLine builds the text;
 * OpenFailureNotes decides whether a failure is news and forgets on a successful opening.
 */
#include "platform/serial_open_failure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lec {
namespace {

using R = OpenFailureReason;

// The target follows "->" only when not empty; for PermissionDenied the detail names the group to
// join, dialout when empty; for Other it is the system's message, "cannot be opened" when empty.
TEST(OpenFailureLine, NamesThePortTheDeviceAndWhatToDo) {
    struct Case {
        OpenFailure failure;
        std::string line;
    };
    const std::vector<Case> cases = {
        {{3, "/dev/ttyS2", "", R::NoSuchDevice, ""},
         "COM3: cannot open /dev/ttyS2: no such device"},
        {{2, "/lec/dev/COM2", "/dev/serial/by-id/usb-FTDI_A-if00-port0", R::NoSuchDevice, ""},
         "COM2: cannot open /lec/dev/COM2 -> /dev/serial/by-id/usb-FTDI_A-if00-port0: "
         "no such device"},
        {{1, "/lec/dev/COM1", "/dev/ttyUSB0", R::PermissionDenied, "dialout"},
         "COM1: cannot open /lec/dev/COM1 -> /dev/ttyUSB0: permission denied (add the user to "
         "the dialout group: sudo adduser $USER dialout, then log in again)"},
        // The device's own group when it has one that may use it; dialout otherwise.
        {{1, "/dev/ttyACM0", "", R::PermissionDenied, "uucp"},
         "COM1: cannot open /dev/ttyACM0: permission denied (add the user to the uucp group: "
         "sudo adduser $USER uucp, then log in again)"},
        {{1, "/dev/ttyACM0", "", R::PermissionDenied, ""},
         "COM1: cannot open /dev/ttyACM0: permission denied (add the user to the dialout group: "
         "sudo adduser $USER dialout, then log in again)"},
        {{14, "/dev/ttyS13", "", R::Busy, ""},
         "COM14: cannot open /dev/ttyS13: busy (another program, or another COM number of this "
         "one, has it open)"},
        {{4, "/dev/ttyS3", "", R::Other, "Input/output error"},
         "COM4: cannot open /dev/ttyS3: Input/output error"},
        {{4, "/dev/ttyS3", "", R::Other, ""}, "COM4: cannot open /dev/ttyS3: cannot be opened"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(openFailureLine(c.failure), c.line);
    }
}

// failed returns false when the same failure is noted again straight after itself, true when
// reason or device differ, and after opened the same failure counts as new again.
TEST(OpenFailureNotes, TellsEachNewFailureOnceAndForgetsOnOpening) {
    const OpenFailure missing{3, "/dev/ttyS2", "", R::NoSuchDevice, ""};
    const OpenFailure denied{3, "/dev/ttyS2", "", R::PermissionDenied, "dialout"};
    const OpenFailure elsewhere{3, "/lec/dev/COM3", "/dev/ttyUSB1", R::NoSuchDevice, ""};
    OpenFailureNotes notes;
    // The port test's reopenings of a port that stays missing.
    EXPECT_TRUE(notes.failed(missing));
    // Repeats of an equal failure are not news, however often they come.
    EXPECT_FALSE(notes.failed(missing));
    EXPECT_FALSE(notes.failed(missing));
    // Another reason, another device: news.
    EXPECT_TRUE(notes.failed(denied));
    EXPECT_TRUE(notes.failed(elsewhere));
    EXPECT_FALSE(notes.failed(elsewhere));
    // Opened in between (the adapter came back, then went again).
    notes.opened();
    // opened cleared what was noted, so the failure just seen is reported once more.
    EXPECT_TRUE(notes.failed(elsewhere));
}

}  // namespace
}  // namespace lec
