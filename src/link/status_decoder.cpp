/*
 * Decodes each light engine's status frame into the shared channels and the status table's cells.
 * handleFrame parses the text into optional fields and copies the readable ones into the LE's
 * record. It then settles the synchronisation and bank values and passes the frame to
 * parameterFrame when the bank marks a parameter frame, or to normalFrame otherwise. normalFrame
 * updates each changed value and its cell, then reads either the hour counters or the
 * measurements, depending on the record's frame mode. Whatever the caller must act on (a FADEC
 * stop, a new error code, counters, parameters, a fresh SHT reading) comes back in the returned
 * StatusFrameSeen.
 */
#include "link/status_decoder.h"

#include <string>

#include "core/fadec_param_table.h"
#include "core/protocol.h"
#include "core/settings_store.h"
#include "core/slots.h"

namespace lec {

namespace {

// Coefficient rows of the measurements.
constexpr int kCoefLpc = 0;
constexpr int kCoefLfc = 1;
constexpr int kCoefVis = 2;
constexpr int kCoefRh = 3;
constexpr int kCoefIr = 4;
constexpr int kCoefVcc = 10;

std::string decimal(long long value) {
    return std::to_string(value);
}

}  // namespace

StatusDecoder::StatusDecoder(Context& context)
    : table_(context.table), channels_(context.channels), settings_(context.settings) {
}

// Reads the stored record, not the current frame, so a field that was unreadable in this frame
// gives its last readable value.
std::int16_t StatusDecoder::slot(int le, int k) const {
    return channels_.LeRecord[at(le)][at(k)];
}

StatusFrameSeen StatusDecoder::handleFrame(int le, std::string_view text) {
    const StatusFieldResults fields = parseStatusFrame(text);
    storeFields(le, fields);
    auto& channel = channels_.le[at(le)];

    // Unlike the other fields, an unreadable field 30 is not left at its old
    // value: a frame shifted by lost characters must not be answered on the
    // strength of the previous frame's 123.
    const auto& sync = fields[slot::kSynchro];
    channel.LeSynchro = sync == kSynchroReady ? kSynchroReady : 0;
    if (const auto& bank = fields[slot::kBankIndex]) {
        storeByte(channel.LeBank, *bank);
    }
    StatusFrameSeen seen;
    // This is the bank just read, or the stored one if this frame's bank field was unreadable;
    // parameterFrame resets it to 0 afterwards.
    if (channel.LeBank == kParameterFrame) {
        parameterFrame(le, fields);
        seen.parameters = fields;
    } else {
        normalFrame(le, fields, seen);
    }
    return seen;
}

// An unreadable field keeps the record's old value. LeRecordIn is refreshed from the record for
// every field either way, so both arrays hold the last readable value of each field.
void StatusDecoder::storeFields(int le, const StatusFieldResults& fields) {
    auto& record = channels_.LeRecord[at(le)];
    auto& in = channels_.LeRecordIn[at(le)];
    for (int k = 0; k < kStatusFields; ++k) {
        if (const auto& value = fields[at(k)]) {
            record[at(k)] = *value;
        }
        storeByte(in[at(k)], record[at(k)]);
    }
}

void StatusDecoder::normalFrame(int le, const StatusFieldResults& fields, StatusFrameSeen& seen) {
    auto& channel = channels_.le[at(le)];
    const auto field = [&](int k) -> const std::optional<std::int16_t>& { return fields[at(k)]; };

    // A cell is rewritten only when storeByte returns true for its field, so an unreadable field
    // leaves both the channel value and its cell as they were.
    if (field(slot::kPhase) && storeByte(channel.LePhase, *field(slot::kPhase))) {
        cell(LeColumn::Phase, le).caption = decimal(channel.LePhase);
    }
    // An unreadable start/stop field compares unequal to kOrderStop, so it never reports a stop,
    // and neither does an LE whose stored phase is kPhaseOff.
    seen.fadecStop = channel.LePhase != kPhaseOff && field(slot::kStartStop) == kOrderStop;
    if (field(slot::kActivationConfirm)) {
        storeByte(channel.LeActConfirm, *field(slot::kActivationConfirm));
    }
    if (field(slot::kRampStep) && storeByte(channel.LeStep, *field(slot::kRampStep))) {
        cell(LeColumn::Step, le).caption = decimal(channel.LeStep);
    }
    if (field(slot::kErrorCode) && storeByte(channel.LeErrorCode, *field(slot::kErrorCode))) {
        seen.errorCode = channel.LeErrorCode;
    }
    if (field(slot::kMatTemp) && storeByte(channel.LeMat, *field(slot::kMatTemp))) {
        cell(LeColumn::Mat, le).caption = decimal(channel.LeMat);
        // The text is ten times the value: an LeMat of 25 gives "250".
        channel.LeMatText = decimal(channel.LeMat * 10LL);
    }
    if (field(slot::kShtTemp) && storeByte(channel.LeSht, *field(slot::kShtTemp))) {
        cell(LeColumn::Sht, le).caption =
            channel.LeSht == kNoSensor ? "---" : decimal(channel.LeSht);
        channel.LeShtText = decimal(channel.LeSht * 10LL);
        seen.shtRead = true;
    }

    // The mode comes from the record, so a counter request stays in force across frames whose mode
    // field is unreadable. In a counter frame the measurement slots carry counter bytes, so
    // measurements is skipped.
    const bool counterFrame = slot(le, slot::kFrameMode) == kCounterFrame;
    if (counterFrame) {
        seen.counters = hourCounters(le);
    } else {
        measurements(le, fields);
    }

    if (field(slot::kMotorDa)) {
        storeByte(channel.LeMotorDa, *field(slot::kMotorDa));
    }
    if (field(slot::kStampVersion) && storeByte(channel.LeVersion, *field(slot::kStampVersion))) {
        cell(LeColumn::Version, le).caption = decimal(channel.LeVersion);
    }
    if (field(slot::kTachoM)) {
        storeByte(channel.LeTachoM, *field(slot::kTachoM));
    }
    if (field(slot::kTachoV1)) {
        storeByte(channel.LeTachoV1, *field(slot::kTachoV1));
    }
    if (field(slot::kTachoV2)) {
        storeByte(channel.LeTachoV2, *field(slot::kTachoV2));
    }
    if (counterFrame) {
        // The request has been answered.
        channel.LeMode = 0;
        // Clearing the record's mode as well makes the next frame decode as measurements unless
        // its own mode field asks for counters again.
        channels_.LeRecord[at(le)][slot::kFrameMode] = 0;
    }
}

void StatusDecoder::showMeasurement(int le, LeColumn column, Byte raw, int coefficient,
                                    bool noSensorZero) {
    auto& target = cell(column, le);
    // The order matters: a missing sensor shows "0" even when coefficients are on, and only
    // otherwise is the raw or scaled value shown.
    if (noSensorZero && raw == kNoSensor) {
        target.caption = "0";
        return;
    }
    if (settings_.settings().CoefficientView == 0) {
        target.caption = decimal(raw);
        return;
    }
    // With CoefficientView on, a raw 40 and a factor of 0.5 give 20. That is formatted by vccText
    // for the kCoefVcc row and by numberText for all others.
    const double scaled = raw * factor(le, coefficient);
    target.caption = coefficient == kCoefVcc ? status::vccText(scaled) : status::numberText(scaled);
}

// Writes through a member pointer so that one helper fills each measurement's text field. Unlike
// the cell, this text is always scaled, whatever CoefficientView says.
void StatusDecoder::setScaledText(int le, std::string LeChannel::*text, Byte raw, int coefficient) {
    channels_.le[at(le)].*text = status::numberText(raw * factor(le, coefficient));
}

// A coefficient counts for its leading number, as Coefficients.ini has always
// been read; one that does not start with a number counts as 0, never as the
// previous factor or a stale reading. (The LE data window puts only texts
// that are a number as a whole in the table; others come from older files.)
double StatusDecoder::factor(int le, int coefficient) const {
    return status::coefficientValue(channels_.LeCoefficients[at(le)][at(coefficient)])
        .value_or(0.0);
}

void StatusDecoder::measurements(int le, const StatusFieldResults& fields) {
    auto& channel = channels_.le[at(le)];
    const auto field = [&](int k) -> const std::optional<std::int16_t>& { return fields[at(k)]; };

    if (field(slot::kLpc) && storeByte(channel.LeLpc, *field(slot::kLpc))) {
        channel.LeLpcCopy = channel.LeLpc;
        setScaledText(le, &LeChannel::LeLpcText, channel.LeLpc, kCoefLpc);
        showMeasurement(le, LeColumn::Lpc, channel.LeLpc, kCoefLpc, false);
    }
    if (field(slot::kLfc) && storeByte(channel.LeLfc, *field(slot::kLfc))) {
        channel.LeLfcCopy = channel.LeLfc;
        setScaledText(le, &LeChannel::LeLfcText, channel.LeLfc, kCoefLfc);
        showMeasurement(le, LeColumn::Lfc, channel.LeLfc, kCoefLfc, false);
    }
    // The Bat cell is set to "---" on every measurement frame, whatever the frame holds.
    cell(LeColumn::Bat, le).caption = "---";
    if (field(slot::kVcc) && storeByte(channel.LeVcc, *field(slot::kVcc))) {
        showMeasurement(le, LeColumn::Vcc, channel.LeVcc, kCoefVcc, false);
    }
    if (field(slot::kVis) && storeByte(channel.LeVis, *field(slot::kVis))) {
        setScaledText(le, &LeChannel::LeVisText, channel.LeVis, kCoefVis);
        showMeasurement(le, LeColumn::Vis, channel.LeVis, kCoefVis, true);
    }
    if (field(slot::kIr) && storeByte(channel.LeIr, *field(slot::kIr))) {
        setScaledText(le, &LeChannel::LeIrText, channel.LeIr, kCoefIr);
        showMeasurement(le, LeColumn::Ir, channel.LeIr, kCoefIr, true);
    }
    if (field(slot::kRh) && storeByte(channel.LeRh, *field(slot::kRh))) {
        setScaledText(le, &LeChannel::LeRhText, channel.LeRh, kCoefRh);
        showMeasurement(le, LeColumn::Rh, channel.LeRh, kCoefRh, true);
    }
    if (field(slot::kAd13)) {
        storeByte(channel.LeAd13, *field(slot::kAd13));
    }
}

// The nine counter bytes sit in the record slots from kLfc onward; they are read from the record,
// so an unreadable slot gives its previous value.
HourCounterBytes StatusDecoder::hourCounters(int le) const {
    HourCounterBytes counters;
    for (int k = 0; k < 9; ++k) {
        counters.bytes[at(k)] = slot(le, slot::kLfc + k);
    }
    return counters;
}

void StatusDecoder::parameterFrame(int le, const StatusFieldResults& fields) {
    bool maxShtRead = false;
    // Field k of a parameter frame goes to row k, column le of LeParam. maxShtRead is set only
    // when storeByte returns true for the max SHT row.
    for (int k = 0; k < kStatusFields; ++k) {
        if (const auto& value = fields[at(k)]) {
            const bool stored = storeByte(channels_.LeParam[at(k)][at(le)], *value);
            maxShtRead = maxShtRead || (k == fadec_param::kRowMaxSht && stored);
        }
    }
    // The SHT limit is the FADEC's from the first table read on, whether a
    // start or a user asked for it.
    if (maxShtRead) {
        auto& channel = channels_.le[at(le)];
        // Only the value modulo 100 is kept: a stored 175 gives 75.
        channel.LeMaxSht =
            static_cast<Byte>(channels_.LeParam[at(fadec_param::kRowMaxSht)][at(le)] % 100);
        channel.LeMaxShtKnown = 1;
    }
    // Resetting the bank makes the next frame count as a normal frame unless its own bank field is
    // readable and says otherwise.
    channels_.le[at(le)].LeBank = 0;
}

}  // namespace lec
