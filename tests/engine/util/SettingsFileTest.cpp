/*
 * Tests SettingsFile's handling of name=value text: parse turns text into Values, an ordered list
 * of name and value pairs that keeps repeats; find looks a name up in that list; and rewrite puts
 * a set of Values into existing text. Rewrite's cases also check that parsing the result finds the
 * new value and that rewriting again changes nothing.
 */
#include "engine/util/SettingsFile.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Values = SettingsFile::Values;

TEST(SettingsFile, ReadsNameValueLines)
{
    struct Case
    {
        const char* name;
        std::string text;
        Values values;
    };
    // Names and values are trimmed of spaces and tabs, a trailing \r is dropped, the value runs
    // from the first = on, lines starting with # or ; are skipped, a line with no = or an empty
    // name gives nothing, and NUL and 0xff bytes are kept as they are.
    const Case cases[] = {
        {"plain", "music=3\nsounds=10\n", {{"music", "3"}, {"sounds", "10"}}},
        {"no newline at the end", "music=3", {{"music", "3"}}},
        {"spaces and tabs around", "  music \t= 3 \n", {{"music", "3"}}},
        {"Windows line ends", "music=3\r\nsounds=4\r\n", {{"music", "3"}, {"sounds", "4"}}},
        {"empty value", "music=\n", {{"music", ""}}},
        {"value with =", "name=a=b\n", {{"name", "a=b"}}},
        {"comments and blank lines", "# mine\n\n; also\nmusic=1\n", {{"music", "1"}}},
        {"lines without = or a name", "music\n=4\nsou\n", {}},
        {"both lines of a name kept", "music=1\nmusic=2\n", {{"music", "1"}, {"music", "2"}}},
        {"bytes that are no text", std::string("mu\0sic=\xff\n", 10), {{std::string("mu\0sic", 6), "\xff"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SettingsFile::parse(c.text), c.values);
    }
}

TEST(SettingsFile, TheLastLineOfANameCounts)
{
    const Values values = SettingsFile::parse("music=1\nsounds=5\nmusic=2\n");
    ASSERT_NE(SettingsFile::find(values, "music"), nullptr);
    // find returns the value of the last line for a name and compares names with case.
    EXPECT_EQ(*SettingsFile::find(values, "music"), "2");
    EXPECT_EQ(*SettingsFile::find(values, "sounds"), "5");
    EXPECT_EQ(SettingsFile::find(values, "fullscreen"), nullptr);
    EXPECT_EQ(SettingsFile::find(values, "Music"), nullptr);
}

// A rewrite puts the values in and keeps everything else the player wrote.
TEST(SettingsFile, ARewriteChangesTheValuesInPlaceAndKeepsTheRest)
{
    const Values values = {{"music", "3"}, {"sounds", "0"}, {"fullscreen", "1"}};
    struct Case
    {
        const char* name;
        std::string text;
        std::string rewritten;
    };
    // The expected texts show rewrite's rules: only the last line of each name gets the new value,
    // the spacing up to the value stays, trailing spaces go, missing names follow in the order of
    // values, a missing final newline is added, and the file's \r\n ends are reused.
    const Case cases[] = {
        {"no file", "", "music=3\nsounds=0\nfullscreen=1\n"},
        {"the game's own file", "music=10\nsounds=10\nfullscreen=0\n", "music=3\nsounds=0\nfullscreen=1\n"},
        {"comments, blank lines and unknown names in their order",
         "# my volumes\nfullscreen=0\n\n; the pad\nscaling=2\nmusic=9\nsounds=7\n",
         "# my volumes\nfullscreen=1\n\n; the pad\nscaling=2\nmusic=3\nsounds=0\n"},
        {"spaces kept around the name, before the value",
         "  music =  9\nsounds\t=7 \nfullscreen=0\n", "  music =  3\nsounds\t=0\nfullscreen=1\n"},
        {"the line that counts takes the value, an earlier one stays",
         "music=1\nsounds=2\nmusic=9\nfullscreen=1\n", "music=1\nsounds=0\nmusic=3\nfullscreen=1\n"},
        {"missing names added at the end", "# mine\nsounds=5", "# mine\nsounds=0\nmusic=3\nfullscreen=1\n"},
        {"Windows line ends", "music=9\r\n# note\r\n", "music=3\r\n# note\r\nsounds=0\r\nfullscreen=1\r\n"},
        {"a commented-out setting is no setting", "#music=9\n", "#music=9\nmusic=3\nsounds=0\nfullscreen=1\n"},
        {"an empty value", "music=\nsounds=0\nfullscreen=1\n", "music=3\nsounds=0\nfullscreen=1\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string rewritten = SettingsFile::rewrite(c.text, values);
        EXPECT_EQ(rewritten, c.rewritten);
        EXPECT_EQ(*SettingsFile::find(SettingsFile::parse(rewritten), "music"), "3");
        EXPECT_EQ(SettingsFile::rewrite(rewritten, values), rewritten) << "a second rewrite changes nothing";
    }
}
} // namespace
