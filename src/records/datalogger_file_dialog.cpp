/*
 * Builds and runs a modal dialog that asks for a data file name inside one folder and reports the
 * answer through a callback instead of blocking. The constructor lays out the controls once and
 * wires the buttons, the list and the close box. Each open fills the folder and pattern labels,
 * resets the name field and the list, stores the folder and callback, and shows the window. Write
 * accepts only a non-blank plain name and joins it to the stored folder. Cancel and the close box
 * give nullopt, and every way out ends in close.
 */
#include "records/datalogger_file_dialog.h"

#include <utility>

#include "platform/text_file.h"
#include "records/datalogger_lines.h"

namespace lec {

namespace {

using forms::Kind;

constexpr int kWidth = 7200;
constexpr int kHeight = 4320;
constexpr int kCaptionLeft = 120;
constexpr int kCaptionWidth = 1080;
// The field column starts 120 past the caption column's right edge (120 + 1080 = 1200), and the
// fields end at 1320 + 5640 = 6960.
constexpr int kFieldLeft = 1320;
constexpr int kFieldWidth = 5640;
constexpr int kRowHeight = 255;

// The captions on the left, each with the control beside it.
struct Caption {
    const char* name;
    const char* text;
    int top;
};
constexpr Caption kCaptions[] = {
    {"LabelSave", "Save :", 120},
    {"LabelType", "Type :", 480},
    {"LabelName", "Filename :", 870},
};

// Blanks around a typed name are not part of it: the field starts with one.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    // A name made only of spaces and tabs comes back empty. Otherwise, for "  run1 " the first
    // kept index is 2 and the last is 5, so substr(2, 4) gives "run1".
    if (first == std::string::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

DataLoggerFileDialog::DataLoggerFileDialog(forms::FormSet& forms, Platform& platform)
    : window_(forms.create("InterCMD1")), platform_(platform) {
    build();
    window_.at("CmdWrite").onClick = [this] { write(); };
    window_.at("CmdCancel").onClick = [this] { close(std::nullopt); };
    window_.at("List1").onClick = [this] {
        const auto& list = window_.at("List1");
        // The range check keeps a negative or out-of-date index from reading outside the items.
        if (list.listIndex >= 0 && list.listIndex < list.listCount()) {
            window_.at("Text1").text = list.items[static_cast<std::size_t>(list.listIndex)];
        }
    };
    // Its close box cancels, as "Cancel" does.
    window_.onCloseRequest = [this] {
        close(std::nullopt);
        return false;
    };
}

void DataLoggerFileDialog::build() {
    window_.caption = " Create file...";
    window_.setSize(kWidth, kHeight);
    window_.border = forms::BorderStyle::FixedDialog;
    window_.minButton = false;
    window_.maxButton = false;
    window_.showInTaskbar = false;
    window_.centred = true;

    for (const auto& c : kCaptions) {
        auto& label = window_.add(Kind::Label, c.name);
        label.caption = c.text;
        label.alignment = forms::Alignment::Right;
        label.setGeometry(kCaptionLeft, c.top, kCaptionWidth, kRowHeight);
    }
    window_.add(Kind::Label, "LabelFolder").setGeometry(kFieldLeft, 120, kFieldWidth, kRowHeight);
    window_.add(Kind::Label, "LabelPattern").setGeometry(kFieldLeft, 480, kFieldWidth, kRowHeight);

    // The first control that takes the keyboard: the view gives it the focus.
    auto& name = window_.add(Kind::TextBox, "Text1");
    name.back = colours::kWindowBackground;
    name.fore = colours::kWindowText;
    name.setGeometry(kFieldLeft, 840, kFieldWidth, 315);

    auto& list = window_.add(Kind::ListBox, "List1");
    list.sorted = true;
    list.setGeometry(kFieldLeft, 1260, kFieldWidth, 1935);

    auto& write = window_.add(Kind::CommandButton, "CmdWrite");
    write.caption = "Write";
    write.isDefault = true;
    write.setGeometry(kFieldLeft, 3300, 2655, 435);
    auto& cancel = window_.add(Kind::CommandButton, "CmdCancel");
    cancel.caption = "Cancel";
    // Cancel's left edge is 6960 - 2655 = 4305, so its right edge lines up with the name field and
    // the list.
    cancel.setGeometry(kFieldLeft + kFieldWidth - 2655, 3300, 2655, 435);
}

// Each open replaces the stored folder and callback, so a callback from an earlier open that never
// closed is dropped without being called.
void DataLoggerFileDialog::open(const std::string& folder, std::string_view extension,
                                const std::vector<std::string>& names, Done done) {
    folder_ = folder;
    done_ = std::move(done);
    window_.at("LabelFolder").caption = textfile::join(folder, "");
    window_.at("LabelPattern").caption = "*" + std::string(extension);
    // The single blank is cut away by trimmed, so a field left untouched counts as empty when
    // Write is pressed.
    window_.at("Text1").text = " ";
    auto& list = window_.at("List1");
    list.clear();
    for (const auto& n : names) {
        list.addItem(n);
    }
    window_.show(/*asModal=*/true);
}

// A name of blanks alone names no file; a name that is a path would write
// outside the folder. Either way the dialog stays for another name.
void DataLoggerFileDialog::write() {
    const std::string name = trimmed(window_.at("Text1").text);
    if (name.empty()) {
        platform_.dialogs.message(" Warning!", "There is nothing to save! ", BoxIcon::Critical);
        return;
    }
    if (!datalogger::isPlainFileName(name)) {
        platform_.dialogs.message(" Warning!", kNotAFileName, BoxIcon::Critical);
        return;
    }
    close(textfile::join(folder_, name));
}

void DataLoggerFileDialog::close(std::optional<std::string> path) {
    window_.unload();
    // The callback is moved out and done_ is cleared before it runs. A second close then finds
    // nothing to call, and a callback that opens the dialog again keeps its new callback.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) {
        done(std::move(path));
    }
}

}  // namespace lec
