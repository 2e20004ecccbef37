#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "core/channels.h"
#include "core/context.h"
#include "forms/form.h"
#include "platform/platform.h"

namespace lec {

class PortWindow;

// The six serial ports of the light engines: the port table and its window
// ConfigurationRS232, ActivationCOM, Connect/Disconnect and START/STOP
// (RS232), the port test that reopens ports whose FADEC does not
// synchronise, and Timer46, which lets the FADEC menu commands be used while
// a port is open.
class SerialLink {
public:
    explicit SerialLink(Context& context);
    ~SerialLink();

    // Applies the port table to the six ports and starts the port test.
    void ActivationCOM();
    SerialPort& port(int le) { return *ports_[at(le)]; }
    PortWindow& portWindow() { return *portWindow_; }

    // Called with the LE index and the characters read on each receive event
    // of its open port (held in LeRxText meanwhile).
    void setFrameHandler(std::function<void(int le, std::string_view text)> handler) {
        onFrame_ = std::move(handler);
    }
    // Called with the LE index when its port has been closed here or its
    // device went away: the Ready cell shows "no" and the send timer stops.
    void setPortClosedHandler(std::function<void(int le)> handler) {
        onClosed_ = std::move(handler);
    }
    // Called when START (RS232) has started the link.
    void setLinkStartedHandler(std::function<void()> handler) {
        onLinkStarted_ = std::move(handler);
    }

private:
    SerialLink(Context& context, forms::Form& log, Platform& platform, Channels& channels);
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

    // A port just opened is watched until its line pauses between two frames.
    void watchOpening(int le);
    void alignOpenings();

    forms::Form& log_;
    Platform& platform_;
    Channels& channels_;
    std::array<std::unique_ptr<SerialPort>, kLeCount> ports_;
    std::unique_ptr<PortWindow> portWindow_;
    Timer& timer46_;
    Timer& timer57_;
    Timer& timer58_;
    Timer& timer59_;
    Timer& timer60_;
    std::function<void(int, std::string_view)> onFrame_;
    std::function<void(int)> onClosed_;
    std::function<void()> onLinkStarted_;
    // The ports watched after their opening: how many characters were waiting
    // at the last look, and since when (-1: not watched).
    struct Opening {
        int waiting = -1;
        std::int64_t since = 0;
        bool judged = false;  // this pause has been looked at
    };
    std::array<Opening, kLeCount> openings_{};
    Timer* alignTimer_ = nullptr;
};

}  // namespace lec
