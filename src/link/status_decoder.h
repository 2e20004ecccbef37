#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/context.h"
#include "core/frame_codec.h"
#include "core/le_table.h"
#include "forms/form.h"
#include "link/status_fields.h"

namespace lec {

// The three hour counters of a counter frame, as the FADEC sent them: for
// each of S-Lamp, H-Lamp and magnetron the minutes byte, then the low and
// high bytes of the number of four-hour blocks (slots 13 to 21).
struct HourCounterBytes {
    std::array<std::int16_t, 9> bytes{};
};

// What a status frame brought besides what the decoder stored: the things
// other pieces react to.
struct StatusFrameSeen {
    // A parameter frame (bank 2): field k, or nullopt when it did not
    // convert. Nothing below applies to it.
    std::optional<StatusFieldResults> parameters;
    // The FADEC asks for a stop (slot 2) while out of phase 0.
    bool fadecStop = false;
    // The error code stored from this frame; 0 when none was.
    int errorCode = 0;
    // The SHT field was stored from this frame.
    bool shtRead = false;
    // A counter frame's three counters.
    std::optional<HourCounterBytes> counters;
};

// The decoding side of the receive handlers MSComm1_OnComm .. MSComm6_OnComm:
// each status frame goes into the engine's row of the exchange record, its
// derived values and its row of the LE table. A field that does not convert
// leaves its slot and what derives from it as they were; the rest of the
// frame still counts. Whoever reacts to the frame does so from what
// handleFrame returns.
class StatusDecoder {
public:
    explicit StatusDecoder(Context& context);

    // The frame's characters as read from LE index `le`'s port.
    StatusFrameSeen handleFrame(int le, std::string_view text);

private:
    void storeFields(int le, const StatusFieldResults& fields);
    void normalFrame(int le, const StatusFieldResults& fields, StatusFrameSeen& seen);
    void parameterFrame(int le, const StatusFieldResults& fields);
    void measurements(int le, const StatusFieldResults& fields);
    HourCounterBytes hourCounters(int le) const;

    forms::Control& cell(LeColumn column, int le) { return table_.cell(column, le); }
    std::int16_t slot(int le, int k) const;
    // The measurement cell: raw, or scaled by coefficient `coefficient`.
    void showMeasurement(int le, LeColumn column, Byte raw, int coefficient, bool noSensorZero);
    void setScaledText(int le, std::string LeChannel::*text, Byte raw, int coefficient);
    double factor(int le, int coefficient) const;

    LeTable& table_;
    Channels& channels_;
    SettingsStore& settings_;
};

}  // namespace lec
