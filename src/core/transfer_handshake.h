#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "core/channels.h"
#include "forms/form.h"
#include "platform/platform.h"

namespace lec {

// What the confirmation window says when a transfer went through: the table
// of LE index `le` arrived, or a table was sent.
std::string readConfirmation(int le);
inline constexpr const char* kWriteConfirmation = "Backup completed successfully ! ";

// The transfer of a FADEC parameter table, read or written. The request rides
// in slot 0 of its engine's next command frame; a read ends when the
// confirmation of that engine's table has closed, a write when the
// confirmation of the frame that carried the table has closed. SelectedLe
// (as a transfer sets it), TransferState and TransferDone are written here
// and nowhere else.
//
// There is one request in slot 0 at a time: a transfer asked for while
// another goes on waits in line, whoever asks (a start, a window). A request
// stays with the engine it was asked for even when another engine is
// selected before it goes out. A transfer that has not ended within kLimitMs
// is given up: its request, if still waiting for a frame, is withdrawn, and
// the one who asked is told and tells the user.
class TransferHandshake {
public:
    static constexpr int kLimitMs = 10000;

    enum class Kind { Read, Write };
    enum class Outcome {
        Done,      // the confirmation has closed
        NoAnswer,  // the time limit ran out first
        Dropped,   // it never went out: not wanted any more, or refused
    };
    using Done = std::function<void(Outcome)>;
    // Asked when a request that had to wait gets its turn; false drops it.
    using StillWanted = std::function<bool()>;
    using Id = std::uint64_t;

    TransferHandshake(forms::Form& log, Platform& platform, Channels& channels);

    // A transfer for LE index `le`, now or after those already in line.
    // `done` runs once, with how it ended.
    Id request(int le, Kind kind, Done done, StillWanted stillWanted = {});
    // Gives up transfer `id` if its request has not gone out yet.
    void cancel(Id id);
    // A transfer is going on (and maybe others wait behind it).
    bool busy() const { return current_.has_value(); }
    // The time limit's timer ("ReadLimit").
    Timer& limitTimer() { return limit_; }

    // --- The command sender ---
    // What slot 0 of LE index `le`'s command frame carries: the request still
    // waiting for that engine; "none" for the selected engine otherwise;
    // nullopt where slot 0 echoes the FADEC.
    std::optional<Byte> slotZero(int le) const;
    // LE index `le`'s next frame is to be the parameter table.
    bool writeDue(int le) const;
    // A command frame of LE index `le` went out on its open port (or could not
    // be built): a request waiting for that engine has been used.
    void frameSent(int le);
    // The write due for LE index `le` could not be carried (a value no byte
    // holds): nothing was sent, and the write ends here.
    void writeRefused(int le);

    // --- The confirmation window ---
    void confirmationClosed();

    // A start with nothing to read (its port is closed) goes on as if its
    // read had ended: the engine becomes the selected one. Only while no
    // transfer is going on.
    void nothingToRead(int le);

private:
    struct Transfer {
        Id id = 0;
        int le = 0;
        Kind kind = Kind::Read;
        Done done;
        StillWanted stillWanted;
        bool sent = false;
    };

    bool waitingFor(int le) const;
    void begin(Transfer transfer);
    void noAnswer();
    void finish(Outcome outcome);
    void beginNext();

    Channels& channels_;
    Timer& limit_;
    Id nextId_ = 1;
    std::optional<Transfer> current_;
    std::deque<Transfer> waiting_;
};

}  // namespace lec
