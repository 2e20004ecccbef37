#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "alarms/alarm_menu.h"
#include "alarms/alarm_window.h"
#include "alarms/sht_alarm_files.h"
#include "core/context.h"
#include "forms/form.h"
#include "platform/surface.h"

namespace lec {

// The SHT alarm window `SHTPC`: one input of one watched engine (the sample holder temperature or a
// channel AD1-0..3) against a reference level, supervised every 100 ms from its loading, shown or
// not.
class ShtAlarmWindow final : public AlarmWindow {
public:
    static constexpr int kTickMs = 100;
    static constexpr int kBlinkMs = 500;
    // ShtInput: 0..3 a channel AD1-n, then these.
    static constexpr Byte kInputSht = 4;
    static constexpr Byte kInputNone = 5;

    static constexpr Colour kDarkBlue = Colour::rgb(0, 0, 128);
    static constexpr Colour kCyan = Colour::rgb(0, 255, 255);
    static constexpr Colour kGreen = Colour::rgb(0, 128, 0);
    static constexpr Colour kRed = Colour::rgb(255, 0, 0);

    explicit ShtAlarmWindow(Context& context);
    ~ShtAlarmWindow() override;
    ShtAlarmWindow(const ShtAlarmWindow&) = delete;
    ShtAlarmWindow& operator=(const ShtAlarmWindow&) = delete;

    // The alarm window's face (alarm_window.h); opening also reads the level
    // file again.
    void load() override;
    bool loaded() const override { return form_.loaded; }
    void open() override;
    void hide() override { form_.hide(); }
    void reportingChanged() override;
    forms::Form& form() override { return form_; }
    const char* menuEntry() const override { return "mnuSHTFenetre"; }
    const alarm_menu::AlarmEntry& reportingEntry() const override { return alarm_menu::kSht; }
    Byte& reportingFlag() override { return channels_.ShtAlarmReporting; }
    std::span<const std::string_view> settingsFiles() const override { return kSettingsFiles; }

    // One supervision tick, as its timer runs it every 100 ms.
    void tick() override;

private:
    static constexpr std::string_view kSettingsFiles[] = {sht_alarm_files::kLevelFile,
                                                          sht_alarm_files::kStatusFile};

    // The controls the tick touches, found once.
    struct Controls {
        std::array<forms::Control*, sht_alarm_files::kLeEntries> le{};
        std::array<forms::Control*, sht_alarm_files::kChannels> channel{};
        forms::Control* sht = nullptr;
        forms::Control* unselect = nullptr;
        forms::Control* level = nullptr;  // VScroll1(0)
        forms::Control* levelText = nullptr;
        forms::Control* valueText = nullptr;
        forms::Control* inputName = nullptr;
        forms::Control* bar = nullptr;
        forms::Control* limitBox = nullptr;
        forms::Control* alarm = nullptr;            // Picture5
        forms::Control* blink = nullptr;            // Label7
        forms::Control* resetLabel = nullptr;       // Label1, "Alarm  (Reset)"
        std::array<forms::Control*, 2> headings{};  // "Source", "Reference level"
    };
    // What the pictures last showed: they are drawn again only when it changes.
    struct Drawn {
        Byte input = 0;
        int level = 0;
        Byte value = 0;
        bool limitKnown = false;
        Byte limit = 0;
        friend bool operator==(const Drawn&, const Drawn&) = default;
    };

    // The controls as designed (sht_alarm_window_layout.cpp), then what each
    // one does.
    void build();
    void buildMenu();
    void findControls();
    void wireControls();
    void drawAlarmPicture();

    void onLoad();
    std::string path(std::string_view fileName) const;
    void readLevel();
    void readStatus();
    void applyChecks(const sht_alarm_files::Checks& checks);
    sht_alarm_files::Checks checks() const;
    void unreadable(bool& said, const std::string& message);

    void chooseLe(int le);
    void chooseInput(forms::Control& entry, std::optional<Byte> input);
    void resetAlarm();
    void quit();
    void showLevel();

    // The tick and its steps.
    void followLeEntries();
    void takeInput();
    void takeRange();
    int top() const;
    void showTexts();
    bool limitShown() const;
    void placeLimitBox();
    void draw();
    void supervise();
    void raiseAlarm();

    bool shtInput() const { return channels_.ShtInput == kInputSht; }
    bool unselected() const { return unselect().checked != 0; }
    forms::Control& unselect() const { return *c_.unselect; }
    int level() const { return c_.level->value; }
    const LeChannel& watched() const { return channels_.le[at(channels_.ShtWatchedLe)]; }

    Context& context_;
    Channels& channels_;
    forms::Form& form_;
    std::unique_ptr<Surface> scale_;
    std::unique_ptr<Surface> bar_;
    std::unique_ptr<Surface> limit_;
    std::unique_ptr<Surface> alarmPicture_;
    Timer& supervision_;  // Timer1: the supervision tick, every 100 ms
    Timer& blinkText_;    // Timer2: the blinking line's text half
    Timer& blinkBlanks_;  // Timer3: the blinking line's blank half
    Controls c_;

    std::optional<Drawn> drawn_;
    bool levelUnreadableSaid_ = false;
    bool statusUnreadableSaid_ = false;
};

}  // namespace lec
