/*
 * Tests for the line scrambler. Encrypting a plain line gives one scrambled byte per character,
 * then the seed byte, then a NUL. The checks cover the byte band of that output, round trips for
 * every name and score text under every seed byte, and how a seed is picked from the clock while
 * seeds 0 and 10 are refused. Damaged lines must still decrypt without running past their bytes.
 * The helpers build the seed bytes and score texts; expectRoundTrip holds the shape and round-trip
 * checks that the tests share.
 */
#include "game/Encryption.h"

#include "engine/core/ErrorHandler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Every seed byte: the game stores all but 0 and 10, which older builds
// could store too.
std::vector<signed char> everySeedByte()
{
    std::vector<signed char> seeds;
    // The counter is an int because a signed char counter would wrap from 127 back to -128 and
    // never end the loop.
    for (int seed = -128; seed <= 127; ++seed)
        seeds.push_back(static_cast<signed char>(seed));
    return seeds;
}

// The decimal texts of the file's numbers: every length from 1 to 10
// digits at both ends of its range, and the largest score.
std::vector<std::string> scoreTexts()
{
    std::vector<std::string> texts;
    // The power is 64-bit because it reaches 10^10, which does not fit in 32 bits.
    std::uint64_t power = 1;
    for (int digits = 1; digits <= 10; ++digits)
    {
        texts.push_back(std::to_string(power));
        // The largest text of each length, capped at the largest 32-bit value. With ten digits,
        // 10^10 - 1 = 9999999999 exceeds 4294967295, so 4294967295 is pushed instead.
        texts.push_back(std::to_string(power * 10 - 1 > 4294967295u ? 4294967295u : power * 10 - 1));
        power *= 10;
    }
    texts.push_back("0");
    // The most negative 32-bit value, the form in which the oldest files stored large scores.
    texts.push_back("-2147483648");
    // The single digits stand for the last-entry line, which holds a place from 0 to 9.
    for (int place = 0; place <= 9; ++place)
        texts.push_back(std::to_string(place));
    return texts;
}

void expectRoundTrip(Encryption& encryption, const std::string& plain)
{
    const std::string scrambled = encryption.encryptBuffer(plain);
    ASSERT_EQ(scrambled.size(), plain.size() + 2) << plain;
    EXPECT_EQ(scrambled[scrambled.size() - 2], static_cast<char>(encryption.seed));
    EXPECT_EQ(scrambled.back(), '\0');
    for (std::size_t i = 0; i < plain.size(); ++i)
    {
        // Read as unsigned so that bytes above 127 compare as 128..255 and not as negative values.
        const int byte = static_cast<unsigned char>(scrambled[i]);
        // Never NUL nor a line feed, so a line stays one line.
        ASSERT_GE(byte, 45) << plain << " seed " << int(encryption.seed);
        // The band 45..218 matches an offset of 0 to 128 added to the characters in use: '-' (45)
        // at the low end, and 'Z' (90) + 128 = 218 at the high end.
        ASSERT_LE(byte, 218) << plain << " seed " << int(encryption.seed);
    }
    // Read back as a loaded line is: with the line feed after the NUL.
    EXPECT_EQ(encryption.decryptBuffer(scrambled + "\n"), plain) << "seed " << int(encryption.seed);
}

TEST(Encryption, AbcScramblesToThreeBytesTheSeedAndNul)
{
    Encryption encryption(static_cast<signed char>(42));
    const std::string scrambled = encryption.encryptBuffer("ABC");

    ASSERT_EQ(scrambled.size(), 5u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_GE(static_cast<unsigned char>(scrambled[i]), 65);
        // 195 is 'C' (67) plus the largest offset, 128.
        EXPECT_LE(static_cast<unsigned char>(scrambled[i]), 195);
    }
    EXPECT_EQ(scrambled[3], 42);
    EXPECT_EQ(scrambled[4], '\0');
    EXPECT_NE(scrambled.substr(0, 3), "ABC");
    // An object with a different seed still decrypts the line, so decryption takes the seed from
    // the byte before the NUL, not from the object.
    EXPECT_EQ(Encryption(static_cast<signed char>(-5)).decryptBuffer(scrambled), "ABC");
}

TEST(Encryption, EveryNameRoundTrips)
{
    // All 26^3 = 17576 names, checked under both ends of the seed range and under 11, the seed
    // next to the refused 10.
    for (const signed char seed : {static_cast<signed char>(1), static_cast<signed char>(-128),
                                   static_cast<signed char>(127), static_cast<signed char>(11)})
    {
        Encryption encryption(seed);
        std::string name = "AAA";
        for (name[0] = 'A'; name[0] <= 'Z'; ++name[0])
            for (name[1] = 'A'; name[1] <= 'Z'; ++name[1])
                for (name[2] = 'A'; name[2] <= 'Z'; ++name[2])
                    expectRoundTrip(encryption, name);
    }
}

