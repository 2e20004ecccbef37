#pragma once

#include <array>
#include <memory>

#include "alarms/alarm_menu.h"
#include "alarms/alarm_window.h"
#include "alarms/qth_alarm_files.h"
#include "core/context.h"
#include "forms/form.h"
#include "platform/surface.h"

namespace lec {

// The QTH alarm window `Halogen` ("  QTH Alarm Control"): the light of the QTH lamps of one watched
// engine on up to four channels AD1-0..3 against a threshold, supervised every 100 ms from its
// loading, shown or not.
//
// A failure is a ticked channel that reads below the threshold while the
// watched engine is lit with its lamps commanded on. Once that state has
// lasted 3 s (`QthArmed`) a failure switches the alarm relay of every engine
// on and, while "QTH-Lamps" is checked, is reported once per channel, which
// stops every engine. The relays go off only by "Reset Alarm" or when the
// watched engine rests (phase 6): the end of this window's failure does not
// release a relay that another alarm may hold.
class QthAlarmWindow final : public AlarmWindow {
public:
    static constexpr int kTickMs = 100;
    static constexpr int kArmingMs = 3000;
    static constexpr int kBlinkMs = 500;
    static constexpr int kChannels = qth_alarm_files::kChannels;

    static constexpr Colour kBar = Colour::rgb(0, 128, 0);
    static constexpr Colour kThresholdLine = Colour::rgb(0, 0, 128);
    static constexpr Colour kBarBack = colours::kWhite;
    static constexpr Colour kBlinkRed = Colour::rgb(255, 0, 0);

    static constexpr const char* kBlinkText = "QTH-Lamp Activated";
    static constexpr const char* kBlinkBlank = "                  ";  // 18 blanks

    explicit QthAlarmWindow(Context& context);
    ~QthAlarmWindow() override;
    QthAlarmWindow(const QthAlarmWindow&) = delete;
    QthAlarmWindow& operator=(const QthAlarmWindow&) = delete;

    // The alarm window's face (alarm_window.h).
    void load() override;
    bool loaded() const override { return form_.loaded; }
    void open() override;
    void hide() override { form_.hide(); }
    void reportingChanged() override;
    forms::Form& form() override { return form_; }
    const char* menuEntry() const override { return "mnuHalogen"; }
    const alarm_menu::AlarmEntry& reportingEntry() const override { return alarm_menu::kQthLamps; }
    Byte& reportingFlag() override { return channels_.QthAlarmReporting; }
    std::span<const std::string_view> settingsFiles() const override { return kSettingsFiles; }

    // One supervision tick, as its timer runs it every 100 ms.
    void tick() override;

private:
    static constexpr std::string_view kSettingsFiles[] = {qth_alarm_files::kStatusFile,
                                                          qth_alarm_files::kThresholdFile};

    using Readings = std::array<Byte, kChannels>;

    // The controls as designed (qth_alarm_window_layout.cpp), then what each
    // one does.
    void build();
    void buildMenu();
    void drawAlarmPicture();
    void wireControls();

    void onLoad();
    void followEntries();
    void showCaption();
    void showReadings(const Readings& readings);
    void draw(const Readings& readings);
    bool supervise(const Readings& readings);
    void report(int channel);
    void arm();
    void restRule();

    void chooseLe(int le);
    void resetAlarm();
    void quit();
    void showThreshold();
    void readThreshold();
    void readSelections();
    void writeSettings();

    LeChannel& watched() { return channels_.le[at(channels_.QthWatchedLe)]; }
    bool lampsOnAndLit();
    Readings readings();
    int threshold() const { return scroll_->value; }

    Context& context_;
    forms::Form& form_;
    Channels& channels_;

    std::unique_ptr<Surface> canvas_;
    std::array<std::unique_ptr<Surface>, kChannels> barSurfaces_;
    std::unique_ptr<Surface> alarmPicture_;

    Timer& supervision_;  // Timer3: the supervision tick, every 100 ms
    Timer& armingDelay_;  // Timer2: arms the alarm 3 s after the lamps are on and lit
    Timer& blinkText_;    // Timer4: the blinking line's text half
    Timer& blinkBlanks_;  // Timer5: the blinking line's blank half

    // The controls the tick touches, found once.
    std::array<forms::Control*, kLeCount> leEntries_{};
    std::array<forms::Control*, kChannels> checks_{};
    std::array<forms::Control*, kChannels> bars_{};
    std::array<forms::Control*, kChannels> values_{};
    forms::Control* scroll_ = nullptr;
    forms::Control* picture5_ = nullptr;
    forms::Control* label2_ = nullptr;

    // What the labels and the surfaces show, so that a tick changes only what
    // moved; the surfaces are drawn only while the window is shown.
    struct Drawn {
        int threshold = -1;
        Readings readings{};
        friend bool operator==(const Drawn&, const Drawn&) = default;
    };
    Drawn drawn_;
    std::array<int, kChannels> shownValues_{-1, -1, -1, -1};
    int shownQth_ = -1;

    // A settings file that could not be read is said once a run.
    bool thresholdDamageSaid_ = false;
    bool statusDamageSaid_ = false;
    bool dialogueFailureSaid_ = false;
};

}  // namespace lec
