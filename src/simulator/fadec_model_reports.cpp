// What the simulated FADEC reports: the fields of its status frames, of the
// parameter frame that answers a read request and of the counter frame that
// acknowledges a request, and the text they go out as.
#include "simulator/fadec_model.h"

#include <algorithm>

#include "core/fadec_param_table.h"
#include "core/slots.h"
#include "simulator/fadec_hour_counters.h"

namespace lec::sim {

int FadecModel::powerLevel() const {
    if (!magnetronOn()) {
        return 0;
    }
    return phase_ == kPhaseLit ? powerSet_ : parameters_[fadec_param::kRowMagnetronStartPower];
}

std::int64_t FadecModel::counterMinutes(HourCounter counter) const {
    return counterMs_[static_cast<std::size_t>(counter)] / kMsPerMinute;
}

StatusFields FadecModel::statusFields() const {
    const PlantReadings& r = plant_.readings();
    const PlantDrive d = drive();
    StatusFields f{};
    f[slot::kBankIndex] = 0;
    f[slot::kPhase] = phase_;
    f[slot::kStartStop] = order_;
    f[slot::kActivationConfirm] = (phase_ >= 1 && phase_ <= kPhaseLit) ? 1 : 0;
    f[slot::kPowerPhase5] = powerLevel();
    // The step counter is a byte register: long ignition timings wrap it, as
    // every echoed slot must stay a byte for the PC to answer at all.
    f[slot::kRampStep] = step_ & 0xFF;
    f[slot::kQthRelay] = qthRelay_ ? 1 : 0;
    f[slot::kQthIrState] = alarmRelay_ ? 2 : (qthRelay_ ? 1 : 0);
    f[slot::kAlarmRelay] = alarmRelay_ ? 1 : 0;
    f[slot::kErrorCode] = errorCode_;
    f[slot::kMatTemp] = r.mat;
    f[slot::kShtTemp] = config_.shtSensor ? r.sht : kNoSensor;
    f[slot::kLpc] = r.lpc;
    f[slot::kLfc] = r.lfc;
    f[slot::kBattery] = r.battery;
    f[slot::kVcc] = r.vcc;
    f[slot::kVis] = r.vis;
    f[slot::kIr] = r.ir;
    f[slot::kRh] = r.rh;
    f[slot::kMotorSpeedSet] = motorCode_;
    f[slot::kMotorDa] = d.motor ? motorCode_ : 0;
    f[slot::kStampVersion] = config_.version;
    f[slot::kTachoM] = r.tachoM;
    f[slot::kTachoV1] = r.tachoV1;
    f[slot::kTachoV2] = r.tachoV2;
    f[slot::kSynchro] = kSynchroReady;
    // Which of the motor and fans run, as the hardware test numbers them.
    f[slot::kFrameMode] = d.motor ? (d.fans ? 1 : 2) : (d.fans ? 3 : 0);
    return f;
}

StatusFields FadecModel::fieldsFor(FrameKind kind) const {
    if (kind == FrameKind::Parameters) {
        StatusFields f{};
        std::copy(parameters_.begin(), parameters_.end(), f.begin());
        f[slot::kBankIndex] = kParameterFrame;
        return f;
    }
    StatusFields f = statusFields();
    if (kind == FrameKind::Counters) {
        for (std::size_t c = 0; c < counterMs_.size(); ++c) {
            const std::int64_t minutes = counterMs_[c] / kMsPerMinute;
            const std::int64_t blocks = minutes / kMinutesPerBlock;
            const std::size_t first = slot::kLfc + 3 * c;
            f[first] = static_cast<int>(minutes % kMinutesPerBlock);
            f[first + 1] = static_cast<int>(blocks & 0xFF);
            f[first + 2] = static_cast<int>((blocks >> 8) & 0xFF);
        }
        f[slot::kFrameMode] = kCounterFrame;
    }
    if (unsynchronised_) {
        f[slot::kSynchro] = 0;
    }
    return f;
}

std::string FadecModel::frameText(const StatusFields& fields) const {
    std::string text = formatStatusFrame(fields);
    for (std::size_t k = 0; k < garbled_.size(); ++k) {
        if (garbled_[k]) {
            std::string field = garbled_[k]->substr(0, kStatusFieldWidth);
            field.insert(0, static_cast<std::size_t>(kStatusFieldWidth) - field.size(), ' ');
            text.replace(k * kStatusFieldWidth, kStatusFieldWidth, field);
        }
    }
    return text;
}

}  // namespace lec::sim
