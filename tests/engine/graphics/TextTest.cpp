/*
 * Exercises Text with a real TrueType font from the data directory. It prints onto 320 x 240
 * canvases in the display's format and compares them with pieces printed separately. The fixture
 * skips every test when the font file is absent, and it measures the width of "-" as the unit for
 * spaces and tabs. printed draws one string on a blank canvas, and composed draws several pieces.
 * printsLikeTheFirst compares a print that refreshes the glyph cache with one drawn from it. The
 * tests cover cursor movement, wrapping, alignment, the per-size glyph cache, render modes,
 * printing without a font and moving a Text.
 */
#include "engine/graphics/Text.h"

#include "engine/core/ErrorHandler.h"
#include "engine/graphics/Glyph.h"
#include "engine/util/StringUtility.h"
#include "tests/engine/graphics/DrawingFixture.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

namespace
{
// OTHER_FONT is needed only by the font-change test, which skips without it.
const char* const FONT = QUINTAVEL_DATA_DIR "/font/origami.ttf";
const char* const OTHER_FONT = QUINTAVEL_DATA_DIR "/font/quintavel.ttf";
// The point size also picks the row of the glyph cache: row FONT_SIZE - 1.
const unsigned FONT_SIZE = 16;
// Mixes digits, letters, punctuation and spaces, so a style change touches many different glyphs.
const char* const SCORE_LINE = "Score:12345 Mult: 3X";
} // namespace

// A text in the game's menu font, and blank canvases in the display's
// format to print on and compare.
class TextTest : public VideoModeFixture
{
protected:
    // Virtual so that a derived fixture can open another depth; no fixture here overrides it, so
    // all these tests run at 32.
    virtual int depth() const { return 32; }

    void SetUp() override
    {
        openMode(depth());
        // GTEST_SKIP in SetUp skips the test body, and text stays null.
        if (!std::filesystem::exists(FONT))
            GTEST_SKIP() << "no font at " << FONT;
        text = std::make_unique<Text>();
        ASSERT_EQ(text->loadFont(FONT, FONT_SIZE), TARNIK_OK);
        dash = width("-");
    }

    // Widths come from Text's own measure, so the expected positions follow the font's metrics.
    int width(const std::string& s) const { return text->getDimensions(s).x; }

    SurfacePtr canvas() const
    {
        SurfacePtr surface = makeSurface(320, 240, screen->format->BitsPerPixel);
        // A black canvas makes countOtherThan(BLACK) count exactly what was printed.
        fillAll(surface.get(), Colour(BLACK));
        return surface;
    }

    // What printing the string at (x, y) onto a blank canvas gives.
    SurfacePtr printed(const std::string& s, const int& x, const int& y)
    {
        SurfacePtr surface = canvas();
        // The position is set before every print, so the result does not depend on earlier prints.
        text->setPosition(x, y);
        text->print(surface.get(), s);
        return surface;
    }

    // Pieces printed one by one, each at its own start.
    struct Piece
    {
        std::string s;
        int x, y;
    };
    SurfacePtr composed(const std::vector<Piece>& pieces)
    {
        SurfacePtr surface = canvas();
        for (const Piece& piece : pieces)
        {
            text->setPosition(piece.x, piece.y);
            text->print(surface.get(), piece.s);
        }
        return surface;
    }

    // Prints the string at (x, y) twice, each onto a blank canvas: the
    // first renders the glyphs that are out of date, the second draws them
    // from the cache. The second must end at the first's cursor with its
    // pixels.
    ::testing::AssertionResult printsLikeTheFirst(const std::string& s, const int& x, const int& y)
    {
        SurfacePtr first = printed(s, x, y);
        // Recorded before the second print overwrites cursor.
        const Vector2di after = text->cursor;
        // An empty first print would let the comparison pass with nothing drawn.
        if (countOtherThan(first.get(), Colour(BLACK)) == 0)
            return ::testing::AssertionFailure() << "nothing was printed";
        SurfacePtr later = printed(s, x, y);
        if (text->cursor != after)
            return ::testing::AssertionFailure() << "the second print ends at (" << text->cursor.x << ","
                                                 << text->cursor.y << "), not (" << after.x << "," << after.y << ")";
        if (!samePixels(first.get(), later.get()))
            return ::testing::AssertionFailure() << "the second print differs";
        return ::testing::AssertionSuccess();
    }

