#pragma once

#include <cstdint>

// The values the FADEC protocol gives a meaning to, in one place: what a
// status frame reports and what a command frame asks. Slot numbers are in
// core/slots.h, the frames' geometry and codecs in core/frame_codec.h, the
// parameter table's rows in core/fadec_param_table.h. Standard library only:
// the FADEC model shares these files with the program.
namespace lec {

using Byte = std::uint8_t;

// Slot 30 of a status frame: the FADEC waits for a command frame.
inline constexpr Byte kSynchroReady = 123;
// A sensor slot that reads 255 has no sensor behind it.
inline constexpr Byte kNoSensor = 255;

// The phases of slot 1. Phase 0 is the only one in which a start is taken;
// 1 to 4 are the ignition steps; the set-point applies in phase 5; phase 6
// follows a stop or a failed start.
inline constexpr Byte kPhaseOff = 0;
inline constexpr Byte kPhaseLit = 5;
inline constexpr Byte kPhaseRest = 6;

// The rest after a stop (phase 6), in seconds: the FADEC's, and the countdown
// the program shows for it.
inline constexpr int kRestSeconds = 60;

// The order of slot 2 (`LeCommand`). Once given, an order stays in every
// command frame until the other one replaces it.
inline constexpr Byte kOrderNone = 0;
inline constexpr Byte kOrderStart = 1;
inline constexpr Byte kOrderStop = 2;

// `TransferState`, sent in slot 0 of the selected engine's command frame.
inline constexpr Byte kTransferNone = 0;
inline constexpr Byte kTransferWrite = 1;  // slots 1..31 carry the parameter table
inline constexpr Byte kTransferRead = 2;   // the FADEC answers with its table

// Slot 0 of a status frame that carries the parameter table.
inline constexpr Byte kParameterFrame = 2;

// `LeMode`, sent in slot 31: 4 says a request code stands in slot 12. In a
// status frame slot 31 reads 5 when slots 13..21 carry the hour counters.
inline constexpr Byte kModeNormal = 0;
inline constexpr Byte kModeRequest = 4;
inline constexpr Byte kCounterFrame = 5;

// Request codes (`LeRequestCode`, slot 12, with mode 4).
inline constexpr Byte kRequestEndFreeze = 0;
inline constexpr Byte kRequestFreeze = 1;
inline constexpr Byte kRequestResetSLamp = 2;
inline constexpr Byte kRequestResetHLamp = 3;
inline constexpr Byte kRequestResetMagnetron = 4;
inline constexpr Byte kRequestCounters = 5;

// Window layouts are in twips; picture surfaces are drawn in pixels.
inline constexpr int kTwipsPerPixel = 15;

}  // namespace lec
