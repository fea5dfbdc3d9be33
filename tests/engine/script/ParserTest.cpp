/*
 * Tests of the script parser. A config of "NAME:textCount,numberCount;" lines gives keywords with
 * ids in the order they were read. A command list of "NAME:fields;" lines queues commands whose
 * fields are split into text and number arguments by those counts. Both loads take a vector of
 * lines or a file written in a TempDir, and saving then loading again has to give the same
 * keywords and commands. The expected return codes are 0 for success, 1 for a bad line, 2 for an
 * unreadable file, 3 for an unwritable path and -1 when nothing valid can be saved.
 */
#include "engine/script/Parser.h"

#include "engine/util/StringUtility.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace
{
using Lines = std::vector<std::string>;

// Arguments as "s:" + text or "f:" + number, so that a case reads as data.
std::vector<std::string> describe(const Command& command)
{
    std::vector<std::string> arguments;
    for (const Variable& argument : command.params)
    {
        // An argument holding both a string and a float gives two entries, text first, and one
        // holding neither gives none. So the number of entries is not always the number of params.
        if (argument.hasString)
            arguments.push_back("s:" + argument.stringValue);
        if (argument.hasFloat)
            arguments.push_back("f:" + StringUtility::floatToString(argument.floatValue));
    }
    return arguments;
}

// A parser with keywords of every kind of argument count.
class ParserTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The ids follow line order: KEY 0, NUM 1, ALL 2, NONE 3, MIX 4. As the cases below show,
        // a count of -1 takes every remaining field, so MIX takes one text field and then numbers
        // for the rest.
        ASSERT_EQ(parser.loadParserConfig(Lines{"KEY:2,0;", "NUM:0,1;", "ALL:-1,0;", "NONE:0,0;", "MIX:1,-1;"}), 0);
    }

    Parser parser;
};
} // namespace

TEST_F(ParserTest, CommandLineRules)
{
    struct Case
    {
        std::string line;
        // The return of loadCommandList; arguments only matter when it is 0 and the line is not a
        // comment.
        int result;
        std::vector<std::string> arguments; // of the one command queued
    };
    // A field of 1002 characters is expected back whole, while the ",abc" after it is expected to
    // give an empty second argument.
    const std::string longField(1002, 'x');
    const Case cases[] = {
        {"KEY:A,z;", 0, {"s:A", "s:z"}},
        {"KEY:A;", 0, {"s:A", "s:"}},
        {"KEY:;", 0, {"s:", "s:"}},
        {"KEY:A,z,extra;", 0, {"s:A", "s:z"}},
        {"KEY:A,z; after the semicolon, ignored\n", 0, {"s:A", "s:z"}},
        {"KEY:A,z\n", 0, {"s:A", "s:z\n"}},
        {"KEY: A z , b;", 0, {"s: A z ", "s: b"}},
        {"NUM:2.5;", 0, {"f:2.5"}},
        {"NUM:-1;", 0, {"f:-1"}},
        {"NUM:x;", 0, {"f:0"}},
        {"NUM:;", 0, {"f:0"}},
        {"ALL:a,b,c;", 0, {"s:a", "s:b", "s:c"}},
        {"ALL:a,,;", 0, {"s:a", "s:"}},
        {"ALL:;", 0, {}},
        {"NONE:;", 0, {}},
        {"NONE:ignored,fields;", 0, {}},
        {"MIX:t,1,2,3;", 0, {"s:t", "f:1", "f:2", "f:3"}},
        {"KEY:" + longField + ",abc;", 0, {"s:" + longField, "s:"}},
        {"KEY:A:z;", 1, {}},
        {"KEY:A,COLON; a colon: after the end", 1, {}},
        {"FOO:A;", 1, {}},
        {"key:A,z;", 1, {}},
        {"KEY A,z;", 1, {}},
        {":A;", 1, {}},
        {"", 1, {}},
        {"\n", 1, {}},
        {"; a comment: with colons: anywhere", 0, {}},
    };
    // Each case gets its own parser with the fixture's keywords copied in, because commands from
    // earlier loads stay queued and would pile up across cases.
    for (const Case& c : cases)
    {
        Parser fresh;
        fresh.keyWords = parser.keyWords;
        EXPECT_EQ(fresh.loadCommandList(Lines{c.line}), c.result) << c.line;
        // A line beginning with ';' is a comment, even one with colons in it: it returns 0 and
        // queues nothing. A line without a closing ';' keeps its line feed in its last field, and
        // a colon anywhere after the keyword's own colon is an error.
        const bool queued = c.result == 0 && c.line[0] != ';';
        ASSERT_EQ(fresh.commands.size(), queued ? 1u : 0u) << c.line;
        if (queued)
        {
            EXPECT_EQ(describe(fresh.commands.front()), c.arguments) << c.line;
        }
    }
}

