#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/channels.h"
#include "core/context.h"
#include "forms/form.h"
#include "platform/platform.h"

namespace lec {

class PortWindow;

// What the ports tell the link that owns them (`FadecLink`).
class PortListener {
public:
    // The characters read on a receive event of LE index `le`'s open port
    // (held in LeRxText meanwhile).
    virtual void frameRead(int le, std::string_view text) = 0;
    // LE index `le`'s port has been closed here or its device went away.
    virtual void portClosed(int le) = 0;
    // START (RS232) has started the link.
    virtual void linkStarted() = 0;

protected:
    ~PortListener() = default;
};

// The six serial ports of the light engines: the port table and its window
// ConfigurationRS232, ActivationCOM, Connect/Disconnect and START/STOP
// (RS232), the port test that reopens ports whose FADEC does not
// synchronise, and Timer46, which lets the FADEC menu commands be used while
// a port is open.
class SerialLink {
public:
    SerialLink(Context& context, PortListener& listener);
    ~SerialLink();

    // Applies the port table to the six ports and starts the port test.
    void ActivationCOM();
    SerialPort& port(int le) { return *ports_[at(le)]; }
    PortWindow& portWindow() { return *portWindow_; }

private:
    SerialLink(Context& context, PortListener& listener, forms::Form& log, Platform& platform,
               Channels& channels);
    void portEvent(int le, int event);
    // Reads what LE `le`'s port holds and hands it on.
    void readFrame(int le);
    // Closes LE `le`'s port (if open) and marks it closed.
    void closePort(int le);
    void markClosed(int le);

    void connectClicked();
    void startStopClicked();
    void startLink();
    void stopLink();
    void enableFadecMenus();

    void testPorts();
    void reactivatePorts();
    void retestPorts();
    void clearTestList();

    // The pause watch of the frames' cut (see serial_link.cpp).
    void watchOpening(int le);
    void charactersArrived(int le);
    void watchAfterRead(int le);
    void look(int le, int waiting, std::int64_t due);
    void settle(int le);
    void armLook();
    void lookAtPauses();

    forms::Form& log_;
    Platform& platform_;
    Channels& channels_;
    std::array<std::unique_ptr<SerialPort>, kLeCount> ports_;
    std::unique_ptr<PortWindow> portWindow_;
    Timer& fadecMenusTick_;  // Timer46: enables the FADEC menus while a port is open, 50 ms
    Timer& portTest_;        // Timer57: the port test, 2 s after an activation
    Timer& reopenDelay_;     // Timer58: reopens the ports the test closed, 1 s later
    Timer& retestDelay_;     // Timer59: starts the port test again 1 s after that
    Timer& testListClear_;   // Timer60: empties the port test's list 5 s after a test
    PortListener& listener_;
    // Each port's watch: since when it has held whole frames only (empty as
    // a rule), or else when to look at it again and how many characters were
    // waiting when last seen.
    struct Watch {
        std::int64_t settled = 0;
        bool looking = false;
        int waiting = 0;
        std::int64_t due = 0;
    };
    std::array<Watch, kLeCount> watches_{};
    Timer* alignTimer_ = nullptr;  // a one-shot at the earliest look due
};

}  // namespace lec
