/*
 * Tests DataIdentity::ofFiles, which turns a base folder and a list of relative file names into a
 * 64-bit number. Each test builds its own Data, a temporary folder holding images/a.png with three
 * bytes plus a name list that also names gone.png, which is never written, and compares the
 * numbers it gives.
 */
#include "engine/util/DataIdentity.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
// A folder with one picture and one file that is not there.
struct Data
{
    Data()
    {
        std::filesystem::create_directory(folder.file("images"));
        folder.write("images/a.png", "abc");
    }

    // Reads the folder and names as they stand at the call, so any change made to a Data
    // beforehand shows in the result.
    std::uint64_t identity() const { return DataIdentity::ofFiles(folder.path, names); }

    TempDir folder;
    std::vector<std::string> names = {"images/a.png", "gone.png"};
};
} // namespace

// Replays keep this number: were its definition to change, every replay
// recorded before would count as made with other data.
TEST(DataIdentity, IsTheHashTheReplayFormatDefines)
{
    const Data data;
    EXPECT_EQ(data.identity(), 0x2d98d836924c9c04ull);
}

TEST(DataIdentity, ChangesWithAnythingInTheFilesOrTheirList)
{
    const std::uint64_t original = Data().identity();
    const struct
    {
        const char* what;
        std::function<void(Data&)> change;
    } cases[] = {
        {"a changed byte", [](Data& d) { d.folder.write("images/a.png", "abd"); }},
        {"a longer file", [](Data& d) { d.folder.write("images/a.png", "abcd"); }},
        {"an emptied file", [](Data& d) { d.folder.write("images/a.png", ""); }},
        {"the missing file made", [](Data& d) { d.folder.write("gone.png", ""); }},
        {"a folder in place of a file",
         [](Data& d) {
             // The file has to go first, because create_directory does not replace a file already
             // at the path.
             std::filesystem::remove(d.folder.file("images/a.png"));
             std::filesystem::create_directory(d.folder.file("images/a.png"));
         }},
        {"the files in another order", [](Data& d) { std::swap(d.names[0], d.names[1]); }},
        {"a file left out", [](Data& d) { d.names.pop_back(); }},
        {"the same bytes under another name",
         [](Data& d) {
             d.folder.write("images/b.png", "abc");
             d.names[0] = "images/b.png";
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh Data for each case, so each change is measured against the untouched files alone
        // and changes never pile up.
        Data data;
        c.change(data);
        EXPECT_NE(data.identity(), original);
        EXPECT_NE(data.identity(), 0u);
    }
}

TEST(DataIdentity, TheSameFilesElsewhereHaveTheSameIdentity)
{
    const Data first;
    const Data second;
    EXPECT_EQ(first.identity(), second.identity());
    // The working folder moves into the data folder so that an empty base path names the same
    // files; it is put back afterwards, which still happens on failure because EXPECT_EQ does not
    // end the test.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(first.folder.path);
    EXPECT_EQ(DataIdentity::ofFiles("", first.names), first.identity()) << "the working folder";
    std::filesystem::current_path(before);
}
