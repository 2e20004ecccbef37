/*
 * Runs the SHTPC alarm window, which compares one input of the watched engine against the level
 * set on the VScroll1 slider; the input is one of four channel readings or the SHT sensor. The
 * constructor builds the form, finds and wires its controls, and sets up three timers. Loading
 * reads both files and starts the 100 ms supervision timer, which keeps ticking while the window
 * is hidden. Each tick follows the LE menu, takes the input and its range, and refreshes the texts
 * and the limit box; it redraws the pictures when they are visible and changed, and then
 * supervises once both gates are open. Quit writes the level and check marks back, and two timers
 * blink the red line while reporting is on.
 */
#include "alarms/sht_alarm_window.h"

#include <algorithm>
#include <string>

#include "alarms/alarm_report.h"
#include "alarms/sht_alarm_window_layout.h"
#include "core/activity_log.h"
#include "core/protocol.h"
#include "core/quit_timers.h"
#include "core/save_report.h"
#include "core/settings_store.h"
#include "forms/user_actions.h"
#include "platform/text_file.h"

namespace lec {

using namespace sht_alarm_layout;
namespace files = sht_alarm_files;

namespace {

constexpr const char* kActivated = "SHT (FADEC and PC) Activated ";
constexpr const char* kBlank = "                             ";  // as wide as the line above
constexpr const char* kChannelNames[files::kChannels] = {"Channel 0", "Channel 1", "Channel 2",
                                                         "Channel 3"};
constexpr const char* kDegrees = "°C";
constexpr int kShtTop = 128;
constexpr int kChannelTop = 255;
constexpr int kDefaultLevel = 40;

// Integer division, so a twip count that is not a multiple of kTwipsPerPixel rounds toward zero.
constexpr int pixels(int twips) {
    return twips / kTwipsPerPixel;
}

// The y of a value's line on the scale picture, in its pixels.
constexpr int scaleY(int value, int twipsPerCount) {
    // A larger value gives a smaller y, higher up the picture; with twipsPerCount 18, a value of
    // 10 lies 180 twips above kLineBase. Subtracting kScaleTop moves the result from window
    // coordinates to the scale picture's own origin.
    return pixels(kLineBase - twipsPerCount * value - kScaleTop);
}

}  // namespace

ShtAlarmWindow::ShtAlarmWindow(Context& context)
    : context_(context),
      channels_(context.channels),
      form_(context.forms.create("SHTPC")),
      scale_(context.platform.surfaces.createSurface(pixels(kScaleWidth), pixels(kScaleHeight),
                                                     resolveColour(colours::kPaleBlue))),
      bar_(context.platform.surfaces.createSurface(
          pixels(kBarWidth - 2 * kBorder), pixels(kBarHeight - 2 * kBorder), colours::kWhite)),
      limit_(context.platform.surfaces.createSurface(pixels(kLimitWidth), pixels(kLimitHeight),
                                                     resolveColour(colours::kButtonFace))),
      alarmPicture_(context.platform.surfaces.createSurface(pixels(kAlarmSize), pixels(kAlarmSize),
                                                            resolveColour(colours::kPaleBlue))),
      supervision_(form_.addTimer(context.platform.scheduler.createTimer("Timer1", kTickMs))),
      blinkText_(form_.addTimer(context.platform.scheduler.createTimer("Timer2", kBlinkMs))),
      blinkBlanks_(form_.addTimer(context.platform.scheduler.createTimer("Timer3", kBlinkMs))) {
    // The order matters: the controls must exist before findControls looks them up, and
    // wireControls dereferences the pointers that findControls stores in c_.
    build();
    findControls();
    wireControls();
    drawAlarmPicture();
    supervision_.setHandler([this] { tick(); });
    // The two blink timers hand over to each other: each one stops itself and starts the other, so
    // only one runs at a time and the caption alternates every kBlinkMs.
    blinkText_.setHandler([this] {
        c_.blink->caption = kActivated;
        blinkText_.stop();
        blinkBlanks_.start();
    });
    blinkBlanks_.setHandler([this] {
        c_.blink->caption = kBlank;
        blinkBlanks_.stop();
        blinkText_.start();
    });
    for (Timer* timer : {&supervision_, &blinkText_, &blinkBlanks_}) {
        context.quitTimers.add(*timer);
    }
    form_.onLoad = [this] { onLoad(); };
    // Closed, it is only hidden: its supervision goes on.
    form_.onCloseRequest = [this] {
        form_.hide();
        return false;
    };
}

ShtAlarmWindow::~ShtAlarmWindow() = default;

void ShtAlarmWindow::findControls() {
    for (int i = 0; i < files::kLeEntries; ++i) {
        c_.le[at(i)] = &form_.at("mnuLE", i);
    }
    for (int j = 0; j < files::kChannels; ++j) {
        c_.channel[at(j)] = &form_.at("mnuChannel", j);
    }
    c_.sht = &form_.at("mnuSHT");
    c_.unselect = &form_.at("mnuUnselect");
    c_.level = &form_.at("VScroll1", 0);
    c_.levelText = &form_.at("Label6");
    c_.valueText = &form_.at("Label5");
    c_.inputName = &form_.at("Label2");
    c_.bar = &form_.at("Picture3", 0);
    c_.limitBox = &form_.at("Picture1");
    c_.alarm = &form_.at("Picture5");
    c_.blink = &form_.at("Label7");
    c_.resetLabel = &form_.at("Label1");
    c_.headings = {&form_.at("Label3"), &form_.at("Label4")};
}

void ShtAlarmWindow::wireControls() {
    for (int i = 0; i < files::kLeEntries; ++i) {
        // The lambda captures i by value, so each entry keeps its own index.
        c_.le[at(i)]->onClick = [this, i] { chooseLe(i); };
    }
    for (int j = 0; j < files::kChannels; ++j) {
        c_.channel[at(j)]->onClick = [this, j] {
            // A channel's index 0..3 is used directly as its ShtInput value.
            chooseInput(*c_.channel[at(j)], static_cast<Byte>(j));
        };
    }
    c_.sht->onClick = [this] { chooseInput(*c_.sht, kInputSht); };
    // nullopt leaves ShtInput unchanged here; takeInput sets it to kInputNone on the next tick.
    c_.unselect->onClick = [this] { chooseInput(*c_.unselect, std::nullopt); };
    form_.at("mnuResetAlarm").onClick = [this] { resetAlarm(); };
    form_.at("mnuQuit").onClick = [this] { quit(); };
    c_.alarm->onClick = [this] { resetAlarm(); };
    // The label under the picture only hides it: the relays stay as they are.
    c_.resetLabel->onClick = [this] { c_.alarm->visible = false; };
    c_.level->onChange = [this] { showLevel(); };
    c_.level->onScroll = [this] { showLevel(); };
}

// A red warning sign: a triangle with an exclamation mark.
void ShtAlarmWindow::drawAlarmPicture() {
    Surface& s = *alarmPicture_;
    const int w = s.width();
    const int h = s.height();
    for (int y = 2; y < h - 2; ++y) {
        // The half-width grows linearly with y, from 0 at y = 2 to about w/2 - 2 at the bottom,
        // which draws a filled triangle. For example, with w = h = 57 and y = 52 it gives 50 * 26
        // / 52 = 25.
        const int half = (y - 2) * (w / 2 - 2) / (h - 5);
        s.line(w / 2 - half, y, w / 2 + half, y, kRed);
    }
    // Two white boxes four pixels wide (w/2 - 2 to w/2 + 1) form the bar and the dot of the
    // exclamation mark.
    s.fillBox(w / 2 - 2, h / 3, w / 2 + 1, h - 14, colours::kWhite);
    s.fillBox(w / 2 - 2, h - 10, w / 2 + 1, h - 7, colours::kWhite);
}

// --- Loading, the files ---

void ShtAlarmWindow::load() {
    form_.load();
}

void ShtAlarmWindow::onLoad() {
    c_.alarm->visible = false;
    // The default is assigned first, so a failed read keeps 40, which the unreadable message
    // reports. readLevel clamps against top() using the ShtInput that channels_ already holds,
    // because readStatus only sets the check marks and the input is taken at the first tick.
    forms::assignScroll(*c_.level, kDefaultLevel);
    readLevel();
    readStatus();
    // The tick starts only after the controls hold the values from the files.
    supervision_.start();
}

void ShtAlarmWindow::open() {
    load();
    // The level file is read again on every open, so a level stored by Quit or edited on disk
    // replaces the slider's value.
    readLevel();
    form_.show();
    // The pictures were left as they were while the window was hidden.
    drawn_.reset();
    draw();
}

std::string ShtAlarmWindow::path(std::string_view fileName) const {
    return textfile::join(context_.platform.appFolder, std::string(fileName));
}

void ShtAlarmWindow::readLevel() {
    const auto lines = textfile::readLines(path(files::kLevelFile));
    // A missing file and unparsable content both end in the same branch.
    const auto value = lines ? files::readLevel(*lines) : std::nullopt;
    if (!value) {
        unreadable(levelUnreadableSaid_, std::string(files::kLevelFile) +
                                             " unreadable: reference level kept at " +
                                             std::to_string(level()));
        return;
    }
    // Clamped to the current range: a stored 200 with the SHT input gives 128.
    forms::assignScroll(*c_.level, std::min(*value, top()));
}

void ShtAlarmWindow::readStatus() {
    const auto lines = textfile::readLines(path(files::kStatusFile));
    auto items = lines ? files::readStatus(*lines) : std::nullopt;
    if (!items) {
        unreadable(statusUnreadableSaid_,
                   std::string(files::kStatusFile) + " unreadable: LE1 and SHT selected");
        // The fallback goes through the same reader, so items always holds 20 entries, and its
        // check marks match the logged message.
        items = files::readStatus(files::defaultStatusLines());
    }
    applyChecks(files::checksOf(*items));
    // If no item is exactly "1", ShtWatchedLe keeps its previous value.
    if (const auto le = files::watchedLeOf(*items)) {
        channels_.ShtWatchedLe = static_cast<Byte>(*le);
    }
}

// Said once a run for each file: the window goes on with what it has.
void ShtAlarmWindow::unreadable(bool& said, const std::string& message) {
    if (said) {
        return;
    }
    said = true;
    context_.activityLog.WriteHisto(0, message);
}

void ShtAlarmWindow::applyChecks(const files::Checks& checks) {
    for (int i = 0; i < files::kLeEntries; ++i) {
        c_.le[at(i)]->checked = checks.le[at(i)] ? 1 : 0;
    }
    c_.unselect->checked = checks.unselect ? 1 : 0;
    for (int j = 0; j < files::kChannels; ++j) {
        c_.channel[at(j)]->checked = checks.channel[at(j)] ? 1 : 0;
    }
    c_.sht->checked = checks.sht ? 1 : 0;
}

files::Checks ShtAlarmWindow::checks() const {
    files::Checks out;
    for (int i = 0; i < files::kLeEntries; ++i) {
        out.le[at(i)] = c_.le[at(i)]->checked != 0;
    }
    out.unselect = c_.unselect->checked != 0;
    for (int j = 0; j < files::kChannels; ++j) {
        out.channel[at(j)] = c_.channel[at(j)]->checked != 0;
    }
    out.sht = c_.sht->checked != 0;
    return out;
}

// --- The menu and the controls ---

void ShtAlarmWindow::chooseLe(int le) {
    // Acts like a radio group: all six entries are cleared and only the chosen one is checked. It
    // also opens ShtLeGateOpen, one of the two gates that tick needs before supervising.
    for (auto* entry : c_.le) {
        entry->checked = 0;
    }
    c_.le[at(le)]->checked = 1;
    channels_.ShtWatchedLe = static_cast<Byte>(le);
    channels_.ShtLeGateOpen = 1;
}

// "Unselect" (no input) leaves ShtInput to the tick.
void ShtAlarmWindow::chooseInput(forms::Control& entry, std::optional<Byte> input) {
    // A radio group across the four channels, SHT and Unselect, leaving exactly one of these six
    // checked.
    for (auto* channel : c_.channel) {
        channel->checked = 0;
    }
    c_.sht->checked = 0;
    c_.unselect->checked = 0;
    entry.checked = 1;
    if (input) {
        channels_.ShtInput = *input;
        takeRange();  // at once: the level is set against the new range
        showLevel();
    }
    // The gate opens for Unselect too, although supervise still runs against whatever value was
    // last taken.
    channels_.ShtInputGateOpen = 1;
}

// Every alarm relay off, whoever holds it; a persisting alarm takes them on
// again at its next tick.
void ShtAlarmWindow::resetAlarm() {
    c_.alarm->visible = false;
    channels_.alarmRelays.switchAllOff();
}

// Stores the level and the selections; the alarm stays as it is.
void ShtAlarmWindow::quit() {
    // Each write is tried on its own, so a failure on the level file does not prevent the status
    // write, and the window hides even after a failure.
    if (!textfile::writeLines(path(files::kLevelFile), files::levelLines(level()))) {
        reportSaveFailure(context_, files::kLevelFile);
    }
    if (!textfile::writeLines(path(files::kStatusFile), files::statusLines(checks()))) {
        reportSaveFailure(context_, files::kStatusFile);
    }
    form_.hide();
}

void ShtAlarmWindow::showLevel() {
    // °C is appended only for the SHT sensor; a channel's level is shown as a bare count.
    c_.levelText->caption = std::to_string(level()) + (shtInput() ? kDegrees : "");
}

void ShtAlarmWindow::reportingChanged() {
    if (channels_.ShtAlarmReporting == 1) {
        // Starting only when neither blink timer runs keeps a cycle that is already going from
        // being doubled.
        if (!blinkText_.running() && !blinkBlanks_.running()) {
            blinkText_.start();
        }
        return;
    }
    blinkText_.stop();
    blinkBlanks_.stop();
    c_.blink->caption = kBlank;
}

// --- The tick ---

void ShtAlarmWindow::tick() {
    // followLeEntries fixes the watched LE before takeInput reads its readings, and takeInput sets
    // ShtInput before showTexts and placeLimitBox depend on it.
    followLeEntries();
    channels_.QthGateOpen = 1;
    takeInput();
    showTexts();
    placeLimitBox();
    // The pictures only while they can be seen; opening draws them afresh.
    if (form_.visible) {
        draw();
    }
    // Supervision waits until ShtLeGateOpen and ShtInputGateOpen are both non-zero, which chooseLe
    // and chooseInput set.
    if (channels_.ShtLeGateOpen != 0 && channels_.ShtInputGateOpen != 0) {
        supervise();
    }
}

void ShtAlarmWindow::followLeEntries() {
    const auto& activated = context_.settings.settings().LeActivated;
    int highest = -1;
    for (int i = 0; i < files::kLeEntries; ++i) {
        forms::Control& entry = *c_.le[at(i)];
        // A hidden entry keeps its check mark and can still decide the watched LE.
        entry.visible = activated[at(i)] != 0;
        if (entry.checked != 0) {
            highest = i;
        }
    }
    // The highest checked index wins, which matches watchedLeOf's "last exactly 1". With nothing
    // checked, ShtWatchedLe stays as it was.
    if (highest >= 0) {
        channels_.ShtWatchedLe = static_cast<Byte>(highest);
    }
}

// The checked input gives ShtInput, the value and its name; with none the
// value stays as last taken. The SHT sensor's 255 (none) counts as 0.
void ShtAlarmWindow::takeInput() {
    const bool none = unselected();
    if (none) {
        channels_.ShtInput = kInputNone;
    }
    for (auto* control : {c_.resetLabel, c_.inputName, c_.headings[0], c_.headings[1], c_.valueText,
                          c_.levelText, c_.bar, c_.level}) {
        control->visible = !none;
    }
    const LeChannel& le = watched();
    const Byte readings[files::kChannels] = {le.LeVis, le.LeIr, le.LeRh, le.LeAd13};
    // If several channels are checked, the last one wins, and a checked SHT entry below overrides
    // them all.
    for (int j = 0; j < files::kChannels; ++j) {
        if (c_.channel[at(j)]->checked != 0) {
            channels_.ShtInput = static_cast<Byte>(j);
            channels_.ShtValue = readings[j];
            c_.inputName->caption = kChannelNames[j];
        }
    }
    if (c_.sht->checked != 0) {
        channels_.ShtInput = kInputSht;
        channels_.ShtValue = le.LeSht == kNoSensor ? 0 : le.LeSht;
        c_.inputName->caption = "SHT";
    }
    // kInputNone is above kInputSht, so the range is taken only for a channel or the SHT sensor.
    if (!none && channels_.ShtInput <= kInputSht) {
        takeRange();
    }
}

// 0..128 for the SHT sensor, 0..255 for a channel, the top of the bar being
// the highest; a level above the new top comes down to it.
void ShtAlarmWindow::takeRange() {
    c_.level->min = top();
    // With the SHT sensor chosen, a level of 200 drops to 128.
    if (level() > top()) {
        forms::assignScroll(*c_.level, top());
    }
}

int ShtAlarmWindow::top() const {
    return shtInput() ? kShtTop : kChannelTop;
}

void ShtAlarmWindow::showTexts() {
    const bool sht = shtInput();
    c_.valueText->caption = std::to_string(channels_.ShtValue) + (sht ? kDegrees : "");
    form_.caption = sht ? " SHT Alarm Control" : " Alarm Control";
    showLevel();
}

// The FADEC's limit is shown only when it is known: a 0 there would be no
// limit at all.
bool ShtAlarmWindow::limitShown() const {
    return !unselected() && shtInput() && watched().LeMaxShtKnown != 0;
}

void ShtAlarmWindow::placeLimitBox() {
    const bool shown = limitShown();
    c_.limitBox->visible = shown;
    if (shown) {
        // The box stands kLimitAbove above the limit's line, using the same scale as the SHT line
        // that draw() paints.
        c_.limitBox->top = kLineBase - kShtScale * watched().LeMaxSht - kLimitAbove;
    }
}

void ShtAlarmWindow::draw() {
    const bool none = unselected();
    const Drawn now{none ? kInputNone : channels_.ShtInput, level(), channels_.ShtValue,
                    limitShown(), watched().LeMaxSht};
    // A tick with an unchanged snapshot repaints nothing.
    if (drawn_ == now) {
        return;
    }
    drawn_ = now;
    scale_->clear(resolveColour(colours::kPaleBlue));
    bar_->clear(colours::kWhite);
    // Both pictures are cleared before this check, so Unselect leaves them blank.
    if (now.input == kInputNone) {
        return;
    }
    const bool sht = now.input == kInputSht;
    const int twipsPerCount = sht ? kShtScale : kChannelScale;
    const int y = scaleY(now.level, twipsPerCount);
    // Setting every second pixel draws a dotted line.
    for (int x = 0; x <= pixels(kLineRight - kScaleLeft); x += 2) {
        scale_->point(x, y, kDarkBlue);
    }
    const int barTop = (sht ? kShtBarBase : kChannelBarBase) - twipsPerCount * now.value;
    // A value high enough to give a negative top fills the whole bar. When barTop is at or below
    // the picture's height, as can happen for a value of 0, the bar stays white.
    const int barTopPixel = std::max(0, pixels(barTop));
    if (barTopPixel < bar_->height()) {
        bar_->fillBox(0, barTopPixel, bar_->width() - 1, bar_->height() - 1, sht ? kCyan : kGreen);
    }
    if (sht && now.limitKnown) {
        const int limitY = scaleY(now.limit, kShtScale);
        scale_->line(0, limitY, pixels(kLineRight - kScaleLeft), limitY, kRed);
        limit_->clear(resolveColour(colours::kButtonFace));
        limit_->text(2, 1, std::to_string(now.limit) + " °C   [FADEC SHT Alarm]", kRed);
    }
}

// Above the level (strictly) the alarm shows; with the watched engine lit it
// holds the relays of all six engines and is reported once. Back at or below
// the level with that engine lit, it lets its hold go: a relay another alarm
// holds stays on.
void ShtAlarmWindow::supervise() {
    const LeChannel& le = watched();
    const bool lit = le.LePhase == kPhaseLit;
    // The comparison is strict: at level 40, a value of 40 gives no alarm and 41 does. With the
    // engine not lit, only the picture shows; the relays are neither held nor released.
    if (channels_.ShtValue > level()) {
        c_.alarm->visible = true;
        if (!lit) {
            return;
        }
        channels_.alarmRelays.holdAll(RelayHolder::ShtAlarm);
        const int watchedLe = channels_.ShtWatchedLe;
        // holdAll repeats on every tick while the alarm lasts, but raiseAlarm runs only while
        // ShtPcLatch is 0, and the latch is passed to context_.alarms.raise.
        if (channels_.ShtAlarmReporting == 1 &&
            context_.settings.settings().LeActivated[at(watchedLe)] != 0 &&
            channels_.ShtPcLatch == 0) {
            raiseAlarm();
        }
        return;
    }
    c_.alarm->visible = false;
    if (lit) {
        channels_.alarmRelays.releaseAll(RelayHolder::ShtAlarm);
    }
}

void ShtAlarmWindow::raiseAlarm() {
    const int le = channels_.ShtWatchedLe;
    // An SHT value is reported in °C and a channel value as a count out of 255.
    const std::string value = std::to_string(channels_.ShtValue) + (shtInput() ? kDegrees : "/255");
    context_.alarms.raise({leText(le) + "  Alarm SHT (PC) to " + value, &alarm_menu::kSht,
                           leText(le) + " SHT (FADEC and PC)"},
                          channels_.ShtPcLatch);
}

}  // namespace lec
