/*
 * Checks the replay encoder against the decoder. Passes added in time order come back equal,
 * unchanged runs pack into a few bytes, and impossible passes are refused and leave the encoder
 * full. When a byte limit stops the encoder, what it kept still decodes. encodeAll and decodeAll
 * join the two halves and fail the test on any refusal or decoding problem.
 */
#include "engine/replay/ReplayEncoder.h"

#include "engine/replay/ReplayDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Decodes every pass, and records a failure if the decoder stops on a problem rather than at the
// end.
std::vector<ReplayPass> decodeAll(const std::string& bytes)
{
    ReplayDecoder decoder(bytes);
    std::vector<ReplayPass> passes;
    ReplayPass pass;
    while (decoder.next(pass))
        passes.push_back(pass);
    EXPECT_FALSE(decoder.failed()) << decoder.problem;
    return passes;
}

std::string encodeAll(const std::vector<ReplayPass>& passes)
{
    // A limit of 1 << 24 bytes is far above what these tests produce, so add should refuse only
    // invalid passes.
    ReplayEncoder encoder(1 << 24);
    for (const ReplayPass& pass : passes)
        EXPECT_TRUE(encoder.add(pass));
    return encoder.bytes();
}

// Pressed (1) or pressed again (2) controls, by their places in the pad.
std::uint32_t pad(const std::vector<std::pair<int, std::uint32_t>>& statuses)
{
    // Each control takes two bits at 2 * control. pad({{3, 1}}) is 1 << 6 = 0x40, and pad({{11,
    // 1}, {0, 2}}) is (1 << 22) | 2.
    std::uint32_t packed = 0;
    for (const auto& [control, status] : statuses)
        packed |= status << (2 * control);
    return packed;
}
} // namespace

TEST(ReplayEncoder, PassesComeBackAsTheyWentIn)
{
    // A game's start well after the program's, steady frames with a jitter,
    // a held direction, START, paused frames, a focus loss in between, and
    // steps outside the short range both ways.
    const std::vector<ReplayPass> passes = {
        {PASS_FRAME, 5210, 0},
        {PASS_FRAME, 5244, 0},
        {PASS_FRAME, 5278, pad({{3, 1}})},
        {PASS_FRAME, 5313, pad({{3, 1}})},
        {PASS_FRAME, 5347, pad({{3, 1}})},
        {PASS_FRAME, 5381, pad({{3, 1}, {10, 1}})},
        {PASS_PAUSED_FRAME, 5431, 0},
        {PASS_PAUSED_FRAME, 5481, pad({{1, 2}})},
        {PASS_PAUSED_FRAME, 5581, 0},
        {PASS_FOCUS_LOST, 5581, 0},
        {PASS_FRAME, 9000000, pad({{11, 1}, {0, 2}})},
        {PASS_FRAME, 9000024, pad({{11, 1}, {0, 2}})},
        {PASS_FRAME, 9000078, pad({{11, 1}, {0, 2}})},
    };
    // Paused frames, a focus loss at the same time as the last paused frame, and the jump to
    // 9000000 ms all come back unchanged.
    EXPECT_EQ(decodeAll(encodeAll(passes)), passes);
}

TEST(ReplayEncoder, ARunOfUnchangedPassesTakesAFewBytes)
{
    std::vector<ReplayPass> passes;
    // One pass every 34 ms with one pad: once the step and pad repeat, the rest can be carried as
    // runs, which is what keeps the size to 16 bytes.
    for (std::uint32_t n = 0; n < 100000; ++n)
        passes.push_back({PASS_FRAME, 1000 + 34 * n, pad({{2, 1}})});
    const std::string bytes = encodeAll(passes);
    EXPECT_LE(bytes.size(), 16u);
    EXPECT_EQ(decodeAll(bytes), passes);

    // count must agree with the 100000 passes that next hands out.
    ReplayDecoder decoder(bytes);
    std::uint64_t counted = 0;
    ASSERT_TRUE(decoder.count(counted));
    EXPECT_EQ(counted, passes.size());
}

// The worst half hour: every pass a new pad and a step too long for the
// lead byte. Real games, whose frames come 34 ms or so apart, take about
// a byte a pass.
TEST(ReplayEncoder, HalfAnHourOfTheBusiestPlayStaysUnderAMegabyte)
{
    // 1800000 ms at 34 ms a pass gives 52942 passes, so the bound allows under 19 bytes a pass on
    // average.
    const std::uint32_t halfHourMs = 30 * 60 * 1000;
    std::vector<ReplayPass> passes;
    std::uint32_t time = 0;
    for (std::uint32_t n = 0; time < halfHourMs; ++n)
    {
        time += 34;
        // The pad puts status 1 or 2, alternating, on control n % 12, so no two neighbouring
        // passes share a pad.
        passes.push_back({PASS_FRAME, time, pad({{static_cast<int>(n % 12), 1 + n % 2}})});
    }
    const std::string busiest = encodeAll(passes);
    EXPECT_LT(busiest.size(), 1000000u);
    EXPECT_EQ(decodeAll(busiest), passes);
}

TEST(ReplayEncoder, RefusesWhatNoPassCanBeAndEverythingAfterIt)
{
    const struct
    {
        const char* what;
        ReplayPass refused;
    } cases[] = {
        {"an unknown kind", {7, 2000, 0}},
        {"a status of 3", {PASS_FRAME, 2000, 3u << 4}},
        {"bits above the twelve controls", {PASS_FRAME, 2000, 1u << 24}},
        {"a time before the last pass's", {PASS_FRAME, 999, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ReplayEncoder encoder(1024);
        ASSERT_TRUE(encoder.add({PASS_FRAME, 1000, 0}));
        EXPECT_FALSE(encoder.add(c.refused));
        // After a refusal, even a valid later pass is refused, and the encoder keeps only the
        // first pass.
        EXPECT_FALSE(encoder.add({PASS_FRAME, 3000, 0}));
        EXPECT_TRUE(encoder.full());
        EXPECT_EQ(encoder.count(), 1u);
        EXPECT_EQ(decodeAll(encoder.bytes()), (std::vector<ReplayPass>{{PASS_FRAME, 1000, 0}}));
    }
}

TEST(ReplayEncoder, StopsAtItsByteLimitWithWhatItKeptIntact)
{
    ReplayEncoder encoder(64);
    std::vector<ReplayPass> kept;
    for (std::uint32_t n = 0; n < 100; ++n)
    {
        // Steps of 100000 ms and a changing pad make the 64-byte limit run out within the 100
        // passes, as the full() check below relies on.
        const ReplayPass pass = {PASS_FRAME, 100000 * n, pad({{static_cast<int>(n % 12), 1}})};
        if (!encoder.add(pass))
            break;
        kept.push_back(pass);
    }
    EXPECT_TRUE(encoder.full());
    EXPECT_FALSE(kept.empty());
    EXPECT_LE(encoder.bytes().size(), 64u);
    // Everything accepted before the limit still decodes, so reaching the limit leaves no partial
    // pass behind.
    EXPECT_EQ(decodeAll(encoder.bytes()), kept);
}
