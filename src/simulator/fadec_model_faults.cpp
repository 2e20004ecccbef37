// The faults a test can give the simulated FADEC: garbled and forced fields,
// split, shortened and lengthened frames, and clearing them all. Sending
// applies them; this is where they are set.
#include "simulator/fadec_model.h"

#include <algorithm>

namespace lec::sim {

namespace {

std::size_t fieldIndex(int field) {
    return static_cast<std::size_t>(std::clamp(field, 0, kStatusFields - 1));
}

bool validField(int field) {
    return field >= 0 && field < kStatusFields;
}

}  // namespace

void FadecModel::garble(int field, std::string text) {
    if (validField(field)) {
        garbled_[fieldIndex(field)] = std::move(text);
    }
}

void FadecModel::ungarble(int field) {
    if (validField(field)) {
        garbled_[fieldIndex(field)].reset();
    }
}

void FadecModel::force(int field, int value) {
    if (validField(field)) {
        forced_[fieldIndex(field)] = value;
    }
}

void FadecModel::release(int field) {
    if (validField(field)) {
        forced_[fieldIndex(field)].reset();
    }
}

void FadecModel::splitFrames(int firstPiece, int pauseMs) {
    splitFirst_ = std::max(0, firstPiece);
    splitPauseMs_ = std::max(0, pauseMs);
}

void FadecModel::dropCharacters(int count, int at) {
    dropCount_ = std::max(0, count);
    dropAt_ = at;
}

void FadecModel::insertCharacters(std::string extra, int at) {
    insertText_ = std::move(extra);
    insertAt_ = at;
}

void FadecModel::clearFaults() {
    silent_ = false;
    unsynchronised_ = false;
    garbled_ = {};
    forced_ = {};
    errorCode_ = 0;
    splitFrames(0, 0);
    dropCount_ = 0;
    insertText_.clear();
}

}  // namespace lec::sim
