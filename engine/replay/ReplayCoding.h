#pragma once

#include <cstdint>
#include <string>

// The packed form of a replay's passes, shared by its encoder and decoder
// (docs/replay-format.md describes it byte by byte).
//
// Each record starts with a lead byte whose two lowest bits say what it is:
// a pass of kind 0 to 2, or 3 for a run that repeats the last pass. A pass
// record has bit 2 set when the pad's three bytes follow, and in bits 3 to
// 7 its time step: 0 to 30 for a step of 24 to 54 milliseconds (a frame
// comes every 34 ms or so, a paused one every 50), or 31 when the step
// follows as a number. A run record holds in bits 2 to 7 its length less
// one, or 63 when the length less 64 follows as a number. A number is
// unsigned LEB128 of at most five bytes that fits in 32 bits.
namespace ReplayCoding
{
const std::uint32_t KIND_MASK = 0x03;
const std::uint32_t RUN = 3;
const std::uint32_t PAD_FOLLOWS = 0x04;
const int STEP_SHIFT = 3;
const std::uint32_t SHORT_STEP_BASE = 24;
const std::uint32_t LONG_STEP = 31;
const int RUN_SHIFT = 2;
const std::uint32_t SHORT_RUNS = 63;
const std::uint32_t LONG_RUN = 63;
const int PAD_BYTES = 3;
const int PAD_CONTROLS = 12;
const std::size_t LONGEST_NUMBER = 5;
const std::size_t LONGEST_PASS = 1 + LONGEST_NUMBER + PAD_BYTES;
const std::size_t LONGEST_RUN = 1 + LONGEST_NUMBER;

bool isKind(const std::uint32_t& kind);
// Twelve two-bit statuses of 0, 1 or 2, and nothing above them.
bool isPad(const std::uint32_t& pad);
void writeNumber(std::string& out, std::uint32_t value);
} // namespace ReplayCoding
