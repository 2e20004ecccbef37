#include "records/trend_charts.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <tuple>

#include "core/main_window.h"
#include "core/protocol.h"
#include "core/quit_timers.h"
#include "core/settings_store.h"
#include "records/error_codes.h"

namespace lec {

namespace {

constexpr const char* kChartTimers[kLeCount] = {"Timer4",  "Timer6",  "Timer10",
                                                "Timer18", "Timer20", "Timer28"};
constexpr const char* kGraphClearTimers[kLeCount] = {"Timer5",  "Timer7",  "Timer17",
                                                     "Timer19", "Timer27", "Timer29"};
constexpr int kGraphClearMs = 30;
// Where the chart of a freshly started engine begins drawing.
constexpr int kGraphStartColumn = 6;

// The top rows hold the phase marks; shading starts below them.
constexpr int kMarkRows = 28;
constexpr int kBottomRow = 255;
constexpr int kPhase6Top = 30;
// Dotted lines: one point every 3 pixels, x = 0 to 498 across, y = 0 to 270
// down.
constexpr int kDotPitch = 3;
constexpr int kDottedRight = 498;
constexpr int kDottedBottom = 270;
// A level's value is printed 6 rows above its line.
constexpr int kValueRise = 6;
constexpr int kLevelValueLeft = 5;
constexpr int kRef24ValueLeft = 445;
// The phase tick: 10 rows high, its number under it.
constexpr int kTickBottom = 10;
constexpr int kTickNumberTop = 11;
constexpr int kTickNumberLeft = 6;
// The lower corner blacked out while the engine is off, in pixels.
constexpr int kCornerLeft = 345;
constexpr int kCornerTop = 259;
constexpr int kCornerRight = 445;
constexpr int kCornerBottom = 275;

constexpr Colour kMagenta = Colour::rgb(255, 0, 255);
constexpr Colour kSilver = Colour::rgb(192, 192, 192);
constexpr Colour kYellow = Colour::rgb(255, 255, 0);
constexpr Colour kLogRed = Colour::rgb(255, 0, 0);
constexpr Colour kFreezeGrey = Colour::rgb(35, 35, 35);

struct Shading {
    Byte phase;
    int top;
    Colour colour;
};
// Phases 0, 1, 5 and 7 are not shaded.
constexpr Shading kShadings[] = {
    {2, kMarkRows, Colour::rgb(35, 35, 35)},
    {3, kMarkRows, Colour::rgb(60, 60, 60)},
    {4, kMarkRows, Colour::rgb(75, 75, 75)},
    {kPhaseRest, kPhase6Top, Colour::rgb(87, 87, 87)},
};

enum class Due { Always, Sht, Motor };
struct Trace {
    Byte LeChannel::*value;
    // Pixel row: `base` - `scale` x value (temperatures take two rows a
    // degree; the motor's value counts down from the top).
    int base;
    int scale;
    Colour colour;
    Due due;
};
constexpr Trace kTraces[] = {
    {&LeChannel::LeLpc, 256, 1, Colour::rgb(255, 0, 255), Due::Always},
    {&LeChannel::LeLfc, 256, 1, Colour::rgb(0, 255, 0), Due::Always},
    {&LeChannel::LeVis, 256, 1, Colour::rgb(255, 255, 255), Due::Always},
    {&LeChannel::LeIr, 256, 1, Colour::rgb(255, 100, 100), Due::Always},
    {&LeChannel::LeRh, 256, 1, Colour::rgb(0, 170, 255), Due::Always},
    {&LeChannel::LeMat, 256, 2, Colour::rgb(255, 255, 0), Due::Always},
    {&LeChannel::LeSht, 256, 2, Colour::rgb(0, 255, 255), Due::Sht},
    {&LeChannel::LeMotorDa, 0, -1, Colour::rgb(192, 192, 192), Due::Motor},
};
static_assert(std::size(kTraces) == std::tuple_size_v<std::array<Byte, 8>>);

int rowOf(const Trace& t, Byte value) {
    return t.base - t.scale * value;
}

std::string withBlank(int n) {
    return " " + std::to_string(n);
}

// The points of a dotted line across the chart at row y that lie in `region`.
void dottedAcross(Surface& s, int y, Colour c, const PixelBox& region) {
    if (y < region.top || y > region.bottom) {
        return;
    }
    const int right = std::min({kDottedRight, s.width() - 1, region.right});
    const int first = (std::max(region.left, 0) + kDotPitch - 1) / kDotPitch * kDotPitch;
    for (int x = first; x <= right; x += kDotPitch) {
        s.point(x, y, c);
    }
}

}  // namespace

TrendCharts::TrendCharts(Context& context, SpeedEntryOpener& speedEntry)
    : context_(context),
      speedEntry_(speedEntry),
      log_(context.log),
      channels_(context.channels),
      pictures_(context),
      chartGate_(context.log.addTimer(context.platform.scheduler.createTimer(
          "Timer56", kEnableMs, [this] { enableCharts(); }))),
      scroll_(context.log.at("mnuScroll")),
      autoSave_(context.log.at("mnuAutoSaveScreen")),
      screenShot_(context.log.at("mnuScreenShotpermanent")) {
    auto& scheduler = context.platform.scheduler;
    for (int i = 0; i < kLeCount; ++i) {
        surfaces_[at(i)] = log_.at(kChartPictures[i]).surface;
        charts_[at(i)] = &log_.addTimer(scheduler.createTimer(
            kChartTimers[i], kTimeBases[kStartTimeBase], [this, i] { step(i); }));
        context.quitTimers.add(*charts_[at(i)]);
        graphClears_[at(i)] = &log_.addTimer(scheduler.createTimer(
            kGraphClearTimers[i], kGraphClearMs, [this, i] { graphClear(i); }));
    }
    context.quitTimers.add(chartGate_);
    wireMenu();
    if (auto* speed = log_.find("Label9")) {
        speed->onClick = [this] { speedEntry_.openSpeedEntry(); };
    }
}

void TrendCharts::graphClear(int le) {
    channels_.le[at(le)].LeGraphColumn = kGraphStartColumn;
    if (Surface* chart = surfaces_[at(le)]) {
        chart->clear(colours::kBlack);
    }
    graphClears_[at(le)]->stop();
}

void TrendCharts::start() {
    chartGate_.start();
}

void TrendCharts::enableCharts() {
    for (int i = 0; i < kLeCount; ++i) {
        const auto& c = channels_.le[at(i)];
        charts_[at(i)]->setEnabled(c.LePhase != kPhaseOff && c.LeLinkLost == 0);
    }
}

// --- The chart step ---

void TrendCharts::step(int le) {
    Surface* surface = surfaces_[at(le)];
    if (surface == nullptr) {
        return;
    }
    Surface& s = *surface;
    LeChannel& c = channels_.le[at(le)];
    const TraceValues now = traceValues(c);
    const int x = c.LeGraphColumn;

    referenceLevels(s, le, c);
    phaseShading(s, le, c, x);
    if (freezeChecked()) {
        s.line(x, kMarkRows, x, kBottomRow, kFreezeGrey);
    }
    if (x >= kFirstSegmentColumn) {
        traces(s, le, x, now);
    }
    previous_[at(le)] = now;
    // Without scrolling the column runs on off the surface until a clear; it
    // stops at the largest it can hold rather than wrap round.
    if (c.LeGraphColumn < std::numeric_limits<std::int32_t>::max()) {
        ++c.LeGraphColumn;
    }
    if (c.LeGraphColumn > kLastColumn && scroll_.checked != 0) {
        c.LeGraphColumn = 0;
        s.clear(colours::kBlack);
    }
    if (c.LePhase != LeGraphPhaseSeen[at(le)]) {
        phaseChanged(s, le, c.LePhase);
    }
    if (c.LeGraphColumn == kPictureColumn && c.LePhase != kPhaseOff) {
        autoSave(le, s);
    }
}

TrendCharts::TraceValues TrendCharts::traceValues(const LeChannel& c) const {
    TraceValues values{};
    for (std::size_t k = 0; k < values.size(); ++k) {
        values[k] = c.*kTraces[k].value;
    }
    return values;
}

// While the lamp starts up or is lit: the levels of parameter rows 29 and
// 27, at every step, so that a screen cleared by scrolling has them.
void TrendCharts::referenceLevels(Surface& s, int le, const LeChannel& c) {
    if (c.LePhase < 2 || c.LePhase > kPhaseLit) {
        return;
    }
    const ReferenceLine lines[] = {
        {kBottomRow - c.LeGraphRef29, kMagenta, kLevelValueLeft, c.LeGraphRef29},
        {kBottomRow - c.LeGraphRef27, kSilver, kLevelValueLeft, c.LeGraphRef27},
    };
    drawReferences(s, le, lines);
}

// The reference lines of a step, each dotted across with its value printed
// 6 rows above it, one after the other, over all that was drawn before them:
// what a chart shows is as if they were drawn so at every step. They are
// drawn across only when they are not the lines the chart last drew;
// otherwise only where anything was drawn on the chart since (the surface
// keeps that box), which is enough: the rest still holds them as they were
// drawn. A value whose box meets that part is printed again whole, and what
// follows it is drawn again over its box too.
void TrendCharts::drawReferences(Surface& s, int le, std::span<const ReferenceLine> lines) {
    DrawnReferences& drawn = references_[at(le)];
    PixelBox region = s.takeChanged(ChangeReader::Painter);
    const bool across =
        !std::equal(lines.begin(), lines.end(), drawn.lines.begin(), drawn.lines.end());
    if (across) {
        region = s.bounds();
        drawn.lines.assign(lines.begin(), lines.end());
        drawn.valueBoxes.clear();
        for (const ReferenceLine& line : lines) {
            drawn.valueBoxes.push_back(
                s.textBox(line.valueLeft, line.row - kValueRise, withBlank(line.value)));
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ReferenceLine& line = lines[i];
        dottedAcross(s, line.row, line.colour, region);
        const PixelBox& valueBox = drawn.valueBoxes[i];
        if (across || valueBox.intersects(region)) {
            s.text(line.valueLeft, line.row - kValueRise, withBlank(line.value), colours::kWhite);
            region.unite(valueBox);
        }
    }
    s.takeChanged(ChangeReader::Painter);  // the lines themselves are no news
}

void TrendCharts::phaseShading(Surface& s, int le, const LeChannel& c, int x) {
    for (const auto& shading : kShadings) {
        if (shading.phase == c.LePhase) {
            s.line(x, shading.top, x, kBottomRow, shading.colour);
        }
    }
    if (c.LePhase == kPhaseRest) {
        // The magnetron's restart temperature, on the temperature scale: the
        // value printed is the level the line stands at, on every chart.
        const ReferenceLine restart[] = {
            {kBottomRow - 2 * c.LeGraphRef24, kYellow, kRef24ValueLeft, c.LeGraphRef24}};
        drawReferences(s, le, restart);
    }
}

bool TrendCharts::traceDue(int trace) const {
    const SoftwareSettings& settings = context_.settings.settings();
    switch (kTraces[trace].due) {
        case Due::Always:
            return true;
        case Due::Sht:
            // Drawn while the SHT column of the LE table is hidden, on all six
            // charts alike.
            return settings.HideSht != 0;
        case Due::Motor:
            return settings.MotorRpmControl != 0;
    }
    return false;
}

void TrendCharts::traces(Surface& s, int le, int x, const TraceValues& now) {
    const TraceValues& before = previous_[at(le)];
    for (int k = 0; k < static_cast<int>(std::size(kTraces)); ++k) {
        if (!traceDue(k)) {
            continue;
        }
        const Trace& t = kTraces[k];
        s.line(x - 1, rowOf(t, before[at(k)]), x, rowOf(t, now[at(k)]), t.colour);
    }
}

// A yellow tick with the new phase's number at the new column.
void TrendCharts::phaseChanged(Surface& s, int le, Byte phase) {
    const int x = channels_.le[at(le)].LeGraphColumn;
    s.line(x, 0, x, kTickBottom, kYellow);
    s.text(x - kTickNumberLeft, kTickNumberTop, withBlank(phase), kYellow);
    if (phase == kPhaseRest) {
        pictures_.savePhase6(le, s);
    }
    LeGraphPhaseSeen[at(le)] = phase;
}

void TrendCharts::autoSave(int le, const Surface& s) {
    if (autoSave_.checked != 0) {
        pictures_.saveNumbered(le, s, chart_pictures::kAutoSaveFolder);
    }
    if (screenShot_.checked != 0) {
        pictures_.saveNumbered(le, s, chart_pictures::kScreenShotFolder);
    }
}

// The Functions entry "Freeze" (mnuRegulateActive), while it is checked.
bool TrendCharts::freezeChecked() const {
    const forms::Control* freeze = log_.find("mnuRegulateActive");
    return freeze != nullptr && freeze->checked != 0;
}

// --- The data logger's mark ---

void TrendCharts::markLogging() {
    if (auto* indicator = log_.find("Picture3")) {
        indicator->back = colours::kPaleBlue;
    }
    for (int i = 0; i < kLeCount; ++i) {
        markLogging(i);
    }
}

void TrendCharts::markLogging(int le) {
    const auto& c = channels_.le[at(le)];
    Surface* s = surfaces_[at(le)];
    if (c.LePhase != kPhaseLit || s == nullptr) {
        return;
    }
    for (int y = 0; y <= kDottedBottom; y += kDotPitch) {
        s->point(c.LeGraphColumn, y, kLogRed);
    }
}

void TrendCharts::phaseSeen(int le) {
    if (channels_.le[at(le)].LePhase != kPhaseOff) {
        return;
    }
    if (forms::Control* picture = log_.find(kChartPictures[le]);
        picture != nullptr && picture->surface != nullptr) {
        picture->surface->fillBox(kCornerLeft, kCornerTop, kCornerRight, kCornerBottom,
                                  colours::kBlack);
    }
}

// --- The pop-up menu ---

void TrendCharts::wireMenu() {
    for (int i = 0; i < kLeCount; ++i) {
        log_.at(kChartPictures[i]).onMouse = [this, i](forms::MouseAction what,
                                                       forms::MouseButton button, int, int) {
            if (what == forms::MouseAction::Down && button == forms::MouseButton::Right) {
                openMenu(i);
            }
        };
    }
    for (int k = 0; k < static_cast<int>(kTimeBases.size()); ++k) {
        log_.at("mnuTimeBase", k).onClick = [this, k] { chooseTimeBase(k); };
    }
    scroll_.onClick = [this] { scroll_.checked = scroll_.checked == 0 ? 1 : 0; };
    autoSave_.onClick = [this] { toggleAutoSave(autoSave_, screenShot_); };
    screenShot_.onClick = [this] { toggleAutoSave(screenShot_, autoSave_); };
    log_.at("mnuClearScreen").onClick = [this] { clearScreen(); };
    log_.at("mnuEraseListe4").onClick = [this] { context_.errorCodes.eraseList(); };
}

void TrendCharts::openMenu(int le) {
    GraphMenuTarget = le;
    log_.popupMenu(log_.at("mnuFonctions"));
}

void TrendCharts::chooseTimeBase(int entry) {
    for (int k = 0; k < static_cast<int>(kTimeBases.size()); ++k) {
        log_.at("mnuTimeBase", k).checked = k == entry ? 1 : 0;
    }
    for (Timer* chart : charts_) {
        chart->setInterval(kTimeBases[at(entry)]);
    }
}

// The two picture options: at most one is checked.
void TrendCharts::toggleAutoSave(forms::Control& chosen, forms::Control& other) {
    chosen.checked = chosen.checked == 0 ? 1 : 0;
    if (chosen.checked != 0) {
        other.checked = 0;
    }
}

void TrendCharts::clearScreen() {
    const int le = GraphMenuTarget;
    channels_.le[at(le)].LeGraphColumn = 0;
    if (Surface* s = surfaces_[at(le)]) {
        s->clear(colours::kBlack);
    }
}

// --- Beside the chart ---

void TrendCharts::everySecond() {
    Platform& platform = context_.platform;
    if (channels_.AccessLevel != 0) {
        if (auto* clock = log_.find("Label25")) {
            clock->caption = platform.clock.shortTime() + "  /  " + platform.clock.shortDate();
        }
    }
    forms::Control* speed = log_.find("Label9");
    forms::Control* da = log_.find("Label22");
    if (speed == nullptr || da == nullptr) {
        return;
    }
    const bool motor = context_.settings.settings().MotorRpmControl != 0;
    speed->visible = motor;
    da->visible = motor;
    const int selected = channels_.SelectedLe - 1;
    if (motor && selected >= 0 && selected < kLeCount) {
        speed->caption = " Speed of M = " + std::to_string(channels_.MotorSpeedRpm) + " RPM";
        da->caption = " Value DA      = " + std::to_string(channels_.le[at(selected)].LeMotorDa);
    }
}

}  // namespace lec
