#include "engine/util/SettingsFile.h"

#include "engine/core/ErrorHandler.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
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
    EXPECT_EQ(*SettingsFile::find(values, "music"), "2");
    EXPECT_EQ(*SettingsFile::find(values, "sounds"), "5");
    EXPECT_EQ(SettingsFile::find(values, "fullscreen"), nullptr);
    EXPECT_EQ(SettingsFile::find(values, "Music"), nullptr);
}

TEST(SettingsFile, WrittenValuesReadBackTheSame)
{
    const TempDir folder;
    const Values values = {{"music", "3"}, {"sounds", "0"}, {"fullscreen", "1"}};
    std::string why;
    ASSERT_EQ(SettingsFile::write(folder.file("settings.ini"), values, why), TARNIK_OK);
    EXPECT_EQ(folder.read("settings.ini"), "music=3\nsounds=0\nfullscreen=1\n");

    Values read = {{"left", "over"}};
    ASSERT_EQ(SettingsFile::read(folder.file("settings.ini"), read, why), TARNIK_OK);
    EXPECT_EQ(read, values);
}

TEST(SettingsFile, SaysWhenThereIsNoFileOrOneThatCannotBeRead)
{
    const TempDir folder;
    std::filesystem::create_directory(folder.file("a folder"));
    folder.write("long.ini", std::string(100 * 1024, 'x'));
    struct Case
    {
        const char* name;
        std::string path;
        int result;
        const char* why;
    };
    const Case cases[] = {
        {"no file", folder.file("settings.ini"), TARNIK_FILE_NOT_FOUND, ""},
        {"no folder", folder.file("missing/settings.ini"), TARNIK_FILE_NOT_FOUND, ""},
        {"a folder", folder.file("a folder"), TARNIK_ERROR, "it is a folder"},
        {"far too long", folder.file("long.ini"), TARNIK_ERROR, "it is far too long"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Values values = {{"music", "4"}};
        std::string why = "unchanged";
        EXPECT_EQ(SettingsFile::read(c.path, values, why), c.result);
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(values, (Values{{"music", "4"}})) << "kept when nothing was read";
    }
}
} // namespace
