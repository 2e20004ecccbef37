#include "app/frame_route.h"

#include "alarms/fadec_alarms.h"
#include "core/confirmation_window.h"
#include "core/transfer_handshake.h"
#include "link/command_sender.h"
#include "link/status_decoder.h"
#include "maintenance/fadec_param_window.h"
#include "maintenance/hour_counters_window.h"
#include "operation/engine_orders.h"
#include "operation/light_power.h"
#include "operation/rest_countdown.h"
#include "records/error_codes.h"
#include "records/trend_charts.h"

namespace lec {

namespace {
// Error codes 3 to 6 are the fan errors: the engine must stop.
constexpr int kFirstFanError = 3;
constexpr int kLastFanError = 6;
}  // namespace

FrameRoute::FrameRoute(Context& context, Peers peers) : context_(context), peers_(peers) {
}

void FrameRoute::statusFrame(int le, std::string_view text) {
    const StatusFrameSeen seen = peers_.decoder.handleFrame(le, text);
    if (seen.parameters) {
        peers_.paramWindow.parameterFrame(le, *seen.parameters);
        context_.confirmation.confirm(readConfirmation(le));
    } else {
        peers_.rest.phaseSeen(le);
        if (seen.fadecStop) {
            context_.orders.adoptFadecStop(le);  // the FADEC's own stop is carried on
        }
        peers_.lightPower.litFrame(le);
        errorCode(le, seen.errorCode);
        peers_.fadecAlarms.statusFrame(le, seen.shtRead);
        peers_.charts.phaseSeen(le);
        if (seen.counters) {
            peers_.hourCounters.counterFrame(le, *seen.counters);
        }
    }
    // A running timer keeps its interval: two frames within it get one answer.
    peers_.sender.sendTimer(le).start();
}

void FrameRoute::errorCode(int le, int code) {
    if (code == 0) {
        return;
    }
    if (code >= kFirstFanError && code <= kLastFanError) {
        context_.orders.adoptFadecStop(le);
    }
    context_.errorCodes.EcrireCodeErreur(code, le);
}

}  // namespace lec
