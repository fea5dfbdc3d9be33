/*
 * Checks how Folders finds and enters the game's data folder, and how it names the player's own
 * folders. A data folder candidate comes from the working folder, then from a relative way from
 * the executable's folder, then from a built-in folder. Any one of the listed subfolders makes a
 * candidate qualify. enterDataFolder changes the working folder and records it, so tests that move
 * use a fixture that restores the folder afterwards. Typed command line paths and the XDG
 * variables are each checked case by case.
 */
#include "engine/core/Folders.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/Tarnik.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
// Folders of a scratch tree, each made with the subfolders listed.
void makeFolders(const TempDir& root, const std::vector<std::pair<std::string, std::vector<std::string>>>& tree)
{
    // create_directories also makes every missing parent, so "usr/share/quintavel" needs no
    // entries for "usr" or "usr/share"; an empty subfolder list still makes the folder itself.
    for (const auto& [folder, subfolders] : tree)
    {
        fs::create_directories(root.file(folder));
        for (const std::string& subfolder : subfolders)
            fs::create_directories(root.file(folder + "/" + subfolder));
    }
}

// Restores the working folder a test changes.
class WorkingFolderTest : public ::testing::Test
{
protected:
    void TearDown() override { fs::current_path(previousFolder); }

    // Read when the fixture is constructed, before the test body changes the working folder.
    const fs::path previousFolder = fs::current_path();
    TempDir root;
};

