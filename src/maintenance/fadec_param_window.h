#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/frame_codec.h"
#include "core/transfer_handshake.h"
#include "forms/form.h"
#include "link/command_sender.h"
#include "maintenance/param_values.h"
#include "operation/engine_peers.h"
#include "operation/parameter_read.h"
#include "platform/platform.h"
#include "records/trend_charts.h"

namespace lec {

class ParamInputDialog;

// The parameter window `FadecParameters`: the 32-byte parameter table of the
// selected engine's FADEC, read from it, edited row by row in the input
// dialog, written back, reset to the defaults, kept in ParamSt.ini.
class FadecParamWindow : public ParameterWriter, public SelectionListener, public SpeedEntryOpener {
public:
    explicit FadecParamWindow(Context& context);
    ~FadecParamWindow();
    FadecParamWindow(const FadecParamWindow&) = delete;
    FadecParamWindow& operator=(const FadecParamWindow&) = delete;

    forms::Form& form() { return window_; }

    // The menu entry "FADEC Parameters".
    void open();
    // The 32 row titles (`TitreListeParam`) and the built-in defaults on the
    // display (`TableParamDefaut`).
    void TitreListeParam();
    void TableParamDefaut();
    // All 32 values "0".
    void zeroValues();
    // Another engine was selected on the main window: values "0", heading
    // "Selected LE : n".
    void selectionChanged() override;
    // Only the heading becomes "Selected LE : " + `le` (1..6); the values
    // stay (a read asked from the Read LE Settings window).
    void showSelected(int le);
    // The values found in ParamSt.ini at start-up.
    void loadValues(const param_values::ParamValues& values);
    // A parameter frame from engine index `le`: the values it carried.
    void parameterFrame(int le, const StatusFieldResults& fields);
    // The parameter write of the send routine for engine index `le`: slots
    // 0..31 of its row from the value texts. False when a value does not fit
    // in a byte: nothing may be sent, the user has been told.
    bool writeParameters(int le) override;
    // The main window's motor-speed field: the input dialog in speed mode.
    void openSpeedEntry() override;
    // Closed as by its close box (hidden, its values kept), with the input
    // dialog cancelled.
    void close();

    ParamInputDialog& inputDialog() { return *input_; }

    // The value text of row `row` (0..31), as `Label59(32 + row)` shows it.
    const std::string& valueText(int row) const;

private:
    // The controls as designed (fadec_param_window_layout.cpp), then what
    // each one does.
    void build();
    void wireControls();
    void enableButtons();
    void setValue(int row, std::string text);
    void setValues(const param_values::ParamValues& values);
    // "Read Settings" and "Write Settings": a transfer for the engine the
    // heading names, in line with every other transfer.
    void requestTransfer(TransferHandshake::Kind kind);
    // The heading names LE `le` (1..6; 0: none). The transfers asked for
    // another engine that have not gone out yet are given up: a write must
    // not carry the values of one engine to another.
    void setHeading(int le);
    void forget(TransferHandshake::Id id);
    void readFile();
    void storeFile();
    void editRow(int row, int x);
    void restoreTitleColours();
    std::string paramFilePath() const;
    // The window's left and top on the screen, in twips.
    int screenLeft() const;
    int screenTop() const;

    Context& context_;
    forms::Form& window_;
    forms::Form& log_;
    Platform& platform_;
    Channels& channels_;
    std::unique_ptr<ParamInputDialog> input_;
    Timer& buttonsTick_;  // Timer1: enables the action buttons every 300 ms
    ParameterRead reads_;
    // The engine of the heading (1..6; 0: none), and this window's transfers
    // that have not ended.
    int engine_ = 0;
    std::vector<TransferHandshake::Id> transfers_;
};

}  // namespace lec
