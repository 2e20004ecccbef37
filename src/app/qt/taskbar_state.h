#pragma once

class QWidget;

namespace lec {

// Asks the window manager to leave the window out of the task bar
// (_NET_WM_STATE_SKIP_TASKBAR), or to put it back. Qt
// has no flag for a normal window that is not in the task bar. Call it before
// each show: a window manager drops the state of a window that was hidden.
// Nothing happens off X11 (the offscreen platform, Wayland).
void setSkipTaskbar(QWidget* window, bool skip);

}  // namespace lec
