/*
 * Tests StringUtility's conversions between numbers and text, its character and case helpers,
 * tokenising, joining, replacing and line-ending helpers. Most tests run a table of cases with
 * SCOPED_TRACE naming the input, and several pin behaviour at the edges: negative input, empty
 * strings, values outside a digit's range and delimiters at either end.
 */
#include "engine/util/StringUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace StringUtility;
using Tokens = std::vector<std::string>;

TEST(StringUtility, NumbersToText)
{
    EXPECT_EQ(intToString(0), "0");
    EXPECT_EQ(intToString(-42), "-42");
    EXPECT_EQ(intToString(2147483647), "2147483647");
    EXPECT_EQ(shortToString(-32768), "-32768");
    EXPECT_EQ(longToString(9000000000L), "9000000000");
    // Floats print without trailing zeros and with at most six significant digits, switching to
    // exponent form for large or very small values, so 1234567 reads 1.23457e+06 and 1e-7 reads
    // 1e-07.
    EXPECT_EQ(floatToString(2.5f), "2.5");
    EXPECT_EQ(floatToString(3.0f), "3");
    EXPECT_EQ(floatToString(0.25f), "0.25");
    EXPECT_EQ(floatToString(1234567.0f), "1.23457e+06");
    EXPECT_EQ(floatToString(0.1f), "0.1");
    EXPECT_EQ(doubleToString(-0.125), "-0.125");
    EXPECT_EQ(doubleToString(1e-7), "1e-07");
    // Fixed values are 16.16 raw numbers: 0x18000 is 98304 / 65536 = 1.5.
    EXPECT_EQ(fixedToString(0x18000), "1.5");
    EXPECT_EQ(fixedToString(-0x4000), "-0.25");
}

TEST(StringUtility, LeadingZeroBelowTen)
{
    EXPECT_EQ(leadingZero(7), "07");
    EXPECT_EQ(leadingZero(0), "00");
    EXPECT_EQ(leadingZero(9), "09");
    EXPECT_EQ(leadingZero(10), "10");
    EXPECT_EQ(leadingZero(123), "123");
    // Any value below 10 gets a 0 in front, negatives included, so -3 reads 0-3.
    EXPECT_EQ(leadingZero(-3), "0-3");
}

TEST(StringUtility, BooleansAsWordsOrDigits)
{
    EXPECT_EQ(boolToString(true, true), "true");
    EXPECT_EQ(boolToString(false, true), "false");
    EXPECT_EQ(boolToString(true, false), "1");
    EXPECT_EQ(boolToString(false, false), "0");
    // With the second argument true only the exact word true reads as true; with it false only the
    // exact text 1 does, so case and spaces count.
    EXPECT_TRUE(stringToBool("true", true));
    EXPECT_FALSE(stringToBool("1", true));
    EXPECT_FALSE(stringToBool("True", true));
    EXPECT_TRUE(stringToBool("1", false));
    EXPECT_FALSE(stringToBool("true", false));
    EXPECT_FALSE(stringToBool(" 1", false));
    EXPECT_TRUE(stringToBool(std::string("true").c_str(), true));
}

TEST(StringUtility, TextToNumbersReadsOneLeadingValue)
{
    struct Case
    {
        const char* text;
        int asInt;
        float asFloat;
    };
    const Case cases[] = {
        {"12", 12, 12.0f},     {" -7x", -7, -7.0f}, {"x", 0, 0.0f},     {"", 0, 0.0f},
        {"42abc", 42, 42.0f},  {"2.5", 2, 2.5f},    {"1e2", 1, 100.0f}, {"\t 8 9", 8, 8.0f},
        {"abc", 0, 0.0f},      {"-0.5", 0, -0.5f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string("\"") + test.text + "\"");
        // Each conversion reads one leading value after whitespace and stops at the first
        // character that cannot continue it: 2.5 gives int 2, 1e2 gives int 1 but float 100, and
        // text with no number gives 0.
        EXPECT_EQ(stringToInt(std::string(test.text)), test.asInt);
        EXPECT_EQ(stringToInt(test.text), test.asInt);
        EXPECT_EQ(stringToShort(test.text), static_cast<short>(test.asInt));
        EXPECT_EQ(stringToLong(test.text), static_cast<long>(test.asInt));
        EXPECT_FLOAT_EQ(stringToFloat(std::string(test.text)), test.asFloat);
        EXPECT_FLOAT_EQ(stringToFloat(test.text), test.asFloat);
        EXPECT_DOUBLE_EQ(stringToDouble(test.text), static_cast<double>(test.asFloat));
    }
}

TEST(StringUtility, TextToFixedPointTruncates)
{
    EXPECT_EQ(stringToFixed("1.5"), 0x18000);
    EXPECT_EQ(stringToFixed("-0.25"), -0x4000);
    EXPECT_EQ(stringToFixed("x"), 0);
    EXPECT_EQ(stringToFixed("0.00001"), 0); // 0.65536 toward zero
    EXPECT_EQ(stringToFixed(std::string("2").c_str()), 0x20000);
}