    // Created in SetUp after the font check, so it stays null in skipped tests.
    std::unique_ptr<Text> text;
    // Width of "-", the unit in which the advances of space and tab are measured.
    int dash = 0;
};

TEST_F(TextTest, EachPrintStartsAtTheStartUnlessRelative)
{
    SurfacePtr twice = canvas();
    text->setPosition(40, 50);
    // Without relativity each print starts again at (40, 50), so the second "AB" covers the first
    // and the cursor ends after one "AB".
    text->print(twice.get(), "AB");
    text->print(twice.get(), "AB");
    EXPECT_EQ(text->cursor, Vector2di(40 + width("AB"), 50));
    EXPECT_TRUE(sameDrawing(twice.get(), printed("AB", 40, 50).get()));

    SurfacePtr continued = canvas();
    // With relativity the second print goes on from the cursor, which gives the same picture as
    // one print of "ABAB".
    text->setRelativity(true);
    text->setPosition(40, 50);
    text->print(continued.get(), "AB");
    text->print(continued.get(), "AB");
    EXPECT_EQ(text->cursor, Vector2di(40 + 2 * width("AB"), 50));
    // Switched back before printed() draws the expected picture.
    text->setRelativity(false);
    EXPECT_TRUE(sameDrawing(continued.get(), printed("ABAB", 40, 50).get()));
}

TEST_F(TextTest, NewLineReturnsToTheStartOneLineSkipLower)
{
    // A skip of 0 would put the second line on the first and let the cursor check pass wrongly.
    const int skip = text->getLineSkip();
    ASSERT_GT(skip, 0);
    SurfacePtr twoLines = printed("A\nB", 30, 20);
    // After "\n" the cursor goes back to x 30 and down one skip, so it ends after "B" on the
    // second line.
    EXPECT_EQ(text->cursor, Vector2di(30 + width("B"), 20 + skip));
    EXPECT_TRUE(sameDrawing(twoLines.get(), composed({{"A", 30, 20}, {"B", 30, 20 + skip}}).get()));
}

struct AdvanceCase
{
    const char* name;
    std::string s;
    int dashes; // space widths between the two letters
};

class TextAdvanceTest : public TextTest, public ::testing::WithParamInterface<AdvanceCase>
{
};

// A space is as wide as "-", a tab three times that; other bytes that are
// not printable draw nothing and do not move the cursor.
TEST_P(TextAdvanceTest, SecondLetterLandsAfterTheGap)
{
    const AdvanceCase& c = GetParam();
    // Wrapping is off, so only the advance of each byte decides where B lands.
    text->setWrap(false);
    SurfacePtr surface = printed(c.s, 10, 10);
    // Expected x of B: for Tab, for example, 10 + width(A) + 3 * dash.
    const int second = 10 + width("A") + c.dashes * dash;
    EXPECT_EQ(text->cursor.x, second + width("B"));
    EXPECT_TRUE(sameDrawing(surface.get(), composed({{"A", 10, 10}, {"B", second, 10}}).get()));
}

// Delete and HighByte split the literal so that B is not read as a further hex digit of the
// escape. The NUL case builds a five-byte string: "CD" after the NUL is not drawn and B follows A
// with no gap.
INSTANTIATE_TEST_SUITE_P(Gaps, TextAdvanceTest,
                         ::testing::Values(AdvanceCase{"Space", "A B", 1}, AdvanceCase{"Tab", "A\tB", 3},
                                           AdvanceCase{"TwoSpaces", "A  B", 2},
                                           AdvanceCase{"CarriageReturn", "A\rB", 0},
                                           AdvanceCase{"Delete",
                                                       "A\x7f"
                                                       "B",
                                                       0},
                                           AdvanceCase{"HighByte",
                                                       "A\xe9"
                                                       "B",
                                                       0},
                                           AdvanceCase{"NulEndsTheString", std::string("AB\0CD", 5), 0}),
                         [](const ::testing::TestParamInfo<AdvanceCase>& info) {
                             return std::string(info.param.name);
                         });

