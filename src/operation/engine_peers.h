#pragma once

// What starting and stopping tells the rooms above it, as typed calls: each
// is implemented there and handed to EngineControl by Program.
namespace lec {

// What a start clears beyond its own room: the alarm menu's marks, the alarm
// latches and the FADEC error flags (the alarm report implements it).
class StartClears {
public:
    // Whose FADEC error codes are reported afresh.
    enum class ErrorFlags { SelectedLe, AllLe };
    // The alarm menu's entries lose their marks.
    virtual void clearMarks() = 0;
    // Every latch is cleared, so that each alarm is reported afresh, and the
    // alarm windows are loaded (hidden) so that they supervise.
    virtual void clearForStart(ErrorFlags errors) = 0;

protected:
    ~StartClears() = default;
};

// Told when the user selects another engine in the LE table (the FADEC
// Parameters window follows the selection).
class SelectionListener {
public:
    virtual void selectionChanged() = 0;

protected:
    ~SelectionListener() = default;
};

}  // namespace lec
