/*
 * Tests AtomicFile::write. It creates a file or replaces an old one whole, keeps NUL bytes, leaves
 * no other file behind and gives the file mode 0600. A failure from a folder in the way, a missing
 * folder or a size limit returns TARNIK_UNABLE_TO_SAVE, keeps the old content and leaves the
 * folder's listing unchanged. The overload with a string argument reports the system's error text
 * and sets it to empty on success.
 */
#include "engine/util/AtomicFile.h"

#include "engine/core/ErrorHandler.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

TEST(AtomicFile, WritesANewFileOrReplacesTheOldOneWholeForThePlayerAlone)
{
    TempDir folder;
    ASSERT_EQ(AtomicFile::write(folder.file("kept"), "first"), TARNIK_OK);
    EXPECT_EQ(folder.read("kept"), "first");
    // The explicit length 12 keeps the NUL byte inside the text, so binary content is checked too.
    ASSERT_EQ(AtomicFile::write(folder.file("kept"), std::string("second\0bytes", 12)), TARNIK_OK);
    EXPECT_EQ(folder.read("kept"), std::string("second\0bytes", 12));
    // The only name left is the target, so no temporary remains after success.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"kept"}));

    struct stat info = {};
    ASSERT_EQ(::stat(folder.file("kept").c_str(), &info), 0);
    // Only the owner may read and write the file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    const struct
    {
        const char* what;
        std::function<std::string(TempDir&)> target;
    } cases[] = {
        {"a folder stands in the file's place",
         [](TempDir& folder) {
             std::filesystem::create_directory(folder.file("place"));
             return folder.file("place");
         }},
        {"the folder is missing", [](TempDir& folder) { return folder.file("missing/kept"); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempDir folder;
        folder.write("kept", "old");
        const std::string target = c.target(folder);
        // The listing taken before the write catches any temporary left behind.
        const std::vector<std::string> before = folder.names();
        EXPECT_EQ(AtomicFile::write(target, "new"), TARNIK_UNABLE_TO_SAVE);
        EXPECT_EQ(folder.read("kept"), "old");
        EXPECT_EQ(folder.names(), before);
    }
}

TEST(AtomicFile, AFullDiskKeepsTheOldFileAndLeavesNoTemporary)
{
    TempDir folder;
    folder.write("kept", "old");
    int code = TARNIK_OK;
    {
        // The limit is lifted when the block ends, before the file is read back; the 22-byte text
        // exceeds it.
        const FileSizeLimit diskFullAfter(4);
        code = AtomicFile::write(folder.file("kept"), "longer than four bytes");
    }
    EXPECT_EQ(code, TARNIK_UNABLE_TO_SAVE);
    EXPECT_EQ(folder.read("kept"), "old");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"kept"}));
}

// A failed write says why, in the system's words, for the player.
TEST(AtomicFile, AFailedWriteSaysWhy)
{
    struct Case
    {
        const char* what;
        const char* target; // in the test's folder
        bool diskFull;
        const char* why;
    };
    const Case cases[] = {
        {"a folder in the file's place", "place", false, "Is a directory"},
        {"a missing folder", "missing/kept", false, "No such file or directory"},
        {"a full disk", "kept", true, "File too large"},
        {"written", "kept", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempDir folder;
        // The folder "place" exists in every case, so only the case that targets it runs into it.
        std::filesystem::create_directory(folder.file("place"));
        // The starting text shows the success case really sets the message to empty.
        std::string why = "unchanged";
        {
            // The limit applies only in the full-disk case and is released at the end of the
            // block.
            const std::unique_ptr<FileSizeLimit> full = c.diskFull ? std::make_unique<FileSizeLimit>(4) : nullptr;
            AtomicFile::write(folder.file(c.target), "longer than four bytes", why);
        }
        EXPECT_EQ(why, c.why);
    }
}