TEST_F(ParserTest, CommandsGetTheirKeyWordsIds)
{
    ASSERT_EQ(parser.loadCommandList(Lines{"MIX:a;", "KEY:b,c;", "NONE:;"}), 0);
    // Commands come off the front in load order, and each one's type is the id of its keyword.
    EXPECT_EQ(parser.getNextCommand().type, 4);
    EXPECT_EQ(parser.getNextCommand().type, 0);
    EXPECT_EQ(parser.getNextCommand().type, 3);
}

TEST_F(ParserTest, CommandsBeforeABadLineStayQueuedAndLoadsAccumulate)
{
    // The fourth line is never read, because loading stops at the bad line. errorLine counts from
    // 1.
    EXPECT_EQ(parser.loadCommandList(Lines{"KEY:A,z;", "NONE:;", "BAD LINE", "KEY:B,x;"}), 1);
    EXPECT_EQ(parser.errorLine, 3);
    // A good load sets errorLine back to 0 and appends to the two commands kept from before, which
    // makes three.
    EXPECT_EQ(parser.loadCommandList(Lines{"NUM:7;"}), 0);
    EXPECT_EQ(parser.errorLine, 0);
    ASSERT_EQ(parser.commands.size(), 3u);
    EXPECT_EQ(describe(parser.getNextCommand()), (std::vector<std::string>{"s:A", "s:z"}));
    EXPECT_EQ(parser.getNextCommand().type, 3);
    EXPECT_EQ(describe(parser.getNextCommand()), std::vector<std::string>{"f:7"});
}

TEST(ParserNoKeyWordsTest, LoadingCommandsWithoutKeyWordsIsAParseError)
{
    TempDir dir;
    Parser parser;
    // With no keywords every line is a parse error, whether it comes from a vector or from a file.
    EXPECT_EQ(parser.loadCommandList(Lines{"KEY:A,z;"}), 1);
    EXPECT_EQ(parser.loadCommandList(dir.write("list.txt", "KEY:A,z;\n")), 1);
    EXPECT_TRUE(parser.commands.empty());
}

TEST(ParserNoKeyWordsTest, EmptyQueueGivesNoCommand)
{
    Parser parser;
    const Command none = parser.getNextCommand();
    // An empty queue gives a command of type -1 with no params rather than failing.
    EXPECT_EQ(none.type, -1);
    EXPECT_TRUE(none.params.empty());
}

TEST_F(ParserTest, CommandFileEndsAtTheFirstBlankLine)
{
    TempDir dir;
    // The blank line ends the file with 0, so the later lines, including one that is not a
    // command, are never parsed.
    EXPECT_EQ(parser.loadCommandList(dir.write("list.txt", "KEY:A,z;\n\nKEY:B,x;\nNOT EVEN READ\n")), 0);
    ASSERT_EQ(parser.commands.size(), 1u);
    EXPECT_EQ(describe(parser.commands.front()), (std::vector<std::string>{"s:A", "s:z"}));
}

TEST_F(ParserTest, MissingCommandFileReturnsTwoAndQueuesNothing)
{
    TempDir dir;
    EXPECT_EQ(parser.loadCommandList(dir.file("missing.txt")), 2);
    EXPECT_TRUE(parser.commands.empty());
}

TEST(ParserConfigTest, KeyWordsTakeTheirCountsAndIdsInOrder)
{
    Parser parser;
    // Lines are skipped when they are comments or have no colon but do end in ';', and they take
    // no id. A missing count or one that is not a number reads as 0, which is why FOO and BAD get
    // 0 number arguments.
    ASSERT_EQ(parser.loadParserConfig(Lines{"; comment", "DEVICE:1,1;", "FOO:3;", "skipped;", "ALL:-1,-1;", "BAD:x,y;"}),
              0);
    ASSERT_EQ(parser.keyWords.size(), 4u);
    const struct
    {
        const char* name;
        int textArgs;
        int numberArgs;
    } expected[] = {{"DEVICE", 1, 1}, {"FOO", 3, 0}, {"ALL", -1, -1}, {"BAD", 0, 0}};
    for (int id = 0; id < 4; ++id)
    {
        EXPECT_EQ(parser.keyWords[id].id, id);
        EXPECT_EQ(parser.keyWords[id].name, expected[id].name);
        EXPECT_EQ(parser.keyWords[id].textArgs, expected[id].textArgs) << expected[id].name;
        EXPECT_EQ(parser.keyWords[id].numberArgs, expected[id].numberArgs) << expected[id].name;
    }
}

