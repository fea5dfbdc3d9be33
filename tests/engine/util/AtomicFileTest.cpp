#include "engine/util/AtomicFile.h"

#include "engine/core/ErrorHandler.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;

// The names in the folder, so that a temporary file left behind shows.
std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Files written by this process may grow to `bytes` at most while it
// lives, as if the disk were full beyond them; writing past that fails
// (EFBIG) instead of ending the process with SIGXFSZ.
class FullDisk
{
public:
    explicit FullDisk(const rlim_t& bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit old{};
    void (*oldHandler)(int) = SIG_DFL;
};

TEST(AtomicFile, WritesANewFileForItsOwnerAloneAndReplacesAnOldOne)
{
    const TempDir folder;
    std::string why = "unchanged";
    ASSERT_EQ(AtomicFile::write(folder.file("a.txt"), "first\n", why), TARNIK_OK);
    EXPECT_EQ(why, "");
    EXPECT_EQ(folder.read("a.txt"), "first\n");
    EXPECT_EQ(fs::status(folder.file("a.txt")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_EQ(AtomicFile::write(folder.file("a.txt"), "second, longer\n", why), TARNIK_OK);
    EXPECT_EQ(folder.read("a.txt"), "second, longer\n");
    ASSERT_EQ(AtomicFile::write(folder.file("a.txt"), "", why), TARNIK_OK);
    EXPECT_EQ(folder.read("a.txt"), "");
    EXPECT_EQ(namesIn(folder.path), std::vector<std::string>{"a.txt"});
}

// A failed write says why and leaves what was there as it was, with no
// temporary file beside it.
TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporaryOne)
{
    struct Case
    {
        const char* name;
        const char* target; // in the test's folder
        bool fullDisk;
        const char* why;
    };
    const Case cases[] = {
        {"a folder in the file's place", "settings", false, "Is a directory"},
        {"a missing folder", "missing/settings", false, "No such file or directory"},
        {"a full disk", "old.txt", true, "File too large"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TempDir folder;
        fs::create_directory(folder.file("settings"));
        folder.write("settings/inside", "kept");
        folder.write("old.txt", "old text\n");

        std::string why;
        int result = TARNIK_OK;
        {
            std::unique_ptr<FullDisk> full = c.fullDisk ? std::make_unique<FullDisk>(4) : nullptr;
            result = AtomicFile::write(folder.file(c.target), "a new text longer than the disk allows\n", why);
        }
        EXPECT_EQ(result, TARNIK_UNABLE_TO_SAVE);
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(folder.read("old.txt"), "old text\n");
        EXPECT_EQ(folder.read("settings/inside"), "kept");
        std::vector<std::string> names = namesIn(folder.path);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"old.txt", "settings"}));
    }
}
} // namespace
