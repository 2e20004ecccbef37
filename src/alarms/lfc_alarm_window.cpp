#include "alarms/lfc_alarm_window.h"

#include <algorithm>
#include <string>

#include "alarms/lfc_alarm_files.h"
#include "alarms/lfc_alarm_window_layout.h"
#include "core/activity_log.h"
#include "core/protocol.h"
#include "core/quit_timers.h"
#include "core/save_report.h"
#include "core/settings_store.h"
#include "core/software_settings.h"
#include "forms/user_actions.h"
#include "platform/text_file.h"

namespace lec {

using namespace lfc_alarm_layout;

namespace {

constexpr const char* kActivated = "LFC Activated";
constexpr int kBlinkBlanks = 13;  // the other half of the blinking
constexpr int kOffBlanks = 18;    // reporting switched off
constexpr int kDotSpacing = 3;    // pixels between the dots of a limit line

constexpr int pixels(int twips) {
    return twips / kTwipsPerPixel;
}

std::unique_ptr<Surface> surfaceFor(Context& context, int widthTwips, int heightTwips,
                                    Colour back) {
    return context.platform.surfaces.createSurface(pixels(widthTwips), pixels(heightTwips),
                                                   resolveColour(back));
}

}  // namespace

LfcAlarmWindow::LfcAlarmWindow(Context& context)
    : context_(context),
      form_(context.forms.create("ControlLfcAlarm")),
      channels_(context.channels),
      settings_(context.settings.settings()),
      canvas_(surfaceFor(context, kCanvasWidth, kCanvasHeight, colours::kPaleBlue)),
      alarmPicture_(surfaceFor(context, kPictureSide, kPictureSide, colours::kPaleBlue)),
      supervision_(form_.addTimer(context.platform.scheduler.createTimer("Timer1", kEvaluationMs))),
      settingsDelay_(
          form_.addTimer(context.platform.scheduler.createTimer("Timer2", kSettingsDelayMs))),
      pictureHide_(
          form_.addTimer(context.platform.scheduler.createTimer("Timer3", kPictureHideMs))),
      columnsTick_(form_.addTimer(context.platform.scheduler.createTimer("Timer4", kColumnsMs))),
      blinkText_(form_.addTimer(context.platform.scheduler.createTimer("Timer5", kBlinkMs))),
      blinkBlanks_(form_.addTimer(context.platform.scheduler.createTimer("Timer6", kBlinkMs))) {
    for (auto& bar : barSurfaces_) {
        bar = surfaceFor(context, kBarWidth, kBarHeight, kBarBack);
    }
    build();
    wireControls();
    drawAlarmPicture();
    for (Timer* timer : {&supervision_, &settingsDelay_, &pictureHide_, &columnsTick_, &blinkText_,
                         &blinkBlanks_}) {
        context.quitTimers.add(*timer);
    }
}

LfcAlarmWindow::~LfcAlarmWindow() = default;

void LfcAlarmWindow::wireControls() {
    supervision_.setHandler([this] { tick(); });
    settingsDelay_.setHandler([this] {
        settingsDelay_.stop();
        readSettings();
    });
    pictureHide_.setHandler([this] {
        pictureHide_.stop();
        picture5_->visible = false;
    });
    columnsTick_.setHandler([this] { showColumns(); });
    blinkText_.setHandler([this] {
        label12_->caption = kActivated;
        blinkText_.stop();
        blinkBlanks_.start();
    });
    blinkBlanks_.setHandler([this] {
        label12_->caption = std::string(kBlinkBlanks, ' ');
        blinkBlanks_.stop();
        blinkText_.start();
    });

    minBar_->onChange = [this] { minValue_->caption = std::to_string(min()); };
    minBar_->onScroll = minBar_->onChange;
    maxBar_->onChange = [this] { maxValue_->caption = std::to_string(max()); };
    maxBar_->onScroll = maxBar_->onChange;

    picture5_->onClick = [this] { reset(); };
    form_.at("mnuResetAlarm").onClick = [this] { reset(); };
    form_.at("mnuQuit").onClick = [this] { quit(); };

    form_.onLoad = [this] { onLoad(); };
    // Created once a run and only ever hidden: its supervision goes on.
    form_.onCloseRequest = [this] {
        form_.hide();
        return false;
    };
}

// A warning sign: a yellow triangle with a black rim and exclamation mark.
void LfcAlarmWindow::drawAlarmPicture() {
    constexpr Colour kYellow = Colour::rgb(255, 255, 0);
    constexpr Colour kBlack = colours::kBlack;
    Surface& s = *alarmPicture_;
    s.clear(resolveColour(colours::kPaleBlue));
    const int apex = s.width() / 2;
    const int reach = apex - 1;
    constexpr int kTop = 2;
    const int base = s.height() - 3;
    for (int y = kTop; y <= base; ++y) {
        const int half = (y - kTop) * reach / (base - kTop);
        s.line(apex - half, y, apex + half, y, kYellow);
    }
    s.line(apex, kTop, apex - reach, base, kBlack);
    s.line(apex, kTop, apex + reach, base, kBlack);
    s.line(apex - reach, base, apex + reach, base, kBlack);
    s.fillBox(apex - 1, 11, apex + 1, 21, kBlack);
    s.fillBox(apex - 1, 24, apex + 1, 26, kBlack);
}

void LfcAlarmWindow::load() {
    if (form_.loaded) {
        return;
    }
    form_.load();
}

// The picture shows until the first evaluations or Timer3 hide it; the
// settings follow 50 ms after loading.
void LfcAlarmWindow::onLoad() {
    form_.alwaysOnTop = true;
    picture5_->visible = true;
    supervision_.start();
    settingsDelay_.start();
    pictureHide_.start();
    columnsTick_.start();
}

void LfcAlarmWindow::open() {
    load();
    form_.show();
    redrawIfShown(/*force=*/true);
}

void LfcAlarmWindow::reportingChanged() {
    if (channels_.LfcAlarmReporting == 1) {
        blinkBlanks_.stop();
        blinkText_.start();
        return;
    }
    blinkText_.stop();
    blinkBlanks_.stop();
    label12_->caption = std::string(kOffBlanks, ' ');
}

// A file that cannot be read leaves the defaults in force, and the activity
// log says so (the window reads it once a run).
void LfcAlarmWindow::readSettings() {
    const auto lines = textfile::readLines(
        textfile::join(context_.platform.appFolder, std::string(lfc_alarm_files::kFileName)));
    const auto read = lines ? lfc_alarm_files::read(*lines) : std::nullopt;
    if (read) {
        applySettings(*read);
        return;
    }
    applySettings(lfc_alarm_files::defaults());
    context_.activityLog.WriteHisto(0, std::string(lfc_alarm_files::kFileName) +
                                           " could not be read: the LFC alarm takes its defaults");
}

void LfcAlarmWindow::applySettings(const lfc_alarm_files::Settings& settings) {
    forms::assignScroll(*minBar_, settings.min);
    forms::assignScroll(*maxBar_, settings.max);
    // A value the bar already had raises no change: the labels still show it.
    minValue_->caption = std::to_string(min());
    maxValue_->caption = std::to_string(max());
    for (int le = 0; le < kLeCount; ++le) {
        forms::assignChecked(*checks_[at(le)], settings.leWatched[at(le)] ? 1 : 0);
    }
    forms::assignChecked(*check2_, settings.warningIndicator ? 1 : 0);
}

// Every 200 ms, shown or not. The drawing waits while the window is hidden.
void LfcAlarmWindow::tick() {
    const Colour values = max() < min() ? kLimitsCrossed : colours::kButtonFace;
    minValue_->back = values;
    maxValue_->back = values;
    redrawIfShown(/*force=*/false);
    showWatchedLe();
    followFlag(outOfRange());
}

void LfcAlarmWindow::showWatchedLe() {
    const int number = channels_.QthWatchedLe + 1;
    if (number != shownWatchedLe_) {
        shownWatchedLe_ = number;
        label2_->caption = "LE Active : " + std::to_string(number);
    }
}

// A watched lit engine outside Min..Max; a reading on a limit is inside.
bool LfcAlarmWindow::outOfRange() const {
    const int lo = min();
    const int hi = max();
    for (int le = 0; le < kLeCount; ++le) {
        const LeChannel& channel = channels_.le[at(le)];
        if (channel.LePhase == kPhaseLit && checks_[at(le)]->checked == 1 &&
            (channel.LeLfc < lo || channel.LeLfc > hi)) {
            return true;
        }
    }
    return false;
}

// The relay of the engine the QTH window watches is held while the flag is
// up; when it drops, every relay this alarm held is let go (the watched
// engine may have changed meanwhile). A relay another alarm holds stays on.
void LfcAlarmWindow::followFlag(bool out) {
    channels_.LfcOutOfRange = out ? 1 : 0;
    picture5_->visible = out;
    if (!out) {
        channels_.alarmRelays.releaseAll(RelayHolder::LfcAlarm);
        return;
    }
    const int watched = channels_.QthWatchedLe;
    if (watched < kLeCount) {
        channels_.alarmRelays.hold(RelayHolder::LfcAlarm, watched);
    }
}

void LfcAlarmWindow::redrawIfShown(bool force) {
    if (!form_.visible) {
        return;
    }
    Picture now;
    now.min = min();
    now.max = max();
    for (int le = 0; le < kLeCount; ++le) {
        const LeChannel& channel = channels_.le[at(le)];
        now.reading[at(le)] = channel.LeLfc;
        now.lit[at(le)] = channel.LePhase == kPhaseLit;
    }
    if (!force && drawn_ && *drawn_ == now) {
        return;
    }
    draw(now);
    drawn_ = now;
}

// The Min and Max lines dotted across the canvas, and each engine's reading
// as a bar: green while it is lit, dark blue otherwise.
void LfcAlarmWindow::draw(const Picture& picture) {
    canvas_->clear(resolveColour(form_.back));
    const auto limitLine = [this](int value, int right) {
        const int y = pixels(kLineBase - kLineStep * value - kCanvasTop);
        for (int x = pixels(kLineLeft - kCanvasLeft); x <= pixels(right - kCanvasLeft);
             x += kDotSpacing) {
            canvas_->point(x, y, kLimitLine);
        }
    };
    limitLine(picture.min, kMinLineRight);
    limitLine(picture.max, kMaxLineRight);

    for (int le = 0; le < kLeCount; ++le) {
        Surface& bar = *barSurfaces_[at(le)];
        bar.clear(kBarBack);
        const int bottom = pixels(kBarBase);
        const int top = std::max(0, pixels(kBarBase - kBarStep * picture.reading[at(le)]));
        bar.fillBox(0, top, bar.width() - 1, bottom, picture.lit[at(le)] ? kBarLit : kBarDark);
    }
}

// An engine that is not activated has no column.
void LfcAlarmWindow::showColumns() {
    for (int le = 0; le < kLeCount; ++le) {
        const bool on = settings_.LeActivated[at(le)] != 0;
        bars_[at(le)]->visible = on;
        checks_[at(le)]->visible = on;
        headings_[at(le)]->visible = on;
    }
}

// Every alarm relay off, whoever holds it; a persisting alarm takes them on
// again at its next tick.
void LfcAlarmWindow::reset() {
    picture5_->visible = false;
    channels_.alarmRelays.switchAllOff();
}

void LfcAlarmWindow::quit() {
    lfc_alarm_files::Settings settings;
    settings.min = min();
    settings.max = max();
    for (int le = 0; le < kLeCount; ++le) {
        settings.leWatched[at(le)] = checks_[at(le)]->checked == 1;
    }
    settings.warningIndicator = check2_->checked == 1;
    const std::string path =
        textfile::join(context_.platform.appFolder, std::string(lfc_alarm_files::kFileName));
    if (!textfile::writeLines(path, lfc_alarm_files::lines(settings))) {
        reportSaveFailure(context_, lfc_alarm_files::kFileName);
    }
    form_.hide();
}

}  // namespace lec