TEST(ParserConfigTest, BadLinesStopWithOneKeepingTheKeyWordsBefore)
{
    // Each of these stops the load with 1. The keyword before it stays and the one after it is
    // never read. An empty line in a vector is an error here, whereas a blank line in a file ends
    // the load with 0.
    for (const std::string& bad : {std::string(":1,1;"), std::string("NO COLON OR SEMICOLON"), std::string("")})
    {
        Parser parser;
        EXPECT_EQ(parser.loadParserConfig(Lines{"FIRST:1,0;", bad, "NEVER:0,0;"}), 1) << bad;
        ASSERT_EQ(parser.keyWords.size(), 1u) << bad;
        EXPECT_EQ(parser.keyWords[0].name, "FIRST");
    }
}

TEST(ParserConfigTest, ConfigFileEndsAtABlankLine)
{
    TempDir dir;
    Parser parser;
    EXPECT_EQ(parser.loadParserConfig(dir.write("config.prs", "A:1,0;\nB:0,1;\nC:2,0;\n\nD:0,0;\n")), 0);
    EXPECT_EQ(parser.keyWords.size(), 3u);
}

TEST(ParserConfigTest, MissingConfigFileKeepsTheOldKeyWords)
{
    TempDir dir;
    Parser parser;
    // A failed file load leaves the keywords from the earlier load in place.
    parser.loadParserConfig(Lines{"OLD:1,1;"});
    EXPECT_EQ(parser.loadParserConfig(dir.file("missing.prs")), 2);
    ASSERT_EQ(parser.keyWords.size(), 1u);
    EXPECT_EQ(parser.keyWords[0].name, "OLD");
}

TEST(ParserConfigTest, LongNamesAreCutToTheFieldLimitAlike)
{
    const std::string longName(1500, 'K');
    Parser parser;
    ASSERT_EQ(parser.loadParserConfig(Lines{longName + ":1,0;"}), 0);
    // A 1500-character name is cut to 1003 characters. The command line with the same long name is
    // cut the same way, so it still matches its keyword.
    EXPECT_EQ(parser.keyWords[0].name, longName.substr(0, 1003));
    EXPECT_EQ(parser.loadCommandList(Lines{longName + ":arg;"}), 0);
    EXPECT_EQ(parser.commands.size(), 1u);
}

TEST(ParserConfigTest, HugeDeclaredCountsGiveAtMostOneArgumentPerPossibleField)
{
    Parser parser;
    // The huge text count must not make two billion arguments: "HUGE:a;" is expected to give 1003
    // params, the most fields the length limit above allows.
    ASSERT_EQ(parser.loadParserConfig(Lines{"HUGE:2000000000,-5;"}), 0);
    ASSERT_EQ(parser.loadCommandList(Lines{"HUGE:a;"}), 0);
    EXPECT_EQ(parser.commands.front().params.size(), 1003u);
}

TEST(ParserSaveTest, ConfigSavedAndLoadedAgainGivesTheSameKeyWords)
{
    TempDir dir;
    Parser parser;
    ASSERT_EQ(parser.loadParserConfig(Lines{"DEVICE:1,1;", "ALL:-1,2;", "END:0,0;"}), 0);
    ASSERT_EQ(parser.saveParserConfig(dir.file("saved.prs")), 0);
    // Two comment lines come first, then one line per keyword, with no final line feed. The reload
    // below skips the comment lines and keeps the -1 count.
    EXPECT_EQ(dir.read("saved.prs"), ";   Parser configuration File.\n"
                                     ";   Saved by Tarnik Parser::saveParserConfigFile(CRstring fileName)\n"
                                     "DEVICE:1,1;\nALL:-1,2;\nEND:0,0;");
    Parser loaded;
    ASSERT_EQ(loaded.loadParserConfig(dir.file("saved.prs")), 0);
    ASSERT_EQ(loaded.keyWords.size(), 3u);
    EXPECT_EQ(loaded.keyWords[1].name, "ALL");
    EXPECT_EQ(loaded.keyWords[1].textArgs, -1);
    EXPECT_EQ(loaded.keyWords[1].numberArgs, 2);
}

TEST(ParserSaveTest, SavingAConfigWithoutKeyWordsWritesNothing)
{
    TempDir dir;
    Parser parser;
    // With no keywords the save returns -1 and creates no file at all.
    EXPECT_EQ(parser.saveParserConfig(dir.file("empty.prs")), -1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("empty.prs")));
}

