/*
 * Tells the user in a warning box when a file write or a print fails; a failed write is also
 * written to the activity log first.
 */
#include "core/save_report.h"

#include <string>

#include "core/activity_log.h"

namespace lec {

void reportSaveFailure(Context& context, std::string_view fileName) {
    const std::string text =
        std::string(fileName) + " could not be written: the file on disk is unchanged ";
    context.activityLog.WriteHisto(0, text);
    context.platform.dialogs.message(" Warning!", text, BoxIcon::Warning);
}

void reportPrintFailure(Platform& platform) {
    platform.dialogs.message(" Warning!", "The list was not printed: " + platform.printer.failure(),
                             BoxIcon::Warning);
}

}  // namespace lec
