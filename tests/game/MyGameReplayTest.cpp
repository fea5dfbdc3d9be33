// The program's --verify and --replay, run as main runs them: replays the
// real program recorded (on x86-64 and on arm64, so each machine checks the
// other's) agree with their scores; a replay changed afterwards does not;
// a file that is not a replay the game can play is refused in one line on
// standard error, with status 2, before any window opens.

#include "engine/core/Engine.h"
#include "engine/core/ErrorHandler.h"
#include "engine/replay/ReplayDecoder.h"
#include "engine/replay/ReplayEncoder.h"
#include "engine/replay/ReplayFile.h"
#include "game/MyGame.h"
#include "game/RuleData.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
const std::string FIXTURES = std::string(QUINTAVEL_SOURCE_DIR) + "/tests/game/fixtures/replays/";

struct Ran
{
    int status;
    std::string out;
    std::string err;
};

// The whole program, as main runs it, from the folder it is started in.
// It falls back on the source tree's data, not on the folder the build
// was configured with: a package build configures the installed one, which
// need not exist where the package is built.
Ran runGame(const std::vector<std::string>& args, const std::string& folder)
{
    auto game = std::make_unique<MyGame>();
    game->dataSearch.fromExecutable.clear();
    game->dataSearch.configured = QUINTAVEL_DATA_DIR;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    std::vector<std::string> words = {"quintavel"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = Engine::run(std::move(game), static_cast<int>(argv.size()), argv.data());
    Ran run{status, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
    std::filesystem::current_path(before);
    return run;
}

std::size_t lines(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

ReplayFile fixture(const std::string& name)
{
    ReplayFile file;
    EXPECT_EQ(file.load(FIXTURES + name), TARNIK_OK) << name << ": " << file.problem;
    return file;
}

class MyGameReplayTest : public DataFolderFixture
{
protected:
    TempDir scratch;
};

TEST_F(MyGameReplayTest, ReplaysRecordedOnEitherMachineAgreeWithTheirScores)
{
    // The player's settings and controls play no part, and say nothing.
    const ScopedVariable config("XDG_CONFIG_HOME", scratch.file("config").c_str());
    std::filesystem::create_directories(scratch.file("config/quintavel"));
    scratch.write("config/quintavel/settings.ini", "music=loud\n");
    scratch.write("config/quintavel/controls.ctl", "not a control map\n");
    const char* const recorded[] = {"paused-x86-64.rpl", "named-x86-64.rpl", "paused-arm64.rpl"};
    for (const char* name : recorded)
    {
        SCOPED_TRACE(name);
        const ReplayFile file = fixture(name);
        // Named as typed, relative to the folder the command was typed in.
        std::filesystem::copy_file(FIXTURES + name, scratch.file(name));
        const Ran run = runGame({"--verify", name}, scratch.path);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        const std::string score = std::to_string(file.finalScore);
        EXPECT_EQ(run.out, std::string(name) + ": recorded score " + score + ", replayed score " + score +
                               "; they agree\n");
        EXPECT_EQ(run.err, "");
    }
    // Named with the data it was played with, a replay plays as before.
    ReplayFile named = fixture("named-x86-64.rpl");
    named.dataIdentity = RuleData::identityIn(QUINTAVEL_DATA_DIR);
    ASSERT_EQ(named.save(scratch.file("named-with-data.rpl")), TARNIK_OK);
    const Ran run = runGame({"--verify", "named-with-data.rpl"}, scratch.path);
    EXPECT_EQ(run.status, 0) << run.out << run.err;

    EXPECT_EQ(fixture("named-x86-64.rpl").name, "QVR");
    EXPECT_EQ(fixture("named-x86-64.rpl").ending, ENDING_DIED);
    EXPECT_EQ(fixture("paused-x86-64.rpl").ending, ENDING_QUIT_TO_TITLE);
}

// Long games with many creatures, recorded without a person
// (bench/RecordGame.cpp) on each machine and in the format that names its
// data, play back to their scores on the other: a last-bit difference in
// the arithmetic of the two machines would have set them apart.
TEST_F(MyGameReplayTest, LongGamesRecordedOnEitherMachineAgreeWithTheirScores)
{
    for (const char* name : {"long-x86-64.rpl", "long-arm64.rpl"})
    {
        SCOPED_TRACE(name);
        const ReplayFile file = fixture(name);
        EXPECT_GE(file.passCount, 5000u) << "several minutes of play";
        EXPECT_EQ(file.dataIdentity, RuleData::identityIn(QUINTAVEL_DATA_DIR));
        const Ran run = runGame({"--verify", FIXTURES + name}, scratch.path);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        const std::string score = std::to_string(file.finalScore);
        EXPECT_EQ(run.out, FIXTURES + name + ": recorded score " + score + ", replayed score " + score +
                               "; they agree\n");
    }
}

// A replay whose checksum still matches but whose game was changed: its
// recorded score, or the pad of one of its passes.
TEST_F(MyGameReplayTest, AReplayChangedWithItsChecksumDisagrees)
{
    struct Case
    {
        const char* name;
        std::function<void(ReplayFile&)> change;
    };
    const Case cases[] = {
        {"another recorded score", [](ReplayFile& file) { file.finalScore += 10; }},
        {"another seed", [](ReplayFile& file) { file.seed += 1; }},
        {"RIGHT held in every pass",
         [](ReplayFile& file) {
             ReplayDecoder decoder(file.passes);
             ReplayEncoder encoder(ReplayFile::LARGEST_FILE);
             for (ReplayPass pass; decoder.next(pass);)
             {
                 pass.pad |= 1u << 6;
                 encoder.add(pass);
             }
             file.passes = encoder.bytes();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReplayFile file = fixture("named-x86-64.rpl");
        c.change(file);
        ASSERT_EQ(file.save(scratch.file("changed.rpl")), TARNIK_OK);
        const Ran run = runGame({"--verify", scratch.file("changed.rpl")}, scratch.path);
        EXPECT_EQ(run.status, 1) << run.out << run.err;
        EXPECT_EQ(lines(run.out), 1u) << run.out;
        EXPECT_NE(run.out.find("; they differ"), std::string::npos) << run.out;
    }
}

// Whatever the file, one line on standard error names it and says why, and
// the program ends with 2: nothing else is printed by a check, and nothing
// is played.
TEST_F(MyGameReplayTest, WhatIsNotAReplayTheGameCanPlayIsRefusedInOneLine)
{
    const std::string game = [] {
        std::ifstream in(FIXTURES + "paused-x86-64.rpl", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    ASSERT_GT(game.size(), 100u);
    const auto withChecksum = [](std::function<void(ReplayFile&)> change) {
        ReplayFile file = fixture("paused-x86-64.rpl");
        change(file);
        return file.toBytes();
    };
    std::string changedByte = game;
    changedByte[game.size() / 2] ^= 0x20;
    std::string otherVersion = game;
    otherVersion[4] = 3;
    struct Case
    {
        const char* name;
        std::function<std::string()> make; // the file's path
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"missing", [&] { return scratch.file("missing.rpl"); }, "cannot be read"},
        {"empty", [&] { return scratch.write("empty.rpl", ""); }, "not a replay"},
        {"cut short", [&] { return scratch.write("cut.rpl", game.substr(0, game.size() - 9)); }, "cut short"},
        {"the header alone", [&] { return scratch.write("header.rpl", game.substr(0, 20)); }, "cut short"},
        {"another magic", [&] { return scratch.write("magic.rpl", "QVRX" + game.substr(4)); }, "not a replay"},
        {"another format version", [&] { return scratch.write("version.rpl", otherVersion); }, "format version 3"},
        {"a changed byte", [&] { return scratch.write("changed.rpl", changedByte); }, "checksum"},
        {"bytes after it", [&] { return scratch.write("longer.rpl", game + "more"); }, "bytes after its passes"},
        {"a frame count that does not match",
         [&] { return scratch.write("count.rpl", withChecksum([](ReplayFile& file) { file.passCount += 1; })); },
         "a frame count of"},
        {"game data other than this game's",
         [&] {
             return scratch.write("data.rpl", withChecksum([](ReplayFile& file) {
                 file.dataIdentity = RuleData::identityIn(QUINTAVEL_DATA_DIR) ^ 1;
             }));
         },
         "recorded with game data other than this game's"},
        {"a creature type the game does not know",
         [&] { return scratch.write("type.rpl", withChecksum([](ReplayFile& file) { file.creatureType = 9; })); },
         "a creature type this game does not know"},
        {"a folder",
         [&] {
             std::filesystem::create_directory(scratch.file("folder.rpl"));
             return scratch.file("folder.rpl");
         },
         "cannot be read (it is a folder)"},
        {"a FIFO",
         [&] {
             ::mkfifo(scratch.file("fifo.rpl").c_str(), 0600);
             return scratch.file("fifo.rpl");
         },
         "cannot be read (it is a FIFO)"},
        {"huge",
         [&] {
             const std::string path = scratch.write("huge.rpl", game);
             std::filesystem::resize_file(path, ReplayFile::LARGEST_FILE + 1);
             return path;
         },
         "cannot be read (it is larger than 16 MiB)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = c.make();
        for (const char* option : {"--verify", "--replay"})
        {
            SCOPED_TRACE(option);
            const Ran run = runGame({option, path}, scratch.path);
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(lines(run.err), 1u) << run.err;
            EXPECT_EQ(run.err.rfind("Quintavel: replay " + path + ": ", 0), 0u) << run.err;
            EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
            EXPECT_EQ(run.out, "") << "nothing was started, and nothing else is said";
        }
    }
}

TEST_F(MyGameReplayTest, AReplayThePlayerMayNotReadIsRefusedInOneLine)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const std::string path = scratch.write("private.rpl", "QVRP");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    const Ran run = runGame({"--verify", path}, scratch.path);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(lines(run.err), 1u) << run.err;
    EXPECT_NE(run.err.find("cannot be read"), std::string::npos) << run.err;
}
} // namespace
