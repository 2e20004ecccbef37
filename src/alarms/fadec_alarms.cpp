#include "alarms/fadec_alarms.h"

#include <string>

#include "alarms/alarm_report.h"
#include "core/activity_log.h"
#include "core/protocol.h"
#include "core/settings_store.h"
#include "core/warning_box.h"

namespace lec {

FadecAlarms::FadecAlarms(Context& context) : context_(context), channels_(context.channels) {
}

void FadecAlarms::statusFrame(int le, bool shtRead) {
    if (shtRead) {
        sht(le);
    }
    lfc(le);
}

void FadecAlarms::sht(int le) {
    auto& channel = channels_.le[at(le)];
    const auto& settings = context_.settings.settings();
    if (channel.LePhase != kPhaseLit || channels_.ShtAlarmReporting == 0 ||
        channel.FadecShtLatch != 0 || settings.ShtSupervisedLe != le) {
        return;
    }
    channel.ShtForAlarm = channel.LeSht == kNoSensor ? 0 : channel.LeSht;
    if (settings.LeActivated[at(le)] == 0) {
        return;
    }
    // Until the engine is started or its table read, LeMaxSht is not its
    // FADEC's limit: judged against it, any warm holder would stop every
    // engine (a program restarted under a lit engine would).
    if (channel.LeMaxShtKnown == 0) {
        shtLimitUnknown(le);
        return;
    }
    if (channel.ShtForAlarm > channel.LeMaxSht) {
        context_.alarms.raise({leText(le) + "  Alarm SHT (FADEC) ", &alarm_menu::kSht,
                               leText(le) + " SHT (FADEC and PC)"},
                              channel.FadecShtLatch);
    }
}

// Said once an engine and run, in the warning box and the activity log.
void FadecAlarms::shtLimitUnknown(int le) {
    if (shtLimitUnknownSaid_[at(le)]) {
        return;
    }
    shtLimitUnknownSaid_[at(le)] = true;
    context_.activityLog.WriteHisto(
        0, leText(le) + "  SHT limit unknown until it is started or its parameters are read");
    context_.warningBox.show("SHT limit unknown", leText(le) + " SHT (FADEC) not judged",
                             "until started or read");
}

void FadecAlarms::lfc(int le) {
    auto& channel = channels_.le[at(le)];
    if (channel.LePhase != kPhaseLit || channels_.LfcAlarmReporting == 0 ||
        channels_.LfcOutOfRange != 1 || context_.settings.settings().LeActivated[at(le)] == 0 ||
        channel.LfcLatch != 0) {
        return;
    }
    context_.alarms.raise({leText(le) + "  Alarm LFC ", &alarm_menu::kLfc, leText(le) + " LFC"},
                          channel.LfcLatch);
}

}  // namespace lec
