/*
 * Tests of a line-based text document. Loading a file splits its bytes into lines that keep their
 * line feed and stops at the first empty line, while loading a vector takes the lines exactly as
 * given. Saving joins the lines with line feeds and adds none at the end. Reads past either end of
 * the lines give a fixed message line, edits past either end are ignored, and search returns the
 * last matching index or -1.
 */
#include "engine/script/TextDoc.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace
{
using Lines = std::vector<std::string>;

// getLine returns this exact text, line feed included, for any bad index.
const std::string OUT_OF_BOUNDS = "Tarnik says: Array out of bounds. Invalid index.\n";
} // namespace

TEST(TextDocTest, LoadKeepsLineFeedsAndEndsAtTheFirstEmptyLine)
{
    struct Case
    {
        std::string bytes;
        Lines lines;
    };
    // A last line without a line feed gets one added. A "\r\n" line is not empty, so loading goes
    // on past it.
    const Case cases[] = {
        {"A\nB", {"A\n", "B\n"}},
        {"A\nB\n", {"A\n", "B\n"}},
        {"one\n\nthree\n", {"one\n"}},
        {"\nafter a blank first line\n", {}},
        {"", {}},
        {"A\r\n\r\nB", {"A\r\n", "\r\n", "B\n"}},
    };
    TempDir dir;
    for (const Case& c : cases)
    {
        TextDoc doc;
        // The appended line shows that a load replaces what was there before, even when the load
        // gives no lines.
        doc.append("left over");
        EXPECT_EQ(doc.load(dir.write("doc.txt", c.bytes)), 0) << c.bytes;
        EXPECT_EQ(doc.lines, c.lines) << c.bytes;
    }
}

TEST(TextDocTest, LoadKeepsNulBytesInsideLines)
{
    TempDir dir;
    TextDoc doc;
    ASSERT_EQ(doc.load(dir.write("doc.txt", std::string("a\0b\n", 4))), 0);
    EXPECT_EQ(doc.lines, Lines{std::string("a\0b\n", 4)});
}

TEST(TextDocTest, LoadOfWhatIsNotAReadableFileReturnsTwoAndKeepsTheLines)
{
    TempDir dir;
    // A folder and an endless device count as unreadable just like a missing file: the load
    // returns 2 and the old lines stay.
    for (const std::string& name : {dir.file("missing.txt"), dir.path, std::string("/dev/zero")})
    {
        TextDoc doc;
        doc.append("kept");
        EXPECT_EQ(doc.load(name), 2) << name;
        EXPECT_EQ(doc.lines, Lines{"kept"}) << name;
    }
}

TEST(TextDocTest, SaveJoinsLinesWithoutAFinalLineFeed)
{
    TempDir dir;
    TextDoc doc;
    doc.append("first");
    doc.append("second");
    ASSERT_EQ(doc.save(dir.file("out.txt")), 0);
    EXPECT_EQ(dir.read("out.txt"), "first\nsecond");

    // A loaded document saved again doubles its line feeds.
    ASSERT_EQ(doc.load(dir.write("in.txt", "A\nB")), 0);
    ASSERT_EQ(doc.save(dir.file("out.txt")), 0);
    // Each loaded line already ends in a line feed and saving adds another between lines, so "A\n"
    // and "B\n" become "A\n\nB\n".
    EXPECT_EQ(dir.read("out.txt"), "A\n\nB\n");
}

TEST(TextDocTest, SaveToAnUnwritablePathReturnsThree)
{
    TempDir dir;
    TextDoc doc;
    doc.append("x");
    EXPECT_EQ(doc.save(dir.file("no/such/folder.txt")), 3);
    EXPECT_EQ(doc.save(dir.path), 3);
}

TEST(TextDocTest, LoadOfLinesTakesThemAsTheyAre)
{
    TextDoc doc;
    doc.append("old");
    // Unlike a file load, a vector load keeps the empty line and the lines after it.
    EXPECT_EQ(doc.load(Lines{"a", "", "c"}), 0);
    EXPECT_EQ(doc.lines, (Lines{"a", "", "c"}));
}

TEST(TextDocTest, GetLineOutOfRangeGivesTheInvalidIndexMessageLine)
{
    TextDoc doc;
    doc.load(Lines{"zero", "one", "two"});
    EXPECT_EQ(doc.getLine(2), "two");
    EXPECT_EQ(doc.getLine(3), OUT_OF_BOUNDS);
    EXPECT_EQ(doc.getLine(5), OUT_OF_BOUNDS);
    EXPECT_EQ(doc.getLine(-1), OUT_OF_BOUNDS);
}

TEST(TextDocTest, EditLineReplacesOnlyValidIndices)
{
    TextDoc doc;
    doc.load(Lines{"a", "b"});
    doc.editLine(1, "B");
    doc.editLine(2, "past the end");
    doc.editLine(-1, "before the start");
    EXPECT_EQ(doc.lines, (Lines{"a", "B"}));
}

TEST(TextDocTest, SearchFindsTheLastLineContainingTheText)
{
    TextDoc doc;
    doc.load(Lines{"apple pie", "banana", "pineapple", "cherry"});
    EXPECT_EQ(doc.search("apple"), 2);
    EXPECT_EQ(doc.search("ban"), 1);
    EXPECT_EQ(doc.search("kiwi"), -1);
    doc.clear();
    // On an empty document even the empty string is not found.
    EXPECT_EQ(doc.search(""), -1);
}

TEST(TextDocTest, PrintShowsEachLineWithItsIndex)
{
    TextDoc doc;
    doc.load(Lines{"plain", "loaded\n"});
    testing::internal::CaptureStdout();
    doc.print();
    // print adds a line feed of its own after each line, so a loaded line that already ends in one
    // shows a blank line after it.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "L:0 plain\nL:1 loaded\n\n");
}
