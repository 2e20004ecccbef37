// The simulated FADEC's power-on: its built-in parameter table, its timers and
// its hold on the serial line. What it sends, takes, runs and fakes lives in
// the fadec_model_*.cpp files beside this one.
#include "simulator/fadec_model.h"

#include <utility>

#include "core/fadec_param_table.h"
#include "simulator/fadec_hour_counters.h"

namespace lec::sim {

FadecParameters defaultFadecParameters() {
    FadecParameters p{};
    for (int row = 0; row < fadec_param::kRows; ++row) {
        p[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(
            fadec_param::kTable[static_cast<std::size_t>(row)].defaultValue);
    }
    return p;
}

FadecModel::FadecModel(Scheduler& scheduler, FadecPort& port, FadecConfig config)
    : scheduler_(scheduler),
      port_(port),
      config_(std::move(config)),
      self_(std::make_shared<FadecModel*>(this)),
      parameters_(config_.parameters),
      plant_(config_.seed) {
    for (std::size_t c = 0; c < counterMs_.size(); ++c) {
        counterMs_[c] = config_.counterMinutes[c] * kMsPerMinute;
    }
    frameTimer_ =
        scheduler_.createTimer(config_.name + " frames", kFrameIntervalMs, [this] { sendFrame(); });
    tickTimer_ = scheduler_.createTimer(config_.name + " programme", start_program::kTickMs,
                                        [this] { tick(); });
    splitTimer_ = scheduler_.createTimer(config_.name + " split", 1, [this] { writeRemainder(); });
    port_.setReceiver([this](std::string_view bytes) { receive(bytes); });
    frameTimer_->start();
    tickTimer_->start();
}

FadecModel::~FadecModel() {
    port_.setReceiver({});
}

}  // namespace lec::sim