TEST_F(ParserTest, CommandListSavedAndLoadedAgainGivesTheSameCommands)
{
    TempDir dir;
    ASSERT_EQ(parser.loadCommandList(Lines{"NONE:;", "KEY:A,z;", "NUM:2.5;", "MIX:t,-1,32767;"}), 0);
    ASSERT_EQ(parser.saveCommandList(dir.file("saved.txt")), 0);
    // Numbers are written back as 2.5, -1 and 32767, and the reload compares both types and
    // arguments with the commands still queued.
    EXPECT_EQ(dir.read("saved.txt"), ";   Parser command list File.\n"
                                     ";   Saved by Tarnik Parser::saveCommandList(CRstring fileName)\n"
                                     "NONE:;\nKEY:A,z;\nNUM:2.5;\nMIX:t,-1,32767;");
    EXPECT_EQ(parser.commands.size(), 4u) << "saving leaves the queue as it was";

    Parser loaded;
    loaded.keyWords = parser.keyWords;
    ASSERT_EQ(loaded.loadCommandList(dir.file("saved.txt")), 0);
    ASSERT_EQ(loaded.commands.size(), parser.commands.size());
    for (std::size_t n = 0; n < parser.commands.size(); ++n)
    {
        EXPECT_EQ(loaded.commands[n].type, parser.commands[n].type);
        EXPECT_EQ(describe(loaded.commands[n]), describe(parser.commands[n]));
    }
}

TEST_F(ParserTest, ArgumentsWithoutAValueAreLeftOutWhenSaving)
{
    TempDir dir;
    Command command(0);
    command.params.resize(2);
    command.params[1].setString("kept");
    parser.commands.push_back(command);
    ASSERT_EQ(parser.saveCommandList(dir.file("saved.txt")), 0);
    EXPECT_EQ(parser.document.getLine(2), "KEY:kept;");
}

TEST_F(ParserTest, SavingACommandThatNamesNoKeyWordWritesNothing)
{
    TempDir dir;
    // These types are -1, one past the five keywords, and far past them. Each has to make the save
    // fail with -1 before any file is written.
    for (const int type : {-1, 5, 99})
    {
        Parser withBadCommand;
        withBadCommand.keyWords = parser.keyWords;
        withBadCommand.commands.push_back(Command(type));
        EXPECT_EQ(withBadCommand.saveCommandList(dir.file("bad.txt")), -1) << type;
        EXPECT_FALSE(std::filesystem::exists(dir.file("bad.txt"))) << type;
    }
}

TEST_F(ParserTest, SavingToAnUnwritablePathReturnsThree)
{
    TempDir dir;
    // A path under a missing folder and a path that is a folder both count as unwritable.
    EXPECT_EQ(parser.saveCommandList(dir.file("no/such/folder")), 3);
    EXPECT_EQ(parser.saveParserConfig(dir.path), 3);
}

TEST(ParserPathTest, GetExtension)
{
    // The extension is the text after the last dot, up to seven characters; eight gives "". A
    // leading dot or a trailing dot gives "". The dot search does not stop at a slash, so
    // "dir.d/file" gives "d/file".
    const std::pair<std::string, std::string> cases[] = {
        {"scores.txt", "txt"},  {"maps/pad.ctl", "ctl"}, {"a/b/c.tar.gz", "gz"},    {"x.abcdefg", "abcdefg"},
        {"x.abcdefgh", ""},     {".bashrc", ""},         {"noextension", ""},        {"ends.", ""},
        {"", ""},               {"..x", "x"},            {"dir.d/file", "d/file"},
    };
    const Parser parser;
    for (const auto& [path, extension] : cases)
        EXPECT_EQ(parser.getExtension(path), extension) << path;
}

TEST(ParserPathTest, GetParentDirectory)
{
    // The parent keeps its trailing separator, which may be '/' or '\\', and the last separator of
    // either kind decides where it ends. A path with no separator gives "".
    const std::pair<std::string, std::string> cases[] = {
        {"a/b/c.txt", "a/b/"}, {"c.txt", ""}, {"dir/", "dir/"}, {"/", "/"}, {"a\\b.txt", "a\\"}, {"a\\b/c", "a\\b/"},
    };
    const Parser parser;
    for (const auto& [path, parent] : cases)
        EXPECT_EQ(parser.getParentDirectory(path), parent) << path;
    // A parent longer than the limit comes back cut to 1023 characters, without its separator.
    EXPECT_EQ(parser.getParentDirectory(std::string(2000, 'd') + "/file"), std::string(1023, 'd'));
}
