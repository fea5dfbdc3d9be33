#pragma once

#include "engine/replay/ReplayPass.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Packs the passes of a replay as they come, into the compact form of the
// replay file: about a byte a pass, and a few bytes for a run of passes
// that repeat the one before (the same kind, pad and time step). Memory
// is bounded by the byte limit; past it nothing more is kept.
class ReplayEncoder
{
public:
    explicit ReplayEncoder(const std::size_t& byteLimit);

    // False when the pass is not kept: the limit is reached, the pass is
    // of no known kind or its pad is not a pad's, or its time is before
    // the last pass's. Once one is refused, every later one is too.
    bool add(const ReplayPass& pass);
    // The passes kept so far, packed; a run still open is written out.
    std::string bytes() const;
    std::uint32_t count() const { return passes; }
    bool full() const { return refused; }

private:
    void writePass(std::string& out, const ReplayPass& pass, const std::uint32_t& step) const;
    void writeRun(std::string& out) const;

    std::size_t limit;
    std::string packed;
    ReplayPass last;
    std::uint32_t lastStep;
    // Passes after the last written one that repeat it.
    std::uint32_t run;
    std::uint32_t passes;
    bool refused;
};