struct WrapCase
{
    const char* name;
    std::string s;
    int shift; // from the start where the test is exactly at the limit
    bool wraps;
};

class TextWrapTest : public TextTest, public ::testing::WithParamInterface<WrapCase>
{
protected:
    // Where the case's string starts, with the right limit at 100.
    int startX(const WrapCase& c) const
    {
        // first is the word before the first space and next is everything after it; for "AB " next
        // is empty.
        const std::string first = c.s.substr(0, c.s.find(' '));
        const std::string next = c.s.substr(c.s.find(' ') + 1);
        // A trailing space tests the width of the whole string.
        const int tested = next.empty() ? width(c.s) : width(next);
        // For "AB CD" with shift 0 the start is 100 - (width(AB) + dash + width(CD)), so the
        // cursor after the space plus width(CD) reaches exactly 100; a shift of -1 stops one pixel
        // short.
        return 100 - (width(first) + dash + tested) + c.shift;
    }
};

// With the right limit at 100, a space breaks the line when the cursor
// after it plus the width of the next word reaches 100.
TEST_P(TextWrapTest, BreaksBeforeTheWordThatReachesTheLimit)
{
    const WrapCase& c = GetParam();
    const std::string first = c.s.substr(0, c.s.find(' '));
    const std::string next = c.s.substr(c.s.find(' ') + 1);
    const int x = startX(c);
    text->setBoundaries(100, 240);
    printed(c.s, x, 20);
    // A wrapped line restarts at the start x, so the cursor ends after next on the line below; for
    // a trailing space next is empty and the cursor ends at x itself.
    if (c.wraps)
        EXPECT_EQ(text->cursor, Vector2di(x + width(next), 20 + text->getLineSkip()));
    else
        EXPECT_EQ(text->cursor, Vector2di(x + width(first) + dash + width(next), 20));
}

