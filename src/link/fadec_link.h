#pragma once

#include <memory>
#include <string_view>

#include "core/context.h"
#include "link/command_sender.h"
#include "link/serial_link.h"

namespace lec {

class StatusDecoder;
class LinkSupervision;

// Hears each status frame read from a FADEC's port (the frame route).
class FrameListener {
public:
    // The characters read from LE index `le`'s port.
    virtual void statusFrame(int le, std::string_view text) = 0;

protected:
    ~FrameListener() = default;
};

// Hears that START (RS232) has started the link (the per-LE power panel).
class LinkStartListener {
public:
    virtual void linkStarted() = 0;

protected:
    ~LinkStartListener() = default;
};

// The exchange with the six FADECs: the ports and their window
// (`SerialLink`), the status-frame decoder, the command-frame sender and the
// link supervision, joined here. A frame read goes to the frame listener,
// which decodes it through `decoder()` and answers it through `sender()`; a
// closed port stops its sender; Quit closes every port.
class FadecLink : private PortListener {
public:
    // The pieces that hear from the link, built after it.
    struct Listeners {
        FrameListener& frames;
        ParameterWriter& parameters;
        LinkStartListener& started;
    };

    explicit FadecLink(Context& context);
    ~FadecLink();
    FadecLink(const FadecLink&) = delete;
    FadecLink& operator=(const FadecLink&) = delete;

    // Until this is called frames read are dropped, a parameter write waits
    // and a start of the link is told to no one.
    void connect(Listeners listeners);

    SerialLink& ports() { return *ports_; }
    CommandSender& sender() { return *sender_; }
    StatusDecoder& decoder() { return *decoder_; }
    LinkSupervision& supervision() { return *supervision_; }

    // Every port closed (Quit: nothing is read or answered after it).
    void closePorts();

private:
    void frameRead(int le, std::string_view text) override;
    void portClosed(int le) override;
    void linkStarted() override;

    std::unique_ptr<SerialLink> ports_;
    std::unique_ptr<CommandSender> sender_;
    std::unique_ptr<StatusDecoder> decoder_;
    std::unique_ptr<LinkSupervision> supervision_;
    FrameListener* frames_ = nullptr;
    LinkStartListener* started_ = nullptr;
};

}  // namespace lec
