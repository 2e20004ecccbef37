#pragma once

#include <functional>

#include "core/context.h"
#include "core/transfer_handshake.h"

namespace lec {

// The window that shows the tables the reads bring (the Read LE Settings
// window): every start closes it, and a start's read refills the engine's
// list when the window is there again by then.
class TableView {
public:
    virtual ~TableView() = default;
    virtual void closeForStart() = 0;
    virtual void refill(int le) = 0;
};

// The FADEC parameter read that a start does before it gives its order, and
// the reads of the windows that show a table. The reads go through the one
// transfer handshake (core/transfer_handshake.h), so a read asked for while
// another transfer goes on waits in line for its turn. A FADEC that does not
// answer within kLimitMs gives up the read: the user is told, and the next
// transfer in line goes on.
class ParameterRead {
public:
    static constexpr int kLimitMs = TransferHandshake::kLimitMs;

    enum class Outcome {
        Read,      // the table arrived and its confirmation has closed
        NoAnswer,  // the time limit ran out first
        Dropped,   // when its turn came the reader no longer wanted it
    };
    using Done = std::function<void(Outcome)>;
    // What the table is read for: a start waits on it, a view only shows it.
    // It decides what the user is told when the FADEC does not answer.
    enum class Purpose { Start, Show };

    explicit ParameterRead(Context& context);

    // Reads LE index `le`'s table now, or after the transfers already in
    // line. `stillWanted` (may be empty) is asked when a read that had to
    // wait gets its turn; `done` runs once, with how the read ended.
    TransferHandshake::Id request(int le, Done done, std::function<bool()> stillWanted = {},
                                  Purpose purpose = Purpose::Start);
    // The time limit's timer ("ReadLimit").
    Timer& limitTimer() { return transfers_.limitTimer(); }
    // A transfer is going on (and maybe others wait behind it).
    bool busy() const { return transfers_.busy(); }
    // A start with nothing to read (its port is closed).
    void nothingToRead(int le) { transfers_.nothingToRead(le); }

    // The view of the tables read; it gives itself when it is built.
    void setView(TableView* view) { view_ = view; }
    // A start closes the view.
    void closeViewForStart() {
        if (view_ != nullptr) {
            view_->closeForStart();
        }
    }
    // A start keeps LE index `le`'s table just read: the view shows it.
    void showRead(int le) {
        if (view_ != nullptr) {
            view_->refill(le);
        }
    }

private:
    void tellNoAnswer(int le, Purpose purpose);

    Context& context_;
    TransferHandshake& transfers_;
    TableView* view_ = nullptr;
};

}  // namespace lec
