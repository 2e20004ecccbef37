#pragma once

#include <array>
#include <optional>
#include <utility>

#include "core/context.h"
#include "forms/control.h"
#include "forms/form.h"
#include "maintenance/coefficients_file.h"

namespace lec {

// The LE data window `Coefficients`: the 15 conversion coefficients of each
// activated engine, one text box each, columns packed from the left in
// engine order. Every close writes Coefficients.ini and puts the texts in
// force (`LeCoefficients`): the LE table's coefficient view and the data
// logger's values follow from the next status frame. Only a box that holds a
// decimal number is taken; a box that does not shows red, keeps the entry in
// force, and the line `Label7` says why.
class CoefficientsWindow {
public:
    static constexpr int kLoadDelayMs = 50;  // Timer1
    static constexpr int kLayoutMs = 200;    // Timer2

    // Column k of the activated engines stands at kFirstColumn + k x
    // kColumnPitch; the window ends kRightMargin after the next free place.
    static constexpr int kFirstColumn = 5160;
    static constexpr int kColumnPitch = 720;
    static constexpr int kRightMargin = 155;
    // The why line: two lines of text between the two sections, right of
    // the "FADEC Voltages" heading, as wide as the window leaves it.
    static constexpr int kWhyLeft = 1800;
    static constexpr int kWhyRightMargin = 120;

    static constexpr Colour kNotANumber = Colour::rgb(255, 0, 0);
    // The line that tells why a red box is not taken: " is not a decimal
    // number: " between the box's engine and row and the value in use, then
    // " stays in use" («LE-2 [LFC] is not a decimal number: 1 stays in use»).
    static constexpr const char* kWhyLine = "Label7";

    // "Meaning" rows with no entry: hidden, and disabled in LE-1's column.
    static constexpr bool spareRow(int row) { return (row >= 5 && row <= 9) || row >= 12; }
    static constexpr const char* kBoxes[kLeCount] = {"Text1", "Text2", "Text3",
                                                     "Text4", "Text5", "Text6"};

    explicit CoefficientsWindow(Context& context);
    ~CoefficientsWindow() = default;
    CoefficientsWindow(const CoefficientsWindow&) = delete;
    CoefficientsWindow& operator=(const CoefficientsWindow&) = delete;

    forms::Form& form() { return form_; }

    // "LE Data": shown without blocking.
    void open() { form_.show(); }
    // Closed as by its close box, which stores the table.
    void close() { form_.unload(); }

    // The 200 ms tick: the columns of the activated engines and the width.
    void layOut();

private:
    // The controls as designed (coefficients_window_layout.cpp), then what
    // each one does.
    void build();
    void wireControls();

    void onLoad();
    void onUnload();
    void loadTable();
    void save();
    void showValidity(forms::Control& box);
    void boxChanged(int le, int row);
    // A box in view whose text is no number.
    bool refused(int le, int row);
    void explainRefusal();
    // The why line's width follows the window's.
    void fitWhyLine();
    forms::Control& box(int le, int row) { return *boxes_[at(le)][at(row)]; }

    Context& context_;
    forms::Form& form_;
    Channels& channels_;
    Timer& loadDelay_;   // Timer1: fills the table 50 ms after loading
    Timer& layoutTick_;  // Timer2: lays the columns out every 200 ms

    std::array<std::array<forms::Control*, coefficients_file::kRows>, kLeCount> boxes_{};
    std::array<forms::Control*, kLeCount> headings_{};
    // The boxes hold the table: a close before that saves nothing.
    bool filled_ = false;
    // The box typed into last (engine, row): the line speaks of it while it
    // is refused.
    std::optional<std::pair<int, int>> lastTyped_;
};

}  // namespace lec
