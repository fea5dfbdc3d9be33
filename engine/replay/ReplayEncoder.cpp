/*
 * Compares each pass with the last one written. One with the same kind, pad and step only grows an
 * open run; any other first closes the run into `packed` and then writes a pass record. The open
 * run stays out of `packed` until then, so bytes() writes it into a copy and later passes can
 * still extend it.
 */
#include "engine/replay/ReplayEncoder.h"

#include "engine/replay/ReplayCoding.h"

#include <limits>

using namespace ReplayCoding;

ReplayEncoder::ReplayEncoder(const std::size_t& byteLimit)
    : limit(byteLimit), lastStep(0), run(0), passes(0), refused(false)
{
}

bool ReplayEncoder::add(const ReplayPass& pass)
{
    if (!refused)
        refused = !isKind(pass.kind) || !isPad(pass.pad) || (passes > 0 && pass.time < last.time) ||
                  passes == std::numeric_limits<std::uint32_t>::max();
    // The first pass's step is its time from zero, as the decoder counts it.
    const std::uint32_t step = passes == 0 ? pass.time : pass.time - last.time;
    const bool repeats = passes > 0 && pass.kind == last.kind && pass.pad == last.pad && step == lastStep;
    // Room for this pass and for the run record that may follow it.
    if (!refused && packed.size() + LONGEST_PASS + LONGEST_RUN > limit)
        refused = true;
    if (refused)
        return false;
    if (repeats)
    {
        last.time = pass.time;
        ++run;
    }
    else
    {
        // `last` and `passes` still describe the previous pass here, which writePass needs to tell
        // whether the pad changed.
        writeRun(packed);
        run = 0;
        writePass(packed, pass, step);
        last = pass;
        lastStep = step;
    }
    ++passes;
    return true;
}

std::string ReplayEncoder::bytes() const
{
    std::string out = packed;
    writeRun(out);
    return out;
}

void ReplayEncoder::writePass(std::string& out, const ReplayPass& pass, const std::uint32_t& step) const
{
    const bool padChanged = passes == 0 || pass.pad != last.pad;
    // Steps 24 to 54 fit in the lead byte: 34 gives code 10, so the lead is kind | 80; 20 gives
    // code 31, followed by the number 20.
    const bool shortStep = step >= SHORT_STEP_BASE && step - SHORT_STEP_BASE < LONG_STEP;
    const std::uint32_t stepCode = shortStep ? step - SHORT_STEP_BASE : LONG_STEP;
    out.push_back(static_cast<char>(pass.kind | (padChanged ? PAD_FOLLOWS : 0u) | (stepCode << STEP_SHIFT)));
    if (!shortStep)
        writeNumber(out, step);
    if (padChanged)
        for (int byte = 0; byte < PAD_BYTES; ++byte)
            out.push_back(static_cast<char>((pass.pad >> (8 * byte)) & 0xFF));
}

void ReplayEncoder::writeRun(std::string& out) const
{
    if (run == 0)
        return;
    // A run of 63 gives code 62; 64 gives code 63 followed by the number 0; 200 gives 63 followed
    // by 136.
    if (run <= SHORT_RUNS)
    {
        out.push_back(static_cast<char>(RUN | ((run - 1) << RUN_SHIFT)));
        return;
    }
    out.push_back(static_cast<char>(RUN | (LONG_RUN << RUN_SHIFT)));
    writeNumber(out, run - SHORT_RUNS - 1);
}
