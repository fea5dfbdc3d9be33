#pragma once

#include "engine/replay/ReplayPass.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Unpacks the passes of a replay one by one, checking each as it goes, so
// a replay of any length is read with no more memory than its bytes.
class ReplayDecoder
{
public:
    // The bytes must outlive the decoder.
    explicit ReplayDecoder(const std::string& bytes);

    // The next pass; false at the end of the bytes or at the first fault,
    // which `problem` then names.
    bool next(ReplayPass& pass);
    // Counts the passes left without producing them; false on a fault.
    // A run of any length is counted at once.
    bool count(std::uint64_t& passes);
    bool failed() const { return !problem.empty(); }

    std::string problem;

private:
    bool readByte(std::uint8_t& byte);
    bool readNumber(std::uint32_t& value);
    bool readPass(const std::uint8_t& lead);
    bool readRun(const std::uint8_t& lead);
    bool advance(const std::uint64_t& steps);
    bool fail(const char* why);

    const std::string& bytes;
    std::size_t at;
    ReplayPass last;
    std::uint32_t lastStep;
    // Repeats of `last` still to be handed out.
    std::uint64_t pending;
    // A pass record has been read, so a run has a pass to repeat.
    bool started;
};
