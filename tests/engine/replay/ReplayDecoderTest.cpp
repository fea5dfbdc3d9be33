/*
 * Checks the replay decoder on hand-built bytes: next hands out passes one at a time, and count
 * totals them. On broken input both must stop with the same problem. A lead byte either starts a
 * frame, with flags saying whether a step number and a three-byte pad follow, or, with its low two
 * bits set, repeats the last pass as a run.
 */
#include "engine/replay/ReplayDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{
// Turns byte values into a string, so each test can write its packed replay as numbers.
std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (const int value : values)
        out.push_back(static_cast<char>(value));
    return out;
}

// Lead bytes: a frame whose step follows as a number, with and without the
// pad; a run of n.
const int FRAME_LONG_STEP = 31 << 3;
const int FRAME_LONG_STEP_PAD = FRAME_LONG_STEP | 4;
// run(5) = 3 | (4 << 2) = 19: the low two bits mark a run, and the bits above hold the count minus
// one.
int run(const int& n)
{
    return 3 | ((n - 1) << 2);
}
// 3 | (63 << 2) = 255 fills the count field; it is the lead byte of a run whose length follows as
// a number.
const int LONG_RUN = 3 | (63 << 2);
} // namespace

TEST(ReplayDecoder, RefusesBrokenPassesWithAReasonAndNeverRunsPastTheBytes)
{
    const struct
    {
        const char* what;
        // Numbers take seven bits a byte, with the top bit saying more follows, so a sixth byte or
        // a value past 32 bits is refused. Status 3 is not a pad state. In the last case the long
        // step times the long run carries the 32-bit clock past its end.
        std::string packed;
    } cases[] = {
        {"a run before any pass", bytes({run(5)})},
        {"a step cut short", bytes({FRAME_LONG_STEP, 0x80})},
        {"a pad cut short", bytes({FRAME_LONG_STEP_PAD, 10, 1, 0})},
        {"a number of six bytes", bytes({FRAME_LONG_STEP, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01})},
        {"a number past 32 bits", bytes({FRAME_LONG_STEP, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})},
        {"a status of 3", bytes({FRAME_LONG_STEP_PAD, 10, 3, 0, 0})},
        {"a run that carries the clock past its end",
         bytes({FRAME_LONG_STEP, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, LONG_RUN, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F})},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ReplayDecoder stepping(c.packed);
        ReplayPass pass;
        int handedOut = 0;
        // The bound of 100 ends the loop even if a broken decoder kept handing out passes.
        while (stepping.next(pass) && handedOut < 100)
            ++handedOut;
        EXPECT_TRUE(stepping.failed());
        EXPECT_FALSE(stepping.problem.empty());

        // A second decoder over the same bytes checks that count reports exactly the problem that
        // next found.
        ReplayDecoder counting(c.packed);
        std::uint64_t passes = 0;
        EXPECT_FALSE(counting.count(passes));
        EXPECT_EQ(counting.problem, stepping.problem);
    }
}

TEST(ReplayDecoder, ARunRepeatsTheLastPassStepAndPad)
{
    // A frame 2000 ms in with RIGHT held, then 70 more like it (a long run).
    const std::string packed = bytes({FRAME_LONG_STEP_PAD, 0xD0, 0x0F, 0x40, 0, 0, LONG_RUN, 6});
    // The step bytes 0xD0, 0x0F read as 0x50 + 0x0F * 128 = 2000. The three pad bytes 0x40, 0, 0
    // put status 1 on control 3, and the trailing 6 encodes the 70 repeats.
    ReplayDecoder decoder(packed);
    ReplayPass pass;
    std::uint32_t expectedTime = 0;
    int passes = 0;
    while (decoder.next(pass))
    {
        // Every repeat keeps the step, so the times run 2000, 4000 and onward.
        expectedTime += 2000;
        EXPECT_EQ(pass.time, expectedTime);
        EXPECT_EQ(pass.pad, 0x40u);
        EXPECT_EQ(pass.kind, PASS_FRAME);
        ++passes;
    }
    EXPECT_FALSE(decoder.failed()) << decoder.problem;
    EXPECT_EQ(passes, 71);
}