TEST(StringUtility, CharactersAndCase)
{
    EXPECT_TRUE(isLetter('a'));
    EXPECT_TRUE(isLetter('Z'));
    EXPECT_FALSE(isLetter('_'));
    EXPECT_FALSE(isLetter('0'));
    // @ and [ sit right beside A and Z in ASCII, at the edges of the upper-case range.
    EXPECT_FALSE(isLetter('@'));
    EXPECT_FALSE(isLetter('['));
    EXPECT_EQ(charToDigit('0'), 0);
    EXPECT_EQ(charToDigit('9'), 9);
    // Characters that are not digits come back unchanged from charToDigit, and digitToChar returns
    // numbers above 9 unchanged, so 65 gives A.
    EXPECT_EQ(charToDigit('a'), 'a');
    EXPECT_EQ(digitToChar(0), '0');
    EXPECT_EQ(digitToChar(9), '9');
    EXPECT_EQ(digitToChar(65), 'A');
    EXPECT_EQ(upper("Abc1"), "ABC1");
    EXPECT_EQ(lower("Abc1-Z"), "abc1-z");
    EXPECT_EQ(toUpper('q'), 'Q');
    EXPECT_EQ(toLower('Q'), 'q');
    EXPECT_EQ(toUpper('!'), '!');
}

TEST(StringUtility, ReverseInPlace)
{
    for (const auto& test : std::vector<std::pair<std::string, std::string>>{
             {"abc", "cba"}, {"abcd", "dcba"}, {"a", "a"}, {"", ""}})
    {
        std::vector<char> text(test.first.begin(), test.first.end());
        // reverse works on a NUL-terminated buffer, so the terminator is added here; odd, even,
        // one-character and empty strings are tried.
        text.push_back('\0');
        reverse(text.data());
        EXPECT_STREQ(text.data(), test.second.c_str());
    }
}

TEST(StringUtility, TokeniseKeepsRunsOfNonDelimiters)
{
    struct Case
    {
        const char* text;
        const char* delimiters;
        Tokens tokens;
    };
    const Case cases[] = {
        {",a,,b,", ",", {"a", "b"}},
        {"a b c", " ", {"a", "b", "c"}},
        {"  lead and trail  ", " ", {"lead", "and", "trail"}},
        {"key=value;next", "=;", {"key", "value", "next"}},
        {"", ",", {}},
        {",,,", ",", {}},
        {"whole", ",", {"whole"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.text);
        // The vector starts with a stale entry to check that tokenise clears it before filling.
        Tokens tokens = {"stale"};
        tokenise(test.text, tokens, test.delimiters);
        EXPECT_EQ(tokens, test.tokens);
    }
}

TEST(StringUtility, TokeniseWithALimitLeavesTheRestInTheLastToken)
{
    struct Case
    {
        const char* text;
        unsigned limit;
        Tokens tokens;
    };
    const Case cases[] = {
        {"a b c", 2, {"a", "b c"}},
        {"a b c", 3, {"a", "b", "c"}},
        {"a b c", 5, {"a", "b", "c"}},
        {"a  b  c ", 2, {"a", "b  c "}},
        {" a b", 1, {"a b"}},
        {"", 2, {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string(test.text) + " / " + std::to_string(test.limit));
        Tokens tokens = {"stale"};
        // The limit is the most tokens made: the last takes the rest of the text once leading
        // delimiters are skipped, keeping spaces inside it and at its end.
        tokenise(test.text, tokens, " ", test.limit);
        EXPECT_EQ(tokens, test.tokens);
    }
}

TEST(StringUtility, JoinPutsTheSeparatorAfterEveryPart)
{
    // The separator follows every part, the last included; an empty list gives empty text.
    EXPECT_EQ(join({"a", "b"}, ","), "a,b,");
    EXPECT_EQ(join({}, ","), "");
    EXPECT_EQ(join({"x"}, " - "), "x - ");
}

TEST(StringUtility, ReplaceAllResumesPastTheInsertedText)
{
    struct Case
    {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    // The cases require the search to resume one character past each inserted text: removing a
    // from aaaa skips every other a and leaves aa.
    const Case cases[] = {
        {"\r\r\n", "\r", "", "\r\n"},
        {"a-b-c", "-", "+", "a+b+c"},
        {"aaaa", "a", "", "aa"},
        {"aa", "a", "aa", "aaa"}, // the original second a, right after the insert, is passed over
        {"abcabc", "bc", "X", "aXaX"},
        {"nothing here", "z", "y", "nothing here"},
        {"x.x", "x", "", "."},
        {"", "a", "b", ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(replaceAll(test.text, test.from, test.to), test.result);
    }
}

TEST(StringUtility, LineEndings)
{
    // Only the last line ending goes: \r\r\n loses its \r\n and keeps the first \r.
    EXPECT_EQ(stripLineEndings("\r\r\n"), "\r");
    EXPECT_EQ(stripLineEndings("line\r\n"), "line");
    EXPECT_EQ(crlfLineEnding("line\n"), "line\r\n");
    EXPECT_EQ(lfLineEnding("line\r\n"), "line\n");
    EXPECT_EQ(crLineEnding("line"), "line\r");
}
} // namespace
