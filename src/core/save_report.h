#pragma once

#include <string_view>

#include "core/context.h"

namespace lec {

// A file the program meant to write could not be written: the user is told
// in a message box and the activity log keeps it. The file on the disk is as
// it was (whole-file writes are atomic).
void reportSaveFailure(Context& context, std::string_view fileName);

// A list sent to the printer could not be printed: the user is told why, in
// one message box, as the printer said it.
void reportPrintFailure(Platform& platform);

}  // namespace lec
