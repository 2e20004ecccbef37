#pragma once

#include "core/le_table.h"
#include "core/main_window.h"
#include "core/software_settings.h"
#include "forms/form.h"

// The access levels' controls on the main window and the two layouts of the
// window: the service layout (the full supervision view) and the user layout
// (a START button, a value and a power slider an engine). Controls that a
// layout names and that are not built are skipped, so that each is taken
// into the layouts once it exists.
namespace lec::access_layout {

// The main window's sizes at each level, in twips.
inline constexpr int kServiceWidth = 12800;
inline constexpr int kServiceHeight = 11175;
inline constexpr int kUserWidth = 6970;
inline constexpr int kUserHeight = 6875;

inline constexpr const char* kPanel = "Picture12";
inline constexpr const char* kBackdrop = "Picture10";
inline constexpr const char* kCorner = "Picture14";
inline constexpr const char* kPasswordField = "Text1";
inline constexpr const char* kValidate = "OkStart";
inline constexpr const char* kQuitt = "QuitteProg";
inline constexpr const char* kCustomerLabel = "Label29";
inline constexpr int kCustomerIndex = 6;
inline constexpr const char* kLevelEntry = "mnuStartperatorMode";

inline constexpr Colour kPanelGreen{0x0080FF80u};
inline constexpr Colour kBackdropGrey{0x00C0C0C0u};
inline constexpr int kPanelWidth = 3780;
inline constexpr int kPanelHeight = 4020;
// The backdrop stretched behind the panel and, while it is not, the small
// square it shrinks to.
inline constexpr int kBackdropHeight = 10920;
inline constexpr int kBackdropLeft = 15600;
inline constexpr int kBackdropTop = 240;
inline constexpr int kBackdropSquare = 495;

// The grey backdrop: laid over the service view's controls and under those
// of the user layout (the controls added after it).
void addBackdrop(MainWindow& main);
// The password panel, over everything else.
void addPasswordPanel(MainWindow& main);

// What the password panel covers: the power controls, the thermometer's
// selectors, the charts, the lists, the menus of the service view (hidden and
// disabled, as at the user level), the LE table's rows and every control of
// the user layout.
void hideForPanel(forms::Form& log, LeTable& table);

// The service layout's controls, places and menu entries (steps 1 to 5); the
// settings window's reload is the caller's. `ports` is the port window.
void applyService(forms::Form& log, LeTable& table, forms::Form* ports,
                  const SoftwareSettings& settings);
// The user layout's controls, places and menu entries (steps 1 to 5).
void applyUser(forms::Form& log, LeTable& table, forms::Form* ports);
// Each engine's START button, value frame and slider, only if activated.
void showActivatedEngines(forms::Form& log, const SoftwareSettings& settings);

}  // namespace lec::access_layout
