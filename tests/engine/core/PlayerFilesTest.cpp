#include "engine/core/PlayerFiles.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/Tarnik.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The user and group "nobody" of Debian.
const uid_t NOBODY = 65534;
const gid_t NOGROUP = 65534;

// What a write in a child process came to, and the folder after it.
struct Seen
{
    int code = -99;
    bool oldFileKept = false;
    std::string why;
    Names names;
    std::string kept; // the content of "kept"
};

std::string said(const Seen& seen)
{
    std::ostringstream out;
    out << seen.code << '\n' << seen.oldFileKept << '\n' << seen.why << '\n' << seen.kept << '\n';
    for (const std::string& name : seen.names)
        out << name << '\n';
    return out.str();
}

Seen heard(const std::string& text)
{
    Seen seen;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    seen.code = std::atoi(line.c_str());
    std::getline(in, line);
    seen.oldFileKept = line == "1";
    std::getline(in, seen.why);
    std::getline(in, seen.kept);
    while (std::getline(in, line))
        seen.names.push_back(line);
    return seen;
}

Names namesIn(const std::string& folder)
{
    Names names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// "" for anything but a regular file.
std::string contentOf(const std::string& path)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return std::string();
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs `body` in a child process (so that what it changes of the process,
// its user or its mounts, goes with it) and hands back what it saw.
Seen inAChild(const std::function<Seen()>& body)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return Seen();
    const pid_t child = ::fork();
    if (child == 0)
    {
        // Nothing of the test runs on in the child, whatever happens.
        ::close(pipeEnds[0]);
        std::string text;
        try
        {
            text = said(body());
        }
        catch (...)
        {
            text = said(Seen());
        }
        const ssize_t ignored = ::write(pipeEnds[1], text.data(), text.size());
        (void)ignored;
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return heard(text);
}

// Root writes into any folder; as nobody the folder's mode counts. The
// folder is handed to nobody first. False when the user cannot be changed.
bool becomeAPlayerWithoutRoot(const std::string& folder)
{
    if (::geteuid() != 0)
        return true;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (::chown(entry.path().c_str(), NOBODY, NOGROUP) != 0)
            return false;
    return ::chown(folder.c_str(), NOBODY, NOGROUP) == 0 && ::setgid(NOGROUP) == 0 && ::setuid(NOBODY) == 0;
}

// A disk of 16 KiB, full but for a few bytes, mounted on the folder in a
// mount namespace of the child's own: writes fail with "No space left on
// device" as on a real full disk. False when this process may not mount.
bool mountAFullDisk(const std::string& folder)
{
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16k,mode=0700") != 0)
        return false;
    std::ofstream(folder + "/kept", std::ios::binary) << "old";
    const int filler = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
    const std::string block(1024, 'x');
    while (::write(filler, block.data(), block.size()) > 0)
    {
    }
    ::close(filler);
    return true;
}

Seen writeAndLook(const std::string& folder, const std::string& path, const std::string& bytes)
{
    const PlayerFiles::WriteOutcome outcome = PlayerFiles::write(path, bytes);
    Seen seen;
    seen.code = outcome.code;
    seen.oldFileKept = outcome.oldFileKept;
    seen.why = outcome.why;
    seen.names = namesIn(folder);
    seen.kept = contentOf(folder + "/kept");
    return seen;
}

mode_t modeOf(const std::string& path)
{
    struct stat info = {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

class PlayerFilesTest : public ::testing::Test
{
protected:
    void SetUp() override { Tarnik::setApplicationName("Quintavel"); }

    TempDir scratch;
};

TEST_F(PlayerFilesTest, ReadsOnlyARegularFileWithinItsLimitAndNeverBlocks)
{
    const std::size_t LIMIT = 1024;
    scratch.write("good", "music=3\n");
    scratch.write("limit", std::string(LIMIT, 'x'));
    scratch.write("over", std::string(LIMIT + 1, 'x'));
    fs::create_directory(scratch.file("folder"));
    // Opening a FIFO for reading waits for a writer; none comes.
    ASSERT_EQ(::mkfifo(scratch.file("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink(scratch.file("good").c_str(), scratch.file("link").c_str()), 0);
    struct Case
    {
        const char* what;
        std::string path;
        int code;
        std::string why;
        std::size_t size;
    };
    const Case cases[] = {
        {"a file", scratch.file("good"), TARNIK_OK, "", 8},
        {"a link to a file", scratch.file("link"), TARNIK_OK, "", 8},
        {"as large as the limit", scratch.file("limit"), TARNIK_OK, "", LIMIT},
        {"nothing there", scratch.file("none"), TARNIK_FILE_NOT_FOUND, "No such file or directory", 0},
        {"no folder there", scratch.file("none/file"), TARNIK_FILE_NOT_FOUND, "No such file or directory", 0},
        {"a file in place of a folder", scratch.file("good/file"), TARNIK_FILE_NOT_FOUND, "Not a directory", 0},
        {"one byte over the limit", scratch.file("over"), TARNIK_ERROR, "it is larger than 1 KiB", 0},
        {"a folder", scratch.file("folder"), TARNIK_ERROR, "it is a folder", 0},
        {"a FIFO", scratch.file("fifo"), TARNIK_ERROR, "it is a FIFO", 0},
        {"a device that never ends", "/dev/zero", TARNIK_ERROR, "it is a device", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string bytes = "as it was";
        std::string why = "unchanged";
        EXPECT_EQ(PlayerFiles::read(c.path, LIMIT, bytes, why), c.code);
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(bytes.size(), c.code == TARNIK_OK ? c.size : std::string("as it was").size());
    }
}

TEST_F(PlayerFilesTest, AFileThePlayerMayNotReadIsRefusedWithTheSystemsReason)
{
    scratch.write("private", "secret");
    ASSERT_EQ(::chmod(scratch.file("private").c_str(), 0), 0);
    const std::string folder = scratch.path;
    const Seen seen = inAChild([&] {
        Seen result;
        if (!becomeAPlayerWithoutRoot(folder))
            return result;
        std::string bytes;
        result.code = PlayerFiles::read(folder + "/private", 1024, bytes, result.why);
        return result;
    });
    EXPECT_EQ(seen.code, TARNIK_ERROR);
    EXPECT_EQ(seen.why, "Permission denied");
}

// Written whole: the file and only the file, for the player alone, in
// folders made for the player alone.
TEST_F(PlayerFilesTest, WritesANewFileOrReplacesTheOldOneInFoldersMadeForThePlayerAlone)
{
    fs::create_directory(scratch.file("shared"));
    fs::permissions(scratch.file("shared"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    const mode_t previousMask = ::umask(0);
    const std::string path = scratch.file("shared/.local/share/quintavel/scores.scr");
    const PlayerFiles::WriteOutcome first = PlayerFiles::write(path, "first");
    const PlayerFiles::WriteOutcome second = PlayerFiles::write(path, std::string("second\0bytes", 12));
    ::umask(previousMask);

    EXPECT_EQ(first.code, TARNIK_OK);
    EXPECT_EQ(second.code, TARNIK_OK);
    EXPECT_EQ(second.why, "");
    EXPECT_EQ(contentOf(path), std::string("second\0bytes", 12));
    EXPECT_EQ(namesIn(scratch.file("shared/.local/share/quintavel")), (Names{"scores.scr"}));
    EXPECT_EQ(modeOf(path), 0600u);
    for (const char* made : {"shared/.local", "shared/.local/share", "shared/.local/share/quintavel"})
        EXPECT_EQ(modeOf(scratch.file(made)), 0700u) << made;
    EXPECT_EQ(modeOf(scratch.file("shared")), 0750u) << "a folder that was there keeps its mode";
}

// A write that fails leaves what was there and no temporary file, and says
// whether an old file was kept. Each case is made in a child process of
// its own: as root, the child writes as the user nobody, since root may
// write into a read-only folder; the full disk is a small file system
// mounted in the child's own mount namespace, or, where this process may
// not mount, a limit on the size of the files it writes (the kernel then
// stops the write half-way as a full disk would, with "File too large").
TEST_F(PlayerFilesTest, AFailedWriteLeavesWhatWasThereAndSaysWhy)
{
    struct Case
    {
        const char* what;
        // Makes the case in the folder and returns the path to write, or
        // "" when the child could not make it.
        std::function<std::string(const std::string& folder)> prepare;
        bool oldFileKept;
        // The content of "kept" afterwards.
        const char* kept;
        // What the reason may be; "FOLDER" stands for the case's folder.
        std::vector<std::string> whys;
    };
    const auto readOnly = [](const bool& withOldFile) {
        return [withOldFile](const std::string& folder) {
            if (withOldFile)
                std::ofstream(folder + "/kept", std::ios::binary) << "old";
            if (!becomeAPlayerWithoutRoot(folder) || ::chmod(folder.c_str(), 0500) != 0)
                return std::string();
            return folder + "/kept";
        };
    };
    const auto fullDisk = [](const std::string& folder) {
        if (!mountAFullDisk(folder))
        {
            std::ofstream(folder + "/kept", std::ios::binary) << "old";
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit = {4, 4};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return std::string();
        }
        return folder + "/kept";
    };
    const Case cases[] = {
        {"a folder in the file's place",
         [](const std::string& folder) {
             fs::create_directory(folder + "/kept");
             return folder + "/kept";
         },
         false, "", {"Is a directory"}},
        {"a read-only folder with an old file", readOnly(true), true, "old", {"Permission denied"}},
        {"a read-only folder without one", readOnly(false), false, "", {"Permission denied"}},
        {"a full disk", fullDisk, true, "old", {"No space left on device", "File too large"}},
        {"a file where its folder should be",
         [](const std::string& folder) {
             std::ofstream(folder + "/kept", std::ios::binary) << "old";
             return folder + "/kept/settings.ini";
         },
         false, "old", {"its folder FOLDER/kept cannot be made: something else has its name"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const TempDir scratchOfCase;
        const std::string folder = scratchOfCase.path;
        const Seen seen = inAChild([&] {
            const std::string path = c.prepare(folder);
            if (path.empty())
                return Seen();
            const Names before = namesIn(folder);
            Seen after = writeAndLook(folder, path, std::string(64 * 1024, 'n'));
            if (after.names != before)
                after.names = {"a name came or went"};
            return after;
        });
        fs::permissions(folder, fs::perms::owner_all);
        ASSERT_NE(seen.code, -99) << "the child could not make the case";
        EXPECT_EQ(seen.code, TARNIK_UNABLE_TO_SAVE);
        std::vector<std::string> whys;
        for (std::string why : c.whys)
            whys.push_back(why.find("FOLDER") == std::string::npos ? why : why.replace(why.find("FOLDER"), 6, folder));
        EXPECT_NE(std::find(whys.begin(), whys.end(), seen.why), whys.end()) << seen.why;
        EXPECT_EQ(seen.oldFileKept, c.oldFileKept);
        EXPECT_EQ(seen.kept, c.kept);
        EXPECT_NE(seen.names, Names{"a name came or went"});
    }
}

// One line on standard error, in one style, once for the same failure;
// "the old file is kept" only where there is one.
TEST_F(PlayerFilesTest, AFailureIsSaidOnceWithTheReasonAndNoClaimOfAnOldFileThatIsNot)
{
    fs::create_directory(scratch.file("taken"));
    const std::string taken = scratch.file("taken");

    testing::internal::CaptureStderr();
    EXPECT_EQ(PlayerFiles::save("settings", taken, "music=3\n", "they last until the game ends"),
              TARNIK_UNABLE_TO_SAVE);
    EXPECT_EQ(PlayerFiles::save("settings", taken, "music=4\n", "they last until the game ends"),
              TARNIK_UNABLE_TO_SAVE);
    EXPECT_EQ(PlayerFiles::save("replay", "", "bytes", ""), TARNIK_UNABLE_TO_SAVE);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Quintavel: settings " + taken + " cannot be written (Is a directory); they last until the game ends.\n"
              "Quintavel: replay cannot be written (there is no folder for it: HOME is not set).\n");

    // A full disk under an old file; said again after a write that worked.
    const std::string kept = scratch.write("kept.scr", "old");
    std::string lines;
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        testing::internal::CaptureStderr();
        if (attempt == 1)
            EXPECT_EQ(PlayerFiles::save("high-score table", kept, "new", ""), TARNIK_OK);
        else
        {
            // Room for the line said, not for the file.
            const FileSizeLimit full(4096);
            EXPECT_EQ(PlayerFiles::save("high-score table", kept, std::string(64 * 1024, 'n'), ""),
                      TARNIK_UNABLE_TO_SAVE);
        }
        lines += testing::internal::GetCapturedStderr();
    }
    const std::string fullDisk =
        "Quintavel: high-score table " + kept + " cannot be written (File too large); the old file is kept.\n";
    EXPECT_EQ(lines, fullDisk + fullDisk);
    EXPECT_EQ(contentOf(kept), "new");
}

TEST_F(PlayerFilesTest, AFileThatCannotBeReadIsSaidAndAMissingOneIsNot)
{
    fs::create_directory(scratch.file("folder.ini"));
    std::string bytes;
    testing::internal::CaptureStderr();
    EXPECT_EQ(PlayerFiles::load("settings", scratch.file("none.ini"), 1024, bytes, "the defaults are used"),
              TARNIK_FILE_NOT_FOUND);
    EXPECT_EQ(PlayerFiles::load("settings", scratch.file("folder.ini"), 1024, bytes, "the defaults are used"),
              TARNIK_ERROR);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Quintavel: settings " + scratch.file("folder.ini") +
                                                          " cannot be read (it is a folder); the defaults are used.\n");
}
} // namespace
