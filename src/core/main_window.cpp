#include "core/main_window.h"

#include <string_view>
#include <utility>

#include "core/protocol.h"

namespace lec {

namespace {
using forms::Kind;

// The size the initialisation gives the window, in twips.
constexpr int kLogWidth = 12900;
constexpr int kLogHeight = 10920;

constexpr Colour kPaleYellow = Colour::rgb(255, 255, 192);

constexpr int kTableLeft = 120;
constexpr int kTableHeadTop = 1140;
constexpr int kColumnGap = 15;

struct TableColumn {
    const char* cell;  // the label array of the column's cells
    const char* head;  // the fixed title label above it
    const char* title;
    int width;
    int titleLines = 1;  // a title of two lines reaches one line higher
};
// A title line of MS Sans Serif 8 pt.
constexpr int kTitleLineHeight = 195;
// The first three columns have no title of their own.
constexpr TableColumn kTableColumns[] = {
    {"Label26", nullptr, nullptr, 480},          {"Label27", nullptr, nullptr, 585},
    {"Label28", nullptr, nullptr, 585},          {"Label11", "LabelHeadStep", "Prog Step", 450, 2},
    {"Label29", "LabelHeadPhase", "Phase", 480}, {"Label30", "LabelHeadReady", "Ready", 480},
    {"Label31", "LabelHeadLpc", "LPC", 450},     {"Label32", "LabelHeadLfc", "LFC", 450},
    {"Label33", "LabelHeadVis", "VIS", 450},     {"Label34", "LabelHeadIr", "IR", 450},
    {"Label35", "LabelHeadRh", "RH", 450},       {"Label36", "LabelHeadBat", "BAT", 450},
    {"Label37", "LabelHeadVcc", "VCC", 450},     {"Label39", "LabelHeadVersion", "Version", 570},
    {"Label40", "LabelHeadMat", "MAT", 450},     {"Label41", "LabelHeadSht", "SHT", 450},
    {"Label15", "Label17", "PWR in", 735},
};

// A row's Start and Stop cells show for the selected engine and for every
// engine that is not off; showing the row leaves them as they are.
bool isStartOrStop(std::string_view cell) {
    return cell == "Label27" || cell == "Label28";
}
}  // namespace

MainWindow::MainWindow(forms::FormSet& forms, Platform& platform)
    : platform_(platform),
      log_(forms.create("Log")),
      timer3_(log_.addTimer(platform.scheduler.createTimer("Timer3", kSecondMs))) {
    build();
    timer3_.setHandler([this] {
        for (const auto& duty : secondDuties_) {
            duty();
        }
    });
}

void MainWindow::build() {
    log_.caption = kDesignedCaption;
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
    for (const char* name : {"mnuFadecParameters", "mnuReadLeSettings", "mnuTestMateriel"}) {
        log_.at(name).enabled = false;
    }
    // Offered only while the selected engine is lit.
    log_.at("mnuRegulateActive").visible = false;
}

void MainWindow::addLeTable() {
    int right = kTableLeft;
    for (const auto& column : kTableColumns) {
        right += column.width + kColumnGap;
    }
    const int rowWidth = right - kColumnGap - kTableLeft;
    for (int i = 0; i < kLeCount; ++i) {
        auto& row = log_.add(Kind::PictureBox, kRow, i);
        row.back = colours::kPaleBlue;
        row.setGeometry(kTableLeft, kTableTop + i * kRowPitch, rowWidth, kCellHeight);
    }
    int left = kTableLeft;
    for (const auto& column : kTableColumns) {
        if (column.head != nullptr) {
            auto& head = log_.add(Kind::Label, column.head);
            head.caption = column.title;
            head.back = colours::kPaleBlue;
            head.alignment = forms::Alignment::Center;
            const int above = (column.titleLines - 1) * kTitleLineHeight;
            head.setGeometry(left, kTableHeadTop - above, column.width, kCellHeight + above);
        }
        for (int i = 0; i < kLeCount; ++i) {
            auto& cell = log_.add(Kind::Label, column.cell, i);
            cell.caption = "---";
            cell.border = true;
            cell.alignment = forms::Alignment::Center;
            cell.back = colours::kButtonFace;
            cell.container = &log_.at(kRow, i);
            cell.setGeometry(left - kTableLeft, 0, column.width, kCellHeight);
        }
        left += column.width + kColumnGap;
    }
    for (int i = 0; i < kLeCount; ++i) {
        log_.at("Label26", i).caption = leText(i);
        log_.at("Label29", i).back = kPaleYellow;
        // Only the selected engine's Start and Stop cells show, LE-1 at first.
        log_.at("Label27", i).caption = "Start";
        log_.at("Label28", i).caption = "Stop";
        log_.at("Label27", i).visible = i == 0;
        log_.at("Label28", i).visible = i == 0;
    }
}

void MainWindow::showRow(forms::Form& log, int le, bool on) {
    log.at(kRow, le).visible = on;
    for (const auto& column : kTableColumns) {
        if (!isStartOrStop(column.cell)) {
            log.at(column.cell, le).visible = on;
        }
    }
}

void MainWindow::showHeaders(forms::Form& log, bool on) {
    for (const auto& column : kTableColumns) {
        if (column.head != nullptr) {
            log.at(column.head).visible = on;
        }
    }
}

void MainWindow::showColumn(forms::Form& log, const char* cell, bool on) {
    showColumnTitle(log, cell, on);
    for (int i = 0; i < kLeCount; ++i) {
        log.at(cell, i).visible = on;
    }
}

void MainWindow::showColumnTitle(forms::Form& log, const char* cell, bool on) {
    for (const auto& column : kTableColumns) {
        if (std::string_view(column.cell) == cell && column.head != nullptr) {
            log.at(column.head).visible = on;
        }
    }
}

forms::Control& MainWindow::addPicture(const char* name, int index, int widthPx, int heightPx,
                                       Colour background) {
    auto& picture = log_.add(Kind::PictureBox, name, index);
    picture.back = background;
    surfaces_.push_back(platform_.surfaces.createSurface(widthPx, heightPx, background));
    picture.surface = surfaces_.back().get();
    return picture;
}

}  // namespace lec