// The data folder is the first place that holds pictures or fonts: where
// the program was started, its installation beside its file (found the
// same way after the installation was moved), the folder chosen when it
// was built.
TEST(FoldersData, TheFirstPlaceWithTheDataWins)
{
    const TempDir root;
    ASSERT_FALSE(root.path.empty());
    // "sounds-only" holds neither images nor font, so it never qualifies. "moved/.../quintavel"
    // holds only font, which is enough. "bare/bin" has no share folder next to it, and
    // "built/empty" holds nothing.
    makeFolders(root, {
                          {"with-pictures", {"images"}},
                          {"with-fonts", {"font"}},
                          {"sounds-only", {"sounds", "music"}},
                          {"usr/bin", {}},
                          {"usr/share/quintavel", {"images", "font"}},
                          {"moved/usr/bin", {}},
                          {"moved/usr/share/quintavel", {"font"}},
                          {"bare/bin", {}},
                          {"built/data", {"images"}},
                          {"built/empty", {}},
                      });
    // Taken from the executable's folder: "usr/bin/quintavel" sits in "usr/bin", and
    // "../share/quintavel" from there reaches "usr/share/quintavel".
    const std::string fromBin = "../share/quintavel";
    struct Case
    {
        const char* what;
        std::string working;
        std::string executable;
        std::string fromExecutable;
        std::string configured;
        std::string found;
    };
    const Case cases[] = {
        {"pictures where it started", "with-pictures", "usr/bin/quintavel", fromBin, "built/data", "with-pictures"},
        {"fonts where it started", "with-fonts", "usr/bin/quintavel", fromBin, "built/data", "with-fonts"},
        {"sounds alone are no data: the installation", "sounds-only", "usr/bin/quintavel", fromBin, "built/data",
         "usr/share/quintavel"},
        {"a moved installation", "sounds-only", "moved/usr/bin/quintavel", fromBin, "built/data",
         "moved/usr/share/quintavel"},
        {"no installation beside the program: the built-in folder", "sounds-only", "bare/bin/quintavel", fromBin,
         "built/data", "built/data"},
        {"no way to the installation: the built-in folder", "sounds-only", "usr/bin/quintavel", "", "built/data",
         "built/data"},
        {"no data anywhere", "sounds-only", "bare/bin/quintavel", fromBin, "built/empty", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The subfolders that mark data, the way from the executable's folder, and the built-in
        // folder, made absolute under the scratch root.
        const Folders::DataSearch search{{"images", "font"}, c.fromExecutable, root.file(c.configured)};
        const std::string found = Folders::findDataFolder(search, root.file(c.working), root.file(c.executable));
        // An empty expectation means no candidate qualified, and findDataFolder then returns "".
        EXPECT_EQ(found, c.found.empty() ? "" : root.file(c.found));
    }
}

TEST(FoldersData, CandidatesComeInOrderEachOnceAndOnlyAbsoluteBuiltInFolders)
{
    const Folders::DataSearch search{{"images"}, "../share/game", "/usr/share/game"};
    // From "/usr/bin" the way leads to "/usr/share/game", the same folder as the built-in one, so
    // it is listed once.
    EXPECT_EQ(Folders::dataFolderCandidates(search, "/home/me", "/usr/bin/game"),
              (std::vector<std::string>{"/home/me", "/usr/share/game"}));
    // From "/opt/game/bin" the way leads to "/opt/game/share/game", and that comes before the
    // built-in folder.
    EXPECT_EQ(Folders::dataFolderCandidates(search, "/home/me", "/opt/game/bin/game"),
              (std::vector<std::string>{"/home/me", "/opt/game/share/game", "/usr/share/game"}));

    // "." is the executable's own folder, while the relative built-in "data" is dropped from the
    // list.
    const Folders::DataSearch relative{{"images"}, ".", "data"};
    EXPECT_EQ(Folders::dataFolderCandidates(relative, "/home/me", "/opt/game/game"),
              (std::vector<std::string>{"/home/me", "/opt/game"}));
    // With no working folder and no executable, and the built-in folder being relative, no
    // candidate is left.
    EXPECT_EQ(Folders::dataFolderCandidates(relative, "", ""), std::vector<std::string>{});
}

// The running program's own file leads to its installation.
TEST_F(WorkingFolderTest, EnteringTheDataFolderWorksThereAndFailingLeavesTheFolder)
{
    makeFolders(root, {{"started-here", {}}, {"installed", {"font"}}});
    // On Linux this link names the running test binary, the file that enterDataFolder is expected
    // to start from.
    const fs::path program = fs::read_symlink("/proc/self/exe");
    // The way from the binary's folder to "installed", so the candidate found from the executable
    // lands there.
    const std::string wayToInstalled = fs::relative(root.file("installed"), program.parent_path()).string();
    // "started-here" holds no font, so the working folder candidate fails and the search goes on.
    fs::current_path(root.file("started-here"));

    ASSERT_EQ(Folders::enterDataFolder({{"font"}, wayToInstalled, ""}), TARNIK_OK);
    EXPECT_EQ(fs::current_path(), fs::path(root.file("installed")));
    EXPECT_EQ(Folders::dataFolder(), root.file("installed"));

    fs::current_path(root.file("started-here"));
    // No candidate holds images, the built-in "installed" included, so the search fails and the
    // working folder stays where it was.
    EXPECT_EQ(Folders::enterDataFolder({{"images"}, wayToInstalled, root.file("installed")}),
              TARNIK_FILE_NOT_FOUND);
    EXPECT_EQ(fs::current_path(), fs::path(root.file("started-here")));
    // Called without folders, the candidates come from the current working folder and the running
    // program.
    EXPECT_EQ(Folders::dataFolderCandidates({{"images"}, wayToInstalled, ""}),
              (std::vector<std::string>{root.file("started-here"), root.file("installed")}));
}

// A path typed on the command line means the folder it was typed in, as
// long as something is there; otherwise the data folder's, later.
TEST_F(WorkingFolderTest, TypedPathsToFilesInTheWorkingFolderBecomeAbsolute)
{
    makeFolders(root, {{"maps", {}}});
    root.write("maps/mine.ctl", "END:;\n");
    // A file whose name looks like an option is still resolved as a file.
    root.write("-F", "");
    fs::current_path(root.path);
    const struct
    {
        std::string typed;
        std::string used;
    } cases[] = {
        {"maps/mine.ctl", root.file("maps/mine.ctl")},
        {"./maps/mine.ctl", root.file("./maps/mine.ctl")},
        {"-F", root.file("-F")},
        {"maps/wasd.ctl", "maps/wasd.ctl"},
        {"/no/such.ctl", "/no/such.ctl"},
        {root.file("maps/mine.ctl"), root.file("maps/mine.ctl")},
        {"", ""},
    };
    // Only relative paths to things that exist gain the working folder, and "./" is kept as typed.
    // A missing relative path stays as typed. Absolute and empty paths come back unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(Folders::typedPath(c.typed), c.used) << c.typed;
}

// The player's folders follow the XDG Base Directory rules, named after
// the application.
TEST(FoldersPlayer, XdgVariablesOrTheHomeFolderNameThePlayersFolders)
{
    // Set first, since the folder names come from it; the expected names show it lowercased.
    Tarnik::setApplicationName("Quintavel");
    const struct
    {
        const char* what;
        const char* dataHome;
        const char* configHome;
        const char* home;
        const char* data;
        const char* config;
    } cases[] = {
        {"both set", "/x/data", "/x/config", "/home/me", "/x/data/quintavel", "/x/config/quintavel"},
        {"unset", nullptr, nullptr, "/home/me", "/home/me/.local/share/quintavel", "/home/me/.config/quintavel"},
        {"empty", "", "", "/home/me", "/home/me/.local/share/quintavel", "/home/me/.config/quintavel"},
        {"relative", "data", "./config", "/home/me", "/home/me/.local/share/quintavel", "/home/me/.config/quintavel"},
        {"one set", "/x/data/", nullptr, "/home/me/", "/x/data/quintavel", "/home/me/.config/quintavel"},
        {"no home", nullptr, nullptr, nullptr, "", ""},
        {"a relative home", nullptr, nullptr, "home/me", "", ""},
        {"no home, but set", "/x/data", "/x/config", nullptr, "/x/data/quintavel", "/x/config/quintavel"},
    };
    // Empty or relative XDG values are ignored in favour of HOME's defaults, and a trailing slash
    // is not doubled. A missing or relative HOME gives "" except where the XDG variable itself is
    // usable.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        const ScopedVariable configHome("XDG_CONFIG_HOME", c.configHome);
        const ScopedVariable home("HOME", c.home);
        EXPECT_EQ(Folders::playerDataFolder(), c.data);
        EXPECT_EQ(Folders::playerConfigFolder(), c.config);
    }
}

} // namespace
