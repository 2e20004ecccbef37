#pragma once

#include "core/channels.h"
#include "core/context.h"
#include "forms/form.h"

namespace lec {

class LinkSupervision;

// The FADEC I/O panel `Picture22` of the main window, as the user handles
// it: the Functions entry "Read FADEC I/O" shows and hides it and widens or
// narrows the main window; a right press on it opens a pop-up menu that
// chooses the values received from the FADEC or those sent to it. The link
// tick draws it (LinkSupervision::IoViewSource says which values).
class IoPanel {
public:
    // The main window's width without and with the panel.
    static constexpr int kNarrowWidth = 12800;
    static constexpr int kWideWidth = 15650;  // LargeurScreen
    static constexpr int kLeft = 11640;
    static constexpr int kTop = 3000;

    // The pop-up menu on the main window: a title that is never in the menu
    // bar and its two entries.
    static void addPopupMenu(forms::Form& log);

    IoPanel(Context& context, LinkSupervision& link);

private:
    void toggle();
    // 0 the values received ("Stamp to PC"), 1 those sent ("PC to Stamp").
    void choose(Byte source);

    forms::Form& log_;
    LinkSupervision& link_;
};

}  // namespace lec
