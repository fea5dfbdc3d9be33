#include "engine/replay/ReplayRecorder.h"

#include "engine/replay/ReplayDecoder.h"
#include "engine/replay/ReplayPass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
std::vector<ReplayPass> played(const ReplayRecorder& recorder)
{
    const std::string packed = recorder.passes();
    ReplayDecoder decoder(packed);
    std::vector<ReplayPass> passes;
    for (ReplayPass pass; decoder.next(pass);)
        passes.push_back(pass);
    EXPECT_FALSE(decoder.failed()) << decoder.problem;
    return passes;
}

// Each pass keeps what ran, when, and the pad as the state read it in
// that pass; a pass that did not read the pad (a loss of focus) keeps the
// pad of the pass before, all released before any was read.
TEST(ReplayRecorder, APassKeepsItsKindItsTimeAndThePadTheStateRead)
{
    ReplayRecorder recorder(1000);
    recorder.passRan(PASS_FOCUS_LOST, 1010);
    recorder.padRead(1u << 20);
    recorder.passRan(PASS_PAUSED_FRAME, 1060);
    recorder.passRan(PASS_FOCUS_LOST, 1070);
    recorder.padRead(0);
    recorder.passRan(PASS_PAUSED_FRAME, 1110);
    recorder.padRead(1u << 6);
    recorder.passRan(PASS_FRAME, 1144);

    const std::vector<ReplayPass> expected = {
        {PASS_FOCUS_LOST, 1010, 0},         {PASS_PAUSED_FRAME, 1060, 1u << 20}, {PASS_FOCUS_LOST, 1070, 1u << 20},
        {PASS_PAUSED_FRAME, 1110, 0},       {PASS_FRAME, 1144, 1u << 6},
    };
    EXPECT_EQ(played(recorder), expected);
    EXPECT_EQ(recorder.startTime(), 1000u);
    EXPECT_EQ(recorder.passCount(), 5u);
    EXPECT_TRUE(recorder.whole());
}

// Memory is bounded: past the byte limit the recording takes no more
// passes and says it is not whole; what it kept still plays.
TEST(ReplayRecorder, ARecordingStopsGrowingAtItsByteLimit)
{
    ReplayRecorder recorder(0, 64);
    for (std::uint32_t n = 0; n < 1000; ++n)
    {
        recorder.padRead(n % 2 == 0 ? 1u : 4u);
        recorder.passRan(PASS_FRAME, 34 * (n + 1));
    }
    EXPECT_FALSE(recorder.whole());
    EXPECT_LE(recorder.passes().size(), 64u);
    EXPECT_GT(recorder.passCount(), 5u);
    EXPECT_LT(recorder.passCount(), 1000u);
    EXPECT_EQ(played(recorder).size(), recorder.passCount());
}
} // namespace
