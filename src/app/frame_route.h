#pragma once

#include <string_view>

#include "core/context.h"
#include "link/fadec_link.h"

namespace lec {

class CommandSender;
class FadecAlarms;
class FadecParamWindow;
class HourCountersWindow;
class LightPower;
class RestCountdown;
class StatusDecoder;
class TrendCharts;

// The way of each status frame through the program: decoded and stored by
// the link, then handed to every piece that reacts to it, in a fixed order,
// and answered by the send timer.
class FrameRoute : public FrameListener {
public:
    struct Peers {
        StatusDecoder& decoder;
        RestCountdown& rest;
        LightPower& lightPower;
        FadecAlarms& fadecAlarms;
        TrendCharts& charts;
        FadecParamWindow& paramWindow;
        HourCountersWindow& hourCounters;
        CommandSender& sender;
    };

    FrameRoute(Context& context, Peers peers);

    // The characters read from LE index `le`'s port.
    void statusFrame(int le, std::string_view text) override;

private:
    void errorCode(int le, int code);

    Context& context_;
    Peers peers_;
};

}  // namespace lec
