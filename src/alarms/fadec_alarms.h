#pragma once

#include <array>

#include "core/context.h"

namespace lec {

// The alarms judged on each status frame of a lit engine, from the FADEC's
// own values: its SHT reading against its own SHT limit ("SHT (FADEC and
// PC)"), and the LFC alarm while the LFC window finds the flux out of its
// range. Both raise through the alarm report, once per latch.
class FadecAlarms {
public:
    explicit FadecAlarms(Context& context);

    // A normal frame of LE index `le` was stored; `shtRead` when it carried
    // an SHT reading.
    void statusFrame(int le, bool shtRead);

private:
    void sht(int le);
    void shtLimitUnknown(int le);
    void lfc(int le);

    Context& context_;
    Channels& channels_;
    // The FADEC-side SHT check said that it cannot judge this engine.
    std::array<bool, kLeCount> shtLimitUnknownSaid_{};
};

}  // namespace lec