TEST(Encryption, EverySeedByteRoundTripsNamesScoresAndPlaces)
{
    const std::vector<std::string> names = {"AAA", "ZZZ", "AZA", "QVL", "MZB"};
    for (const signed char seed : everySeedByte())
    {
        // The seed is assigned directly rather than through setSeed, which refuses 0 and 10. This
        // way the older builds' seeds are covered too.
        Encryption encryption;
        encryption.seed = seed;
        for (const std::string& name : names)
            expectRoundTrip(encryption, name);
        for (const std::string& number : scoreTexts())
            expectRoundTrip(encryption, number);
    }
}

TEST(Encryption, EqualLinesScrambleEquallyWithinASeed)
{
    Encryption encryption(static_cast<signed char>(99));
    const std::string first = encryption.encryptBuffer("5000");
    // The line scrambled in between must not change the result: each line's offsets start again
    // from the seed.
    encryption.encryptBuffer("ZZZ");
    EXPECT_EQ(encryption.encryptBuffer("5000"), first);

    encryption.setSeed(static_cast<signed char>(98));
    EXPECT_NE(encryption.encryptBuffer("5000"), first);
}

// Seeds 0 and 10 cannot be stored: a clock value that wraps to either is
// drawn again, and the setter refuses them.
TEST(Encryption, SeedsZeroAndTenAreNeverChosen)
{
    // A nonzero expected value is the clock's low byte read as signed. 128 gives -128, 255 gives
    // -1, 257 gives 1, -257 gives -1, and 1700000001 = 256 * 6640625 + 1 gives 1. Every zero case
    // has a low byte of 0 or 10, for example 266 = 256 + 10 and -246 = -256 + 10.
    const struct
    {
        int time;
        int expected; // 0: drawn again, anything storable
    } cases[] = {
        {1, 1}, {127, 127}, {128, -128}, {255, -1}, {257, 1}, {-1, -1}, {-257, -1}, {1700000001, 1},
        {0, 0}, {256, 0}, {512, 0}, {-256, 0}, {10, 0}, {266, 0}, {-246, 0}, {2147483647 - 245, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.time);
        // The seed is drawn fifty times, since a refused value is drawn again and may come out
        // differently on each call.
        for (int draw = 0; draw < 50; ++draw)
        {
            const int seed = Encryption::seedFromClock(c.time);
            EXPECT_NE(seed, 0);
            EXPECT_NE(seed, 10);
            if (c.expected != 0)
            {
                EXPECT_EQ(seed, c.expected);
            }
        }
    }

    Encryption encryption(static_cast<signed char>(7));
    EXPECT_EQ(encryption.setSeed(static_cast<signed char>(0)), TARNIK_ERROR);
    EXPECT_EQ(encryption.setSeed(static_cast<signed char>(10)), TARNIK_ERROR);
    EXPECT_EQ(encryption.seed, 7);
    // The constructor given 0 or 10 does not keep it, and neither does the default constructor.
    EXPECT_TRUE(Encryption::isStorableSeed(Encryption(static_cast<signed char>(0)).seed));
    EXPECT_TRUE(Encryption::isStorableSeed(Encryption(static_cast<signed char>(10)).seed));
    EXPECT_TRUE(Encryption::isStorableSeed(Encryption().seed));
}

TEST(Encryption, DecryptsDamagedLinesWithoutReadingOutside)
{
    Encryption encryption(static_cast<signed char>(3));
    const std::string cases[] = {
        std::string(), std::string("\0", 1), std::string("\0\x05\0", 3), "x", "\n", std::string(300, '\xff'),
        std::string("\x80\x80\x80\x01\0", 5),
    };
    for (const std::string& line : cases)
    {
        const std::string plain = encryption.decryptBuffer(line);
        const std::size_t end = line.find('\0');
        const std::size_t scrambled = end == std::string::npos ? line.size() : end;
        // The plain text is one byte shorter than the bytes before the first NUL, the last of
        // those being the seed byte. For example, "x" gives 0 and 300 bytes of 0xff give 299; a
        // line that starts with NUL gives 0.
        EXPECT_EQ(plain.size(), scrambled > 0 ? scrambled - 1 : 0);
        EXPECT_EQ(plain.find('\0'), std::string::npos);
    }
}
} // namespace
