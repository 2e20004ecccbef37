#include "alarms/qth_alarm_window.h"

#include <string>

#include "alarms/alarm_report.h"
#include "alarms/qth_alarm_window_layout.h"
#include "core/activity_log.h"
#include "core/protocol.h"
#include "core/quit_timers.h"
#include "core/save_report.h"
#include "core/settings_store.h"
#include "platform/text_file.h"

namespace lec {

using namespace qth_alarm_layout;

namespace {

constexpr const char* kCaptionOn = "  QTH Alarm Control  (QTH=ON)";
constexpr const char* kCaptionOff = "  QTH Alarm Control  (QTH=OFF)";

}  // namespace

QthAlarmWindow::QthAlarmWindow(Context& context)
    : context_(context),
      form_(context.forms.create("Halogen")),
      channels_(context.channels),
      canvas_(context.platform.surfaces.createSurface(
          toPixels(kCanvasWidth), toPixels(kCanvasHeight), resolveColour(colours::kPaleBlue))),
      alarmPicture_(context.platform.surfaces.createSurface(
          toPixels(kPictureSize), toPixels(kPictureSize), resolveColour(colours::kPaleBlue))),
      supervision_(form_.addTimer(context.platform.scheduler.createTimer("Timer3", kTickMs))),
      armingDelay_(form_.addTimer(context.platform.scheduler.createTimer("Timer2", kArmingMs))),
      blinkText_(form_.addTimer(context.platform.scheduler.createTimer("Timer4", kBlinkMs))),
      blinkBlanks_(form_.addTimer(context.platform.scheduler.createTimer("Timer5", kBlinkMs))) {
    for (auto& bar : barSurfaces_) {
        bar = context.platform.surfaces.createSurface(toPixels(kBarWidth), toPixels(kBarHeight),
                                                      kBarBack);
    }
    build();
    drawAlarmPicture();
    wireControls();

    supervision_.setHandler([this] { tick(); });
    armingDelay_.setHandler([this] {
        channels_.QthArmed = 1;
        armingDelay_.stop();
    });
    blinkText_.setHandler([this] {
        label2_->caption = kBlinkText;
        blinkText_.stop();
        blinkBlanks_.start();
    });
    blinkBlanks_.setHandler([this] {
        label2_->caption = kBlinkBlank;
        blinkBlanks_.stop();
        blinkText_.start();
    });
    for (Timer* timer : {&supervision_, &armingDelay_, &blinkText_, &blinkBlanks_}) {
        context.quitTimers.add(*timer);
    }

    form_.onLoad = [this] { onLoad(); };
    form_.onUnload = [this] {
        for (Timer* timer : {&supervision_, &armingDelay_, &blinkText_, &blinkBlanks_}) {
            timer->stop();
        }
    };
    // The window lives for the whole run and supervises hidden: closing it
    // only hides it.
    form_.onCloseRequest = [this] {
        hide();
        return false;
    };
}

QthAlarmWindow::~QthAlarmWindow() = default;

void QthAlarmWindow::wireControls() {
    for (int i = 0; i < kLeCount; ++i) {
        leEntries_[at(i)] = &form_.at("mnuLE", i);
        leEntries_[at(i)]->onClick = [this, i] { chooseLe(i); };
    }
    for (int j = 0; j < kChannels; ++j) {
        checks_[at(j)] = &form_.at("Check1", j);
        bars_[at(j)] = &form_.at("Picture1", j);
        values_[at(j)] = &form_.at("Label78", j);
    }
    scroll_ = &form_.at("VScroll1");
    scroll_->onChange = [this] { showThreshold(); };
    scroll_->onScroll = [this] { showThreshold(); };
    picture5_ = &form_.at("Picture5");
    label2_ = &form_.at("Label2");

    form_.at("mnuResetAlarm").onClick = [this] { resetAlarm(); };
    picture5_->onClick = [this] { resetAlarm(); };
    form_.at("Picture3", 1).onClick = [this] { resetAlarm(); };
    form_.at("mnuQuit").onClick = [this] { quit(); };
}

void QthAlarmWindow::load() {
    form_.load();
}

void QthAlarmWindow::open() {
    load();
    readThreshold();
    form_.show();
    // Hidden, the surfaces were left as they were: bring them up to date now
    // rather than at the next tick.
    draw(readings());
}

void QthAlarmWindow::reportingChanged() {
    if (channels_.QthAlarmReporting == 1) {
        blinkText_.start();
        return;
    }
    blinkText_.stop();
    blinkBlanks_.stop();
    label2_->caption = kBlinkBlank;
}

void QthAlarmWindow::onLoad() {
    resetAlarm();
    readSelections();
    readThreshold();
    supervision_.start();
}

// --- The supervision tick ---

void QthAlarmWindow::tick() {
    followEntries();
    showCaption();
    const Readings now = readings();
    showReadings(now);
    if (form_.visible) {
        draw(now);
    }
    picture5_->visible = supervise(now);
    arm();
    restRule();
    channels_.ShtLeGateOpen = 1;
    channels_.ShtInputGateOpen = 1;
}

// An entry shows for an activated engine only; the watched engine is the
// highest one checked, or stays as it was when none is.
void QthAlarmWindow::followEntries() {
    const auto& activated = context_.settings.settings().LeActivated;
    int highest = -1;
    for (int i = 0; i < kLeCount; ++i) {
        forms::Control& entry = *leEntries_[at(i)];
        entry.visible = activated[at(i)] != 0;
        if (entry.checked != 0) {
            highest = i;
        }
    }
    if (highest >= 0) {
        channels_.QthWatchedLe = static_cast<Byte>(highest);
    }
}

void QthAlarmWindow::showCaption() {
    const int qth = watched().LeQthCommand == 1 ? 1 : 0;
    if (qth != shownQth_) {
        shownQth_ = qth;
        form_.caption = qth == 1 ? kCaptionOn : kCaptionOff;
    }
}

// A channel's bar and reading show only while its box is ticked.
void QthAlarmWindow::showReadings(const Readings& readings) {
    for (int j = 0; j < kChannels; ++j) {
        const bool ticked = checks_[at(j)]->checked == 1;
        bars_[at(j)]->visible = ticked;
        values_[at(j)]->visible = ticked;
        const int r = readings[at(j)];
        if (r != shownValues_[at(j)]) {
            shownValues_[at(j)] = r;
            values_[at(j)]->caption = std::to_string(r);
        }
    }
}

// The dotted threshold line across the bars and the four bars, redrawn when
// the threshold or a reading moved.
void QthAlarmWindow::draw(const Readings& readings) {
    const Drawn now{threshold(), readings};
    if (now == drawn_) {
        return;
    }
    drawn_ = now;

    constexpr int kDotPitch = 3;
    canvas_->clear(resolveColour(form_.back));
    const int lineY = toPixels(kLineScaleBase - kTwipsPerStep * now.threshold - kCanvasTop);
    for (int x = toPixels(kLineLeft - kCanvasLeft); x <= toPixels(kLineRight - kCanvasLeft);
         x += kDotPitch) {
        canvas_->point(x, lineY, kThresholdLine);
    }
    for (int j = 0; j < kChannels; ++j) {
        Surface& bar = *barSurfaces_[at(j)];
        bar.clear(kBarBack);
        const int top = toPixels(kBarScaleBase - kTwipsPerStep * readings[at(j)]);
        bar.fillBox(0, top, bar.width() - 1, bar.height() - 1, kBar);
    }
}

// A ticked channel below the threshold (strictly; 255, no sensor, never is)
// while the watched engine is lit with its lamps on. Armed, it holds every
// alarm relay on and is reported once per channel while reporting is on.
// True when a failure is present.
bool QthAlarmWindow::supervise(const Readings& readings) {
    if (channels_.QthGateOpen == 0 || !lampsOnAndLit()) {
        return false;
    }
    const int limit = threshold();
    bool failure = false;
    for (int j = 0; j < kChannels; ++j) {
        const Byte r = readings[at(j)];
        if (checks_[at(j)]->checked != 1 || r == kNoSensor || r >= limit) {
            continue;
        }
        failure = true;
        if (channels_.QthArmed == 1) {
            channels_.alarmRelays.holdAll(RelayHolder::QthAlarm);
            if (channels_.QthAlarmReporting == 1) {
                report(j);
            }
        }
    }
    return failure;
}

void QthAlarmWindow::report(int channel) {
    Byte& latch = channels_.QthChannelLatch[at(channel)];
    if (latch != 0) {
        return;
    }
    context_.alarms.raise(Alarm{.message = "AD" + std::to_string(channel) + "  QTH-Alarm Lamp ",
                                .entry = &alarm_menu::kQthLamps,
                                .boxLine = leText(channels_.QthWatchedLe) + " QTH-Lamp"},
                          latch);
}

// Armed 3 s after the watched engine is lit with its lamps on. The count
// starts again whenever that state ends: lamps switched off and on again are
// given their full 3 s before a low reading counts.
void QthAlarmWindow::arm() {
    if (lampsOnAndLit()) {
        armingDelay_.start();  // a running count goes on
        return;
    }
    channels_.QthArmed = 0;
    armingDelay_.stop();
}

// The watched engine resting: every lamp and every alarm relay off, whoever
// holds it, at every tick of the rest.
void QthAlarmWindow::restRule() {
    if (watched().LePhase != kPhaseRest) {
        return;
    }
    for (int i = 0; i < kLeCount; ++i) {
        channels_.le[at(i)].LeQthCommand = 0;
    }
    channels_.alarmRelays.switchAllOff();
}

bool QthAlarmWindow::lampsOnAndLit() {
    const LeChannel& le = watched();
    return le.LePhase == kPhaseLit && le.LeQthCommand == 1;
}

QthAlarmWindow::Readings QthAlarmWindow::readings() {
    const LeChannel& le = watched();
    return {le.LeVis, le.LeIr, le.LeRh, le.LeAd13};
}

// --- The user's commands ---

void QthAlarmWindow::chooseLe(int le) {
    for (forms::Control* entry : leEntries_) {
        entry->checked = 0;
    }
    leEntries_[at(le)]->checked = 1;
    channels_.QthWatchedLe = static_cast<Byte>(le);
    channels_.QthGateOpen = 1;
}

// `ResetAlarmHalogen`: the picture hidden, Dialogue.txt emptied, every alarm
// relay off, whoever holds it. A failure that persists (this window's or
// another's) takes them on again at its next tick.
void QthAlarmWindow::resetAlarm() {
    picture5_->visible = false;
    const std::string path =
        textfile::join(context_.platform.systemFolder, std::string(qth_alarm_files::kDialogueFile));
    // Every reset writes it; a folder that refuses it is said once a run.
    if (!textfile::writeLines(path, qth_alarm_files::dialogueLines()) && !dialogueFailureSaid_) {
        dialogueFailureSaid_ = true;
        reportSaveFailure(context_, qth_alarm_files::kDialogueFile);
    }
    channels_.alarmRelays.switchAllOff();
}

void QthAlarmWindow::quit() {
    writeSettings();
    resetAlarm();
    hide();
}

void QthAlarmWindow::showThreshold() {
    form_.at("Label78", kChannels).caption = std::to_string(threshold());
}

// --- The settings files ---

namespace {

std::string appFile(const Context& context, std::string_view name) {
    return textfile::join(context.platform.appFolder, std::string(name));
}

// A file that cannot be read leaves what the window holds; the activity log
// hears it once a run.
void sayUnreadable(Context& context, bool& said, std::string_view name, const char* kept) {
    if (said) {
        return;
    }
    said = true;
    context.activityLog.WriteHisto(0, std::string(name) + " could not be read: " + kept);
}

}  // namespace

void QthAlarmWindow::readThreshold() {
    const auto lines = textfile::readLines(appFile(context_, qth_alarm_files::kThresholdFile));
    const auto value = lines ? qth_alarm_files::readThreshold(*lines) : std::nullopt;
    if (value) {
        scroll_->value = *value;
    } else {
        sayUnreadable(context_, thresholdDamageSaid_, qth_alarm_files::kThresholdFile,
                      "the QTH alarm threshold in force was kept");
    }
    showThreshold();
}

void QthAlarmWindow::readSelections() {
    const auto lines = textfile::readLines(appFile(context_, qth_alarm_files::kStatusFile));
    const auto selections = lines ? qth_alarm_files::readSelections(*lines) : std::nullopt;
    if (!selections) {
        sayUnreadable(context_, statusDamageSaid_, qth_alarm_files::kStatusFile,
                      "the QTH alarm selections in force were kept");
        return;
    }
    for (int i = 0; i < kLeCount; ++i) {
        leEntries_[at(i)]->checked = selections->leChecked[at(i)] ? 1 : 0;
    }
    if (selections->watchedLe) {
        channels_.QthWatchedLe = static_cast<Byte>(*selections->watchedLe);
    }
    for (int j = 0; j < kChannels; ++j) {
        checks_[at(j)]->checked = selections->channelChecked[at(j)] ? 1 : 0;
    }
}

// Each file whole or not at all; one that could not be written is said.
void QthAlarmWindow::writeSettings() {
    if (!textfile::writeLines(appFile(context_, qth_alarm_files::kThresholdFile),
                              qth_alarm_files::thresholdLines(threshold()))) {
        reportSaveFailure(context_, qth_alarm_files::kThresholdFile);
    }
    qth_alarm_files::Selections selections;
    for (int i = 0; i < kLeCount; ++i) {
        selections.leChecked[at(i)] = leEntries_[at(i)]->checked != 0;
    }
    for (int j = 0; j < kChannels; ++j) {
        selections.channelChecked[at(j)] = checks_[at(j)]->checked == 1;
    }
    if (!textfile::writeLines(appFile(context_, qth_alarm_files::kStatusFile),
                              qth_alarm_files::statusLines(selections))) {
        reportSaveFailure(context_, qth_alarm_files::kStatusFile);
    }
}

}  // namespace lec
