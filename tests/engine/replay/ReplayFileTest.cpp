/*
 * Checks the replay file. A recorded game's header fields and encoded passes survive toBytes and
 * fromBytes, and also save and load. The header has a fixed little-endian layout, and a
 * first-format file still loads. Bad bytes and unreadable paths are refused with a code and a
 * problem text. recorded builds the sample game, and expectSameGame compares every field the
 * format carries.
 */
#include "engine/replay/ReplayFile.h"

#include "engine/core/ErrorHandler.h"
#include "engine/replay/ReplayEncoder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The sample game has 500 passes 34 ms apart from 4000 ms, a focus loss at pass 200, and a pad
// cycling through 0, 1 and 2 every 40 passes. passCount comes from the encoder, so it matches the
// bytes.
ReplayFile recorded()
{
    ReplayFile file;
    file.programVersion = "0.0.211.1135";
    file.seed = 0xC0FFEE11u;
    file.creatureType = 2;
    file.ending = ENDING_DIED;
    file.endReason = 7;
    file.dataIdentity = 0x0123456789ABCDEFull;
    file.startTime = 3965;
    file.finalScore = 9000;
    file.name = "AMY";
    ReplayEncoder encoder(1 << 20);
    for (std::uint32_t n = 0; n < 500; ++n)
        encoder.add({n == 200 ? PASS_FOCUS_LOST : PASS_FRAME, 4000 + 34 * n, (n / 40) % 3});
    file.passes = encoder.bytes();
    file.passCount = encoder.count();
    return file;
}

void expectSameGame(const ReplayFile& read, const ReplayFile& written)
{
    EXPECT_EQ(read.programVersion, written.programVersion);
    EXPECT_EQ(read.seed, written.seed);
    EXPECT_EQ(read.creatureType, written.creatureType);
    EXPECT_EQ(read.ending, written.ending);
    EXPECT_EQ(read.endReason, written.endReason);
    EXPECT_EQ(read.dataIdentity, written.dataIdentity);
    EXPECT_EQ(read.startTime, written.startTime);
    EXPECT_EQ(read.finalScore, written.finalScore);
    EXPECT_EQ(read.name, written.name);
    EXPECT_EQ(read.passCount, written.passCount);
    EXPECT_EQ(read.passes, written.passes);
}
} // namespace

TEST(ReplayFile, AGameComesBackFromItsBytesAndFromItsFile)
{
    const ReplayFile written = recorded();
    ReplayFile fromBytes;
    ASSERT_EQ(fromBytes.fromBytes(written.toBytes()), TARNIK_OK) << fromBytes.problem;
    expectSameGame(fromBytes, written);

    TempDir folder;
    ASSERT_EQ(written.save(folder.file("last.rpl")), TARNIK_OK);
    ReplayFile loaded;
    ASSERT_EQ(loaded.load(folder.file("last.rpl")), TARNIK_OK) << loaded.problem;
    expectSameGame(loaded, written);
}

TEST(ReplayFile, EveryEndingReadsBack)
{
    // Each known ending must survive a round trip through the single header byte that holds it.
    for (const REPLAY_ENDINGS ending : {ENDING_NONE, ENDING_DIED, ENDING_QUIT_TO_TITLE, ENDING_QUIT_GAME,
                                        ENDING_WINDOW_CLOSED, ENDING_DISPLAY_LOST})
    {
        ReplayFile written = recorded();
        written.ending = ending;
        ReplayFile read;
        EXPECT_EQ(read.fromBytes(written.toBytes()), TARNIK_OK) << read.problem;
        EXPECT_EQ(read.ending, ending);
    }
}

// The header's numbers are little-endian at fixed places, whatever the
// machine: a file written anywhere reads the same everywhere.
TEST(ReplayFile, TheHeaderIsLittleEndianAtFixedPlaces)
{
    const std::string bytes = recorded().toBytes();
    EXPECT_EQ(bytes.substr(0, 4), "QVRP");
    // Bytes 4 and 5 hold the format version 2, low byte first, which the refusal test also varies.
    // Byte 6 is the creature type and byte 7 the ending.
    EXPECT_EQ(bytes.substr(4, 2), std::string("\x02\x00", 2));
    EXPECT_EQ(bytes[6], 2);
    EXPECT_EQ(bytes[7], ENDING_DIED);
    // The seed 0xC0FFEE11 is stored low byte first. 0x2328 is the final score 9000, and 0x0F7D is
    // the start time 3965.
    EXPECT_EQ(bytes.substr(8, 4), std::string("\x11\xEE\xFF\xC0", 4));
    EXPECT_EQ(bytes.substr(16, 4), std::string("\x28\x23\x00\x00", 4));
    EXPECT_EQ(bytes.substr(24, 4), std::string("\x7D\x0F\x00\x00", 4));
    EXPECT_EQ(bytes.substr(28, 8), "\xEF\xCD\xAB\x89\x67\x45\x23\x01");
    EXPECT_EQ(bytes[36], 7);
    // The version text and the name are each stored after a length byte: 0x0C = 12 characters,
    // then 3.
    EXPECT_EQ(bytes.substr(37, 13), std::string("\x0C") + "0.0.211.1135");
    EXPECT_EQ(bytes.substr(50, 4), "\x03" "AMY");
}

