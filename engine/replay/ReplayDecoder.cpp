/*
 * Reads the packed passes record by record into `last`, its step and a count of pending copies. A
 * pass record sets the kind, pad and step and leaves one copy pending, while a run record only
 * adds copies. Each copy handed out moves the clock on by the step, so the first pass's step is
 * its time counted from zero. The first fault stops every later read.
 */
#include "engine/replay/ReplayDecoder.h"

#include "engine/replay/ReplayCoding.h"

#include <limits>

using namespace ReplayCoding;

namespace
{
const std::uint64_t CLOCK_END = std::numeric_limits<std::uint32_t>::max();
} // namespace

ReplayDecoder::ReplayDecoder(const std::string& bytes) : bytes(bytes), at(0), lastStep(0), pending(0), started(false)
{
}

bool ReplayDecoder::next(ReplayPass& pass)
{
    if (failed())
        return false;
    if (pending == 0)
    {
        std::uint8_t lead = 0;
        // Bytes ending between records is the normal end, with no problem set.
        if (at == bytes.size())
            return false;
        if (!readByte(lead))
            return false;
        const bool read = (lead & KIND_MASK) == RUN ? readRun(lead) : readPass(lead);
        if (!read)
            return false;
    }
    if (!advance(1))
        return false;
    --pending;
    pass = last;
    return true;
}

bool ReplayDecoder::count(std::uint64_t& passes)
{
    passes = 0;
    while (!failed())
    {
        if (pending > 0)
        {
            // A whole run is added in one multiplication, so a run of billions costs no more than
            // a run of one.
            if (!advance(pending))
                return false;
            passes += pending;
            pending = 0;
        }
        if (at == bytes.size())
            return true;
        std::uint8_t lead = 0;
        if (!readByte(lead))
            return false;
        if (!((lead & KIND_MASK) == RUN ? readRun(lead) : readPass(lead)))
            return false;
    }
    return false;
}

// A pass record: its kind, its step and maybe the pad. The pass is handed
// out by the caller, as the one pass of a run of one.
bool ReplayDecoder::readPass(const std::uint8_t& lead)
{
    const std::uint32_t stepCode = static_cast<std::uint32_t>(lead) >> STEP_SHIFT;
    std::uint32_t step = stepCode + SHORT_STEP_BASE;
    // Code 31 means the step follows as a number, which replaces the short value.
    if (stepCode == LONG_STEP && !readNumber(step))
        return false;
    // Without pad bytes the pad stays as the last pass left it.
    std::uint32_t pad = last.pad;
    if (lead & PAD_FOLLOWS)
    {
        pad = 0;
        for (int byte = 0; byte < PAD_BYTES; ++byte)
        {
            std::uint8_t value = 0;
            if (!readByte(value))
                return false;
            pad |= static_cast<std::uint32_t>(value) << (8 * byte);
        }
        if (!isPad(pad))
            return fail("a pad status that is not 0, 1 or 2");
    }
    started = true;
    last.kind = static_cast<std::uint8_t>(lead & KIND_MASK);
    last.pad = pad;
    lastStep = step;
    pending = 1;
    return true;
}

bool ReplayDecoder::readRun(const std::uint8_t& lead)
{
    if (!started)
        return fail("a run before the first pass");
    const std::uint32_t code = static_cast<std::uint32_t>(lead) >> RUN_SHIFT;
    std::uint32_t extra = 0;
    if (code == LONG_RUN && !readNumber(extra))
        return false;
    // Code 5 gives 6 copies; code 63 with 10 following gives 10 + 63 + 1 = 74.
    pending = code == LONG_RUN ? static_cast<std::uint64_t>(extra) + SHORT_RUNS + 1 : code + 1;
    return true;
}

bool ReplayDecoder::advance(const std::uint64_t& steps)
{
    // Refuses before adding, so the time never wraps: at 4294967000 with a step of 34, 295 / 34 =
    // 8 steps fit and 9 are refused. A step of 0 never moves the clock.
    if (lastStep > 0 && steps > (CLOCK_END - last.time) / lastStep)
        return fail("times past the end of the clock");
    last.time = static_cast<std::uint32_t>(last.time + lastStep * steps);
    return true;
}

bool ReplayDecoder::readByte(std::uint8_t& byte)
{
    if (at >= bytes.size())
        return fail("the passes end in the middle of one");
    byte = static_cast<std::uint8_t>(bytes[at++]);
    return true;
}

bool ReplayDecoder::readNumber(std::uint32_t& value)
{
    std::uint64_t result = 0;
    for (std::size_t n = 0; n < LONGEST_NUMBER; ++n)
    {
        std::uint8_t byte = 0;
        if (!readByte(byte))
            return false;
        result |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * n);
        // A clear top bit ends the number; five groups can give 35 bits, so the value is checked
        // against 32.
        if ((byte & 0x80) == 0)
        {
            if (result > CLOCK_END)
                return fail("a number too large");
            value = static_cast<std::uint32_t>(result);
            return true;
        }
    }
    return fail("a number too long");
}

bool ReplayDecoder::fail(const char* why)
{
    // Only the first fault is kept; returning false lets callers write return fail(...).
    if (problem.empty())
        problem = why;
    return false;
}
