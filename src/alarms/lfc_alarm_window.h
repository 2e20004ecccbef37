#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "alarms/alarm_menu.h"
#include "alarms/alarm_window.h"
#include "alarms/lfc_alarm_files.h"
#include "core/context.h"
#include "forms/control.h"
#include "forms/form.h"
#include "platform/surface.h"

namespace lec {

struct SoftwareSettings;

// The LFC alarm window `ControlLfcAlarm`: the LFC reading of every watched lit engine against a Min
// and a Max, evaluated every 200 ms from its loading into LfcOutOfRange, shown or not.
class LfcAlarmWindow final : public AlarmWindow {
public:
    static constexpr int kEvaluationMs = 200;
    static constexpr int kSettingsDelayMs = 50;
    static constexpr int kPictureHideMs = 2000;
    static constexpr int kColumnsMs = 300;
    static constexpr int kBlinkMs = 500;

    static constexpr Colour kLimitLine = Colour::rgb(0, 0, 128);
    static constexpr Colour kBarLit = Colour::rgb(0, 128, 0);
    static constexpr Colour kBarDark = Colour::rgb(0, 0, 128);
    static constexpr Colour kBarBack = colours::kWhite;
    static constexpr Colour kLimitsCrossed = Colour::rgb(255, 0, 0);

    explicit LfcAlarmWindow(Context& context);
    ~LfcAlarmWindow() override;
    LfcAlarmWindow(const LfcAlarmWindow&) = delete;
    LfcAlarmWindow& operator=(const LfcAlarmWindow&) = delete;

    // The alarm window's face (alarm_window.h).
    void load() override;
    bool loaded() const override { return form_.loaded; }
    void open() override;
    void hide() override { form_.hide(); }
    void reportingChanged() override;
    forms::Form& form() override { return form_; }
    const char* menuEntry() const override { return "mnuLfcControlAlarm"; }
    const alarm_menu::AlarmEntry& reportingEntry() const override { return alarm_menu::kLfc; }
    Byte& reportingFlag() override { return channels_.LfcAlarmReporting; }
    std::span<const std::string_view> settingsFiles() const override { return kSettingsFiles; }

    // One supervision tick, as its timer runs it every 200 ms.
    void tick() override;

private:
    static constexpr std::string_view kSettingsFiles[] = {lfc_alarm_files::kFileName};

    // What the canvas and the bars show; drawn again only when it changes.
    struct Picture {
        int min = 0;
        int max = 0;
        std::array<Byte, kLeCount> reading{};
        std::array<bool, kLeCount> lit{};
        friend bool operator==(const Picture&, const Picture&) = default;
    };

    // The controls as designed (lfc_alarm_window_layout.cpp), then what each
    // one does.
    void build();
    void wireControls();
    void drawAlarmPicture();

    void onLoad();
    void readSettings();
    void applySettings(const lfc_alarm_files::Settings& settings);
    void showWatchedLe();
    void draw(const Picture& picture);
    void redrawIfShown(bool force);
    bool outOfRange() const;
    void followFlag(bool out);
    void showColumns();
    void reset();
    void quit();

    int min() const { return minBar_->value; }
    int max() const { return maxBar_->value; }

    Context& context_;
    forms::Form& form_;
    Channels& channels_;
    const SoftwareSettings& settings_;

    std::unique_ptr<Surface> canvas_;
    std::array<std::unique_ptr<Surface>, kLeCount> barSurfaces_;
    std::unique_ptr<Surface> alarmPicture_;

    Timer& supervision_;    // Timer1: the supervision tick, every 200 ms
    Timer& settingsDelay_;  // Timer2: reads the settings file 50 ms after loading
    Timer& pictureHide_;    // Timer3: hides the alarm picture 2 s after loading
    Timer& columnsTick_;    // Timer4: shows the activated engines' columns every 300 ms
    Timer& blinkText_;      // Timer5: the blinking line's text half
    Timer& blinkBlanks_;    // Timer6: the blinking line's blank half

    // The controls the ticks touch, found once.
    std::array<forms::Control*, kLeCount> checks_{};
    std::array<forms::Control*, kLeCount> bars_{};
    std::array<forms::Control*, kLeCount> headings_{};
    forms::Control* minBar_ = nullptr;
    forms::Control* maxBar_ = nullptr;
    forms::Control* minValue_ = nullptr;
    forms::Control* maxValue_ = nullptr;
    forms::Control* label2_ = nullptr;
    forms::Control* label12_ = nullptr;
    forms::Control* picture5_ = nullptr;
    forms::Control* check2_ = nullptr;

    std::optional<Picture> drawn_;
    int shownWatchedLe_ = -1;  // the number Label2 shows
};

}  // namespace lec