// Games recorded before the header named their data and the reason for
// their end still read, as games that say neither, and are written again
// in the current format unchanged otherwise.
TEST(ReplayFile, AFileOfTheFirstFormatReadsAsOneThatSaysNeitherDataNorReason)
{
    ReplayFile old;
    ASSERT_EQ(old.load(std::string(QUINTAVEL_SOURCE_DIR) + "/tests/game/fixtures/replays/named-x86-64.rpl"),
              TARNIK_OK)
        << old.problem;
    // Fields the first format lacks read back as 0.
    EXPECT_EQ(old.dataIdentity, 0u);
    EXPECT_EQ(old.endReason, 0);
    EXPECT_EQ(old.name, "QVR");
    EXPECT_EQ(old.ending, ENDING_DIED);
    EXPECT_EQ(old.finalScore, 905);
    EXPECT_EQ(old.passCount, 5616u);

    ReplayFile again;
    // Writing the old game in the current format and reading it back gives the same game.
    ASSERT_EQ(again.fromBytes(old.toBytes()), TARNIK_OK) << again.problem;
    expectSameGame(again, old);
}

TEST(ReplayFile, RefusesWhatIsNotAReplayItCanPlayAndKeepsItsFields)
{
    const std::string good = recorded().toBytes();
    // withFile changes one field of the sample game and serialises it, so each such case is valid
    // apart from that change.
    const auto withFile = [](const std::function<void(ReplayFile&)>& change) {
        ReplayFile file = recorded();
        change(file);
        return file.toBytes();
    };
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"another kind of file", "\x89PNG\r\n\x1a\n and more"},
        {"the magic alone", "QVRP"},
        {"a later format version", std::string("QVRP\x03\x00", 6) + good.substr(6)},
        {"format version 0", std::string("QVRP\x00\x00", 6) + good.substr(6)},
        {"a frame count that does not match", withFile([](ReplayFile& f) { f.passCount += 1; })},
        {"a name that is not three capitals", withFile([](ReplayFile& f) { f.name = "amy"; })},
        {"an ending nobody knows", withFile([](ReplayFile& f) { f.ending = ENDING_DISPLAY_LOST + 1; })},
        {"passes cut short", withFile([](ReplayFile& f) { f.passes.pop_back(); })},
        {"bytes after the checksum", good + "x"},
        {"larger than any replay", good + std::string(ReplayFile::LARGEST_FILE, '\0')},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ReplayFile file;
        // The seed is set to 7 beforehand; it must still be 7 after each refusal, so a refused
        // read does not overwrite it.
        file.seed = 7;
        EXPECT_EQ(file.fromBytes(c.bytes), TARNIK_PARSE_ERROR);
        EXPECT_FALSE(file.problem.empty());
        EXPECT_EQ(file.seed, 7u);
    }
}

// Whatever byte changes and wherever the file is cut, the file is refused:
// a replay never plays a game other than the one recorded.
TEST(ReplayFile, EveryChangedByteAndEveryCutIsRefused)
{
    const std::string good = recorded().toBytes();
    for (std::size_t at = 0; at < good.size(); ++at)
    {
        std::string changed = good;
        // XOR 0x20 flips one bit of one byte. The same loop also tries every prefix, from empty to
        // one byte short.
        changed[at] = static_cast<char>(changed[at] ^ 0x20);
        ReplayFile file;
        EXPECT_EQ(file.fromBytes(changed), TARNIK_PARSE_ERROR) << "byte " << at;
        EXPECT_EQ(file.fromBytes(good.substr(0, at)), TARNIK_PARSE_ERROR) << "cut at " << at;
    }
}

TEST(ReplayFile, AFileThatCannotBeReadSaysWhy)
{
    TempDir folder;
    std::filesystem::create_directory(folder.file("replays"));
    const struct
    {
        const char* what;
        std::string path;
        int code;
        const char* said;
    } cases[] = {
        {"missing", folder.file("none.rpl"), TARNIK_FILE_NOT_FOUND, "No such file"},
        {"a folder", folder.file("replays"), TARNIK_FILE_NOT_FOUND, "cannot be read (it is a folder)"},
        {"a FIFO", folder.file("fifo.rpl"), TARNIK_FILE_NOT_FOUND, "cannot be read (it is a FIFO)"},
        {"too large", folder.write("huge.rpl", "QVRP" + std::string(ReplayFile::LARGEST_FILE, 'x')),
         TARNIK_FILE_NOT_FOUND, "cannot be read (it is larger than 16 MiB)"},
    };
    // The FIFO is named in the table but only created here, before any load.
    ASSERT_EQ(::mkfifo(folder.file("fifo.rpl").c_str(), 0600), 0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ReplayFile file;
        // All four cases fail with TARNIK_FILE_NOT_FOUND and differ only in the problem text. The
        // too-large file is 4 + LARGEST_FILE bytes, one past the limit the text names.
        EXPECT_EQ(file.load(c.path), c.code);
        EXPECT_NE(file.problem.find(c.said), std::string::npos) << file.problem;
    }
}

TEST(ReplayFile, AFileThePlayerMayNotReadSaysWhy)
{
    // Root gets past file permissions, so the refusal could not happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    TempDir folder;
    ASSERT_EQ(recorded().save(folder.file("locked.rpl")), TARNIK_OK);
    ::chmod(folder.file("locked.rpl").c_str(), 0);
    ReplayFile file;
    EXPECT_EQ(file.load(folder.file("locked.rpl")), TARNIK_FILE_NOT_FOUND);
    EXPECT_NE(file.problem.find("Permission denied"), std::string::npos) << file.problem;
}
