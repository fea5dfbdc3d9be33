/*
 * Tests TextLineCache without rendering anything. Lines are added under their text and style, and
 * find returns null for a miss. A full cache evicts the least recently used line, and every field
 * of the style is part of what tells lines apart.
 */
#include "engine/graphics/TextLineCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
TextLineCache::Style plain()
{
    // No font, size 16, mode 0, white on black: the base style that each test varies.
    return TextLineCache::Style{nullptr, 16, 0, Colour(WHITE), Colour(BLACK)};
}

TextLineCache::Line lineOf(const std::string& text, const TextLineCache::Style& style)
{
    TextLineCache::Line line;
    line.text = text;
    line.style = style;
    return line;
}
} // namespace

// Full, the cache gives up the line used longest ago; finding a line counts
// as using it.
TEST(TextLineCacheTest, DropsTheLeastRecentlyUsedLine)
{
    TextLineCache cache;
    for (unsigned n = 0; n < TextLineCache::CAPACITY; ++n)
        cache.add(lineOf(std::to_string(n), plain()));
    // Finding "0" makes it the most recent line, so "1" becomes the oldest.
    ASSERT_NE(cache.find("0", plain()), nullptr);
    // Adding past CAPACITY removes one line, so the size stays at CAPACITY.
    cache.add(lineOf("new", plain()));
    EXPECT_EQ(cache.size(), TextLineCache::CAPACITY);
    EXPECT_EQ(cache.find("1", plain()), nullptr) << "used longest ago";
    EXPECT_NE(cache.find("0", plain()), nullptr);
    EXPECT_NE(cache.find("new", plain()), nullptr);
}

struct FieldChange
{
    const char* name;
    std::function<void(TextLineCache::Style&)> apply;
};

class TextLineCacheStyleTest : public ::testing::TestWithParam<FieldChange>
{
};

// A line is found only in the style it was drawn in.
TEST_P(TextLineCacheStyleTest, EachStyleFieldTellsLinesApart)
{
    TextLineCache cache;
    cache.add(lineOf("Score", plain()));
    TextLineCache::Style other = plain();
    // Changes only the one field that the parameter names.
    GetParam().apply(other);
    EXPECT_EQ(cache.find("Score", other), nullptr);
    EXPECT_NE(cache.find("Score", plain()), nullptr);
}

int someFont = 0; // stands for an open font: only its address is compared

// One case for each Style field; the case's name becomes the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(
    Fields, TextLineCacheStyleTest,
    ::testing::Values(
        FieldChange{"Font", [](TextLineCache::Style& s) { s.font = reinterpret_cast<TTF_Font*>(&someFont); }},
        FieldChange{"PointSize", [](TextLineCache::Style& s) { s.pointSize = 12; }},
        FieldChange{"RenderMode", [](TextLineCache::Style& s) { s.renderMode = 1; }},
        FieldChange{"Foreground", [](TextLineCache::Style& s) { s.foreground = Colour(RED); }},
        FieldChange{"Background", [](TextLineCache::Style& s) { s.background = Colour(BLUE); }}),
    [](const ::testing::TestParamInfo<FieldChange>& info) { return std::string(info.param.name); });