INSTANTIATE_TEST_SUITE_P(Limits, TextWrapTest,
                         ::testing::Values(WrapCase{"AtTheLimit", "AB CD", 0, true},
                                           WrapCase{"OnePixelShort", "AB CD", -1, false},
                                           WrapCase{"TrailingSpaceAtTheLimit", "AB ", 0, true},
                                           WrapCase{"TrailingSpaceShort", "AB ", -1, false}),
                         [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST_F(TextTest, NoWrapWhenSwitchedOff)
{
    text->setBoundaries(50, 240);
    text->setWrap(false);
    // With the limit at 50 and wrapping off, the whole string stays on row 20 and the cursor ends
    // after its full width.
    printed("AB CD EF", 10, 20);
    EXPECT_EQ(text->cursor, Vector2di(10 + width("AB CD EF"), 20));
}

TEST_F(TextTest, CentredAndRightAlignedLinesStartWhereTheWidthSays)
{
    const int w = width("Quit");
    // Mode 1 centres and mode 2 aligns right, as the expected starts below show; mode 0 is
    // restored before each expected picture is printed.
    text->setAlignment(1);
    SurfacePtr centred = printed("Quit", 10, 40);
    text->setAlignment(0);
    // The start is truncated to int; with w = 40, for example, (320 - 50) * 0.5 + 10 = 145.
    const int centredX = static_cast<int>(static_cast<float>(320 - (10 + w)) * 0.5f + 10.0f);
    EXPECT_TRUE(sameDrawing(centred.get(), printed("Quit", centredX, 40).get()));

    text->setAlignment(2);
    text->setBoundaries(300, 240);
    SurfacePtr right = printed("Quit", 10, 40);
    text->setAlignment(0);
    // Right-aligned, the word ends exactly at the limit 300.
    EXPECT_TRUE(sameDrawing(right.get(), printed("Quit", 300 - w, 40).get()));
}

// Alignment is decided once per print from the whole string's width: the
// second line starts at the start x.
TEST_F(TextTest, AlignmentAppliesToTheFirstLineOnly)
{
    text->setAlignment(2);
    text->setBoundaries(300, 240);
    SurfacePtr surface = printed("AB\nCD", 10, 40);
    text->setAlignment(0);
    const int skip = text->getLineSkip();
    // The right-aligned start uses the width of the whole "AB\nCD", while the second line begins
    // at the start x 10.
    EXPECT_TRUE(sameDrawing(surface.get(), composed({{"AB", 300 - width("AB\nCD"), 40}, {"CD", 10, 40 + skip}}).get()));
}

TEST_F(TextTest, CachedGlyphsAreNotRenderedAgain)
{
    SurfacePtr surface = canvas();
    text->setPosition(5, 5);
    // Taken after loading, so only renders caused by these prints are counted.
    const unsigned long loaded = text->glyphRenders;
    text->print(surface.get(), "AAAA");
    // One render for "AAAA": the count goes up once for each print that renders anything, not once
    // for each glyph.
    EXPECT_EQ(text->glyphRenders, loaded + 1);
    const Vector2di extent(dash + 4 * width("A"), text->getLineSkip());
    // The last extent is one line skip high and as wide as the dash plus the four printed glyphs.
    EXPECT_EQ(text->getLastExtent(), extent);

    text->print(surface.get(), "A");
    EXPECT_EQ(text->glyphRenders, loaded + 1);
    EXPECT_EQ(text->getLastExtent(), extent) << "nothing re-rendered: the extent stays";

    text->print(surface.get(), "AB");
    EXPECT_EQ(text->glyphRenders, loaded + 2);
    // "AB" renders again because B is new, and the extent now covers the dash plus "AB".
    EXPECT_EQ(text->getLastExtent(), Vector2di(dash + width("AB"), text->getLineSkip()));

    text->setColour(Colour(RED));
    text->print(surface.get(), "A");
    EXPECT_EQ(text->glyphRenders, loaded + 3) << "a new colour renders again";
    // Some pixel is red, so the glyph drawn after the colour change used the new colour.
    EXPECT_LT(countOtherThan(surface.get(), Colour(RED)), 320 * 240);
}

TEST_F(TextTest, CacheRowsBySizeAndEntriesByCharacter)
{
    SurfacePtr surface = canvas();
    text->print(surface.get(), "A~");
    // One row for each point size from 1 up: printing at 16 creates rows 0 to 15.
    ASSERT_EQ(text->glyphs.size(), FONT_SIZE);
    const auto& row = text->glyphs[FONT_SIZE - 1];
    // Index 0 holds '-', entry c - 19 holds character c, and the row is one longer than its
    // highest printed index: '~' - 18 entries for "A~".
    ASSERT_EQ(row.size(), static_cast<size_t>('~' - 18));
    EXPECT_EQ(row[0]->character, '-');
    EXPECT_EQ(row['A' - 19]->character, 'A');
    EXPECT_EQ(row['~' - 19]->character, '~');
    EXPECT_EQ(row['A' - 19]->pointSize, static_cast<int>(FONT_SIZE));

    // Reloading at 12 points fills row 11 only up to 'A', the highest character printed at that
    // size.
    ASSERT_EQ(text->loadFont(FONT, 12), TARNIK_OK);
    text->print(surface.get(), "A");
    EXPECT_EQ(text->glyphs[11].size(), static_cast<size_t>('A' - 18));
    // Index 0 of the new row is the dash glyph, as wide as width("-") measured at the current
    // size.
    EXPECT_EQ(text->glyphs[11][0]->getWidth(), width("-"));
}

struct ModeCase
{
    int mode;
    bool paintsBackground;
};

class TextModeTest : public TextTest, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(TextModeTest, RenderModesDrawTheGlyphs)
{
    text->setRenderMode(GetParam().mode);
    text->setColour(Colour(YELLOW));
    text->setBackgroundColour(Colour(BLUE));
    SurfacePtr surface = printed("H", 20, 20);
    const int all = 320 * 240;
    // Some pixels are yellow, so the letter is drawn in every mode.
    EXPECT_LT(countOtherThan(surface.get(), Colour(YELLOW)), all);
    // blue counts the pixels that are exactly blue: mode 1 paints the glyph box and modes 0 and 2
    // do not.
    const int blue = all - countOtherThan(surface.get(), Colour(BLUE));
    if (GetParam().paintsBackground)
        EXPECT_GT(blue, 0) << "the glyph box is blue behind the letter";
    else
        EXPECT_EQ(blue, 0) << "no background";
}

INSTANTIATE_TEST_SUITE_P(Modes, TextModeTest,
                         ::testing::Values(ModeCase{0, false}, ModeCase{1, true}, ModeCase{2, false}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             return "Mode" + std::to_string(info.param.mode);
                         });

TEST_F(TextTest, SetRenderModeNeedsGlyphs)
{
    Text empty;
    ::testing::internal::CaptureStdout();
    // On a Text that has printed nothing, setRenderMode reports to stdout instead of failing; the
    // exact message, with no space before the mode, is checked.
    empty.setRenderMode(1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "No Glyphs - Can't set RenderMode1\n");
}

TEST_F(TextTest, WithoutAFontNothingIsPrinted)
{
    Text fontless;
    // A missing file gives TARNIK_UNABLE_TO_OPEN_FONT and leaves the Text without a font.
    EXPECT_EQ(fontless.loadFont(files.file("missing.ttf"), 16), TARNIK_UNABLE_TO_OPEN_FONT);
    SurfacePtr surface = canvas();
    fontless.setPosition(3, 4);
    fontless.print(surface.get(), "AB");
    fontless.print(surface.get(), 12);
    fontless.newLine();
    // Without a font neither the prints nor newLine move the cursor, and nothing is drawn.
    EXPECT_EQ(fontless.cursor, Vector2di(3, 4));
    EXPECT_EQ(countOtherThan(surface.get(), Colour(BLACK)), 0);
    EXPECT_EQ(fontless.getDimensions("AB"), Vector2di(0, 0));

    // clear() drops the loaded font as well: the text prints nothing until loadFont is called
    // again.
    text->clear();
    text->print(surface.get(), "AB");
    EXPECT_EQ(countOtherThan(surface.get(), Colour(BLACK)), 0);
    ASSERT_EQ(text->loadFont(FONT, FONT_SIZE), TARNIK_OK) << "the same font opens again after clear()";
    text->print(surface.get(), "AB");
    EXPECT_GT(countOtherThan(surface.get(), Colour(BLACK)), 0);
}

// When SDL_ttf gives a glyph no surface it draws nothing and is 0 wide.
TEST_F(TextTest, GlyphWithoutASurfaceAdvancesByZero)
{
    // Printing first puts A and B in the cache.
    printed("AB", 0, 0);
    // Entry 'B' - 19 of row FONT_SIZE - 1 is B's glyph; clearing its image keeps the entry but
    // removes what it draws.
    text->glyphs[FONT_SIZE - 1]['B' - 19]->image.clear();
    SurfacePtr surface = printed("BAB", 10, 10);
    // Both Bs advance by 0, so only A moves the cursor, and the picture equals A alone at (10,
    // 10).
    EXPECT_EQ(text->cursor.x, 10 + width("A"));
    EXPECT_TRUE(sameDrawing(surface.get(), printed("A", 10, 10).get()));
}

TEST_F(TextTest, NumbersPrintAsTheirText)
{
    SurfacePtr numbers = canvas();
    text->setPosition(8, 8);
    text->print(numbers.get(), -305);
    text->setPosition(8, 40);
    text->print(numbers.get(), 2.5f);
    // The expected pieces come from the StringUtility conversions, so print(int) and print(float)
    // must draw the text those functions give.
    const SurfacePtr expected =
        composed({{StringUtility::intToString(-305), 8, 8}, {StringUtility::floatToString(2.5f), 8, 40}});
    EXPECT_TRUE(sameDrawing(numbers.get(), expected.get()));
}

// A moved text keeps printing at its own cursor: its glyphs follow it.
TEST_F(TextTest, MovedTextPrintsWhereItIsTold)
{
    SurfacePtr expected = printed("AB", 50, 60);
    std::vector<Text> texts;
    // The loaded Text is moved out and the emptied pointer destroyed; the emplace_backs that
    // follow may make the vector reallocate and move it again.
    texts.push_back(std::move(*text));
    text.reset();
    texts.emplace_back();
    texts.emplace_back();
    SurfacePtr surface = makeSurface(320, 240, screen->format->BitsPerPixel);
    fillAll(surface.get(), Colour(BLACK));
    texts[0].setPosition(50, 60);
    texts[0].print(surface.get(), "AB");
    EXPECT_TRUE(sameDrawing(surface.get(), expected.get()));
}

struct StyleChange
{
    const char* name;
    std::function<void(Text&)> apply;
};

class TextStyleChangeTest : public TextTest, public ::testing::WithParamInterface<StyleChange>
{
};

// After a change of colour, mode or size, no glyph of the old style is
// drawn: the prints after the change draw alike, and unlike those before.
TEST_P(TextStyleChangeTest, GlyphsOfTheOldStyleAreNotReused)
{
    // Mode 1 with a blue background makes changes of colour and background show in the pixels.
    text->setRenderMode(1);
    text->setColour(Colour(YELLOW));
    text->setBackgroundColour(Colour(BLUE));
    // Fills the cache in this style and checks that a cached print matches.
    ASSERT_TRUE(printsLikeTheFirst(SCORE_LINE, 5, 5));
    SurfacePtr before = printed(SCORE_LINE, 5, 5);

    GetParam().apply(*text);
    // After the change, a first print must replace the stale glyphs and a second print from the
    // cache must match it.
    EXPECT_TRUE(printsLikeTheFirst(SCORE_LINE, 5, 5));
    EXPECT_FALSE(samePixels(before.get(), printed(SCORE_LINE, 5, 5).get())) << "the change shows";
}

// ASSERT_EQ inside a void lambda returns only from that lambda when it fails, and the failure is
// still recorded.
INSTANTIATE_TEST_SUITE_P(
    Changes, TextStyleChangeTest,
    ::testing::Values(StyleChange{"Colour", [](Text& t) { t.setColour(Colour(RED)); }},
                      StyleChange{"Background", [](Text& t) { t.setBackgroundColour(Colour(GREEN)); }},
                      StyleChange{"SolidMode", [](Text& t) { t.setRenderMode(0); }},
                      StyleChange{"BlendedMode", [](Text& t) { t.setRenderMode(2); }},
                      StyleChange{"PointSize", [](Text& t) { ASSERT_EQ(t.loadFont(FONT, 12), TARNIK_OK); }}),
    [](const ::testing::TestParamInfo<StyleChange>& info) { return std::string(info.param.name); });

// Another file at the same size keeps the cached glyphs; a glyph rendered
// again after the change shows the new font, however its colours went.
TEST_F(TextTest, GlyphsRenderedAfterAFontChangeShowTheNewFont)
{
    if (!std::filesystem::exists(OTHER_FONT))
        GTEST_SKIP() << "no font at " << OTHER_FONT;
    SurfacePtr oldFont = printed("Quit", 10, 10);
    ASSERT_EQ(text->loadFont(OTHER_FONT, FONT_SIZE), TARNIK_OK);
    // A red print and then a white print force glyphs to render again, so the final white print
    // comes from glyphs made after the font change.
    text->setColour(Colour(RED));
    printed("Quit", 10, 10);
    text->setColour(Colour(WHITE));
    SurfacePtr surface = printed("Quit", 10, 10);

    // A fresh Text with only the second font loaded gives the reference picture and cursor.
    Text other;
    ASSERT_EQ(other.loadFont(OTHER_FONT, FONT_SIZE), TARNIK_OK);
    other.setPosition(10, 10);
    SurfacePtr expected = canvas();
    other.print(expected.get(), "Quit");
    EXPECT_EQ(text->cursor, other.cursor);
    EXPECT_TRUE(sameDrawing(surface.get(), expected.get()));
    EXPECT_FALSE(sameDrawing(surface.get(), oldFont.get())) << "the two fonts must draw the word differently";
}
