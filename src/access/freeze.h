#pragma once

#include <array>

#include "core/context.h"

namespace lec {

// "Freeze" (`mnuRegulateActive`, Functions menu): every lit engine is asked
// to freeze its regulation (request code 1 with mode 4 in its command
// frames); the entry is checked, and Timer63 releases the freeze 30 s later
// (code 0 with mode 4) and takes the check mark off. The charts read the
// check mark. The entry is offered only while the selected engine is lit.
class Freeze {
public:
    static constexpr const char* kEntry = "mnuRegulateActive";
    static constexpr int kReleaseMs = 30000;

    explicit Freeze(Context& context);

    // Timer3, every second: the entry shows while the selected engine is in
    // phase 5.
    void offerRule();

private:
    void freeze();
    void release();

    Context& context_;
    Timer& releaseDelay_;  // Timer63: releases the freeze 30 s after it
    // The engines the freeze went to: each gets the release, even one that
    // has left phase 5 meanwhile.
    std::array<bool, kLeCount> frozen_{};
};

}  // namespace lec
