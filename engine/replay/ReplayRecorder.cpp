#include "engine/replay/ReplayRecorder.h"

#include "engine/replay/ReplayPass.h"

#include <cassert>

ReplayRecorder::ReplayRecorder(const std::uint32_t& startTime, const std::size_t& byteLimit)
    : encoder(byteLimit), start(startTime), pad(0), readsThisPass(0)
{
}

void ReplayRecorder::padRead(const std::uint32_t& statuses)
{
    // A pass holds one reading of the pad: a state that read it twice in
    // one pass could not be played back as it ran.
    assert(readsThisPass == 0 && "a recorded state reads the pad at most once a pass");
    pad = statuses;
    ++readsThisPass;
}

// A pass that did not read the pad keeps the pad of the pass before, which
// costs nothing in the packed passes.
void ReplayRecorder::passRan(const std::uint8_t& kind, const std::uint32_t& time)
{
    ReplayPass pass;
    pass.kind = kind;
    pass.time = time;
    pass.pad = pad;
    encoder.add(pass);
    readsThisPass = 0;
}
