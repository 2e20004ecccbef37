/*
 * Builds the main window `Log` and its one-second tick. The form is created first, then the LE
 * table on it and Timer3 registered with it; build() lays out the frame and the File and Functions
 * menus before the tick's handler is set, and each tick runs the duties in `secondDuties_` in the
 * order they were added. Picture boxes get surfaces that the window keeps.
 */
#include "core/main_window.h"

#include <utility>

#include "core/protocol.h"

namespace lec {

namespace {
using forms::Kind;

// The size the initialisation gives the window, in twips.
constexpr int kLogWidth = 12900;
constexpr int kLogHeight = 10920;

}  // namespace

// The initialisers run in member order, so `log_` exists before the table and the timer are
// attached to it.
MainWindow::MainWindow(forms::FormSet& forms, Platform& platform)
    : platform_(platform),
      log_(forms.create("Log")),
      table_(log_),
      secondTick_(log_.addTimer(platform.scheduler.createTimer("Timer3", kSecondMs))) {
    build();
    // The handler reads `secondDuties_` at every tick, so duties added after construction still
    // run.
    secondTick_.setHandler([this] {
        for (const auto& duty : secondDuties_) {
            duty();
        }
    });
}

void MainWindow::build() {
    log_.caption = kDesignedCaption;
    // At 15 twips a pixel this is 860 by 728 pixels.
    log_.setSize(kLogWidth, kLogHeight);
    log_.border = forms::BorderStyle::None;
    log_.showInTaskbar = false;
    log_.centred = true;
    log_.back = colours::kPaleBlue;

    auto& file = log_.add(Kind::Menu, "mnuFile");
    file.caption = "File";
    // The change of access level, hidden until the first login; the second
    // entry is never used.
    auto& level = log_.add(Kind::Menu, "mnuStartperatorMode");
    level.caption = "Start in Mode (Password)";
    level.parentMenu = &file;
    level.visible = false;
    auto& service = log_.add(Kind::Menu, "mnuStartServMode");
    service.caption = "Start in SERVICE Mode";
    service.parentMenu = &file;
    service.visible = false;
    auto& quit = log_.add(Kind::Menu, "mnuQuit");
    quit.caption = "Quit";
    quit.parentMenu = &file;

    // The maintenance windows' menu, shown by the initialisation.
    auto& functions = log_.add(Kind::Menu, "mnuFunctions");
    functions.caption = "Functions";
    functions.visible = false;
    struct Entry {
        const char* name;
        const char* caption;
    };
    // The three FADEC commands are enabled only while a port is open.
    constexpr Entry kFunctions[] = {
        {"mnuParameterVB", "Software Settings"},
        {"mnuFadecParameters", "FADEC Parameters"},
        {"mnuReadLeSettings", "Read LE Settings"},
        {"mnuReadFadecIo", "Read FADEC I/O"},
        {"mnuEspion", "Debugger Stamp"},
        {"mnuTestMateriel", "Hardward Tests"},
        {"mnuArdwUptime", "Hardware Uptime"},
        {"mnuCoeff", "LE Data"},
        {"mnuCodeError", "FADEC Error Codes"},
        {"mnuHalogen", "QTH Alarm Control"},
        {"mnuSHTFenetre", "SHT Alarm Control (PC)"},
        {"mnuhisto", "Activity Logging"},
        {"mnuCreateDataLogger", "Create Datalogger"},
        {"mnuOffDataLogger", "OFF Datalogger"},
        {"mnuRegulateActive", "Freeze"},
    };
    for (const auto& [name, caption] : kFunctions) {
        auto& entry = log_.add(Kind::Menu, name);
        entry.caption = caption;
        entry.parentMenu = &functions;
    }
    // These entries are looked up by name, so the loop above must have added them first.
    for (const char* name : {"mnuFadecParameters", "mnuReadLeSettings", "mnuTestMateriel"}) {
        log_.at(name).enabled = false;
    }
    // Offered only while the selected engine is lit.
    log_.at("mnuRegulateActive").visible = false;
}

forms::Control& MainWindow::addPicture(const char* name, int index, int widthPx, int heightPx,
                                       Colour background) {
    auto& picture = log_.add(Kind::PictureBox, name, index);
    picture.back = background;
    // The control keeps only a raw pointer, so the surface is stored here and is freed with the
    // window.
    surfaces_.push_back(platform_.surfaces.createSurface(widthPx, heightPx, background));
    // back() is the surface just pushed, however many were added before.
    picture.surface = surfaces_.back().get();
    return picture;
}

}  // namespace lec
