// The simulated FADEC's lamp phases: the start-up programme ticking through
// phases 1 to 4 to the lit phase 5, the stop and rest in phase 6, what that
// drives in the plant (motor, fans, magnetron, lamp) and the hour counting.
#include "simulator/fadec_model.h"

#include <algorithm>

#include "core/fadec_param_table.h"
#include "core/protocol.h"

namespace lec::sim {

namespace {

namespace sp = start_program;

}  // namespace

// Each tick moves the phases on first, so the plant runs one tick (kTickMs in seconds) under the
// new phase's drive, and then the tick's milliseconds go on every counter that is on.
void FadecModel::tick() {
    advanceProgramme();
    plant_.advance(drive(), sp::kTickMs / 1000.0);
    countHours(sp::kTickMs);
}

void FadecModel::advanceProgramme() {
    if (phase_ >= 1 && phase_ <= 4) {
        // The step changes only on the tick that brings ticksLeft_ to zero.
        if (--ticksLeft_ > 0) {
            return;
        }
        // At the mat-check step a mat at or above the limit sends the programme back to the
        // fan-start step instead of on.
        const bool tooHot = step_ == sp::kMatCheckStep && plant_.matC() >= sp::kMaxStartMatC;
        step_ = tooHot ? sp::kFanStartStep : step_ + 1;
        phase_ = sp::phaseOfStep(step_, timings_);
        ticksLeft_ = sp::stepTicks(step_, timings_);
        // On reaching phase 5 the table's start power is the set-point until the PC sends one.
        if (phase_ == kPhaseLit) {
            powerSet_ = parameters_[fadec_param::kRowPhase5StartPower];
        }
    } else if (phase_ == kPhaseRest && --restTicksLeft_ <= 0) {
        phase_ = kPhaseOff;
        step_ = 0;
    }
}

void FadecModel::beginStart() {
    // The timings are read from the table at each start, so a parameter write during a run takes
    // effect at the next start.
    timings_ = {parameters_[fadec_param::kRowZ1], parameters_[fadec_param::kRowZ2],
                parameters_[fadec_param::kRowZ3]};
    phase_ = 1;
    step_ = sp::kStartStep;
    ticksLeft_ = sp::stepTicks(step_, timings_);
    testMode_ = 0;
    frozen_ = false;
}

void FadecModel::beginStop() {
    phase_ = kPhaseRest;
    step_ = 0;
    // Integer division gives 0 for a rest shorter than a tick; the max keeps at least one rest
    // tick.
    restTicksLeft_ = std::max(1, config_.restMs / sp::kTickMs);
    frozen_ = false;
    // The plant gets the phase-6 drive at once, with no time passing, rather than at the next
    // tick.
    plant_.advance(drive(), 0.0);
}

bool FadecModel::magnetronOn() const {
    return (phase_ == 2 && step_ >= sp::kMagnetronOnStep) || (phase_ >= 3 && phase_ <= kPhaseLit);
}

PlantDrive FadecModel::drive() const {
    const bool running = phase_ >= 2 && phase_ <= kPhaseLit;
    PlantDrive d;
    d.motor = testMode_ == 1 || testMode_ == 2 || running ||
              (phase_ == 1 && step_ >= sp::kMotorStartStep);
    d.fans = testMode_ == 1 || testMode_ == 3 || running || phase_ == kPhaseRest ||
             (phase_ == 1 && step_ >= sp::kFanStartStep);
    d.motorCode = motorCode_;
    d.magnetronPower = powerLevel();
    if (phase_ == 3 || phase_ == 4) {
        d.lampLpc = parameters_[fadec_param::kRowLpcLevel];
    } else if (phase_ == kPhaseLit) {
        // Power maps to lamp LPC at 1.6 per unit: 100 gives 160, while 160 gives 256 and is capped
        // at 254.
        d.lampLpc = std::min(254, powerSet_ * 16 / 10);
    }
    d.qth = qthRelay_;
    return d;
}

void FadecModel::countHours(int ms) {
    // Same order as counterMs_: S-Lamp counts the lit phase, H-Lamp the QTH relay, the magnetron
    // its own on-time.
    const std::array<bool, 3> on = {phase_ == kPhaseLit, qthRelay_, magnetronOn()};
    for (std::size_t c = 0; c < counterMs_.size(); ++c) {
        if (on[c]) {
            counterMs_[c] += ms;
        }
    }
}

}  // namespace lec::sim
