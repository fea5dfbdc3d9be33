#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// In a sanitizer build: leaks inside the SDL libraries rather than in our
// code. Matching them needs whole stacks, since those libraries keep no
// frame pointers. sdl12-compat keeps a shadow surface of each video mode
// whose depth is not the display's and never frees it.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:SDL_SetVideoMode\n";
}

namespace
{
// A death test runs its child as a new process of this program. Built for
// another machine and run under an emulator, the program cannot be started
// directly, only through the emulator: QUINTAVEL_TEST_EMULATOR gives its
// command line (words separated by spaces), which then goes in front.
void startDeathTestChildrenThrough(const char* emulator)
{
    std::vector<std::string> command;
    std::istringstream words(emulator);
    for (std::string word; words >> word;)
        command.push_back(word);
    if (command.empty())
        return;
    const std::vector<std::string> own = ::testing::internal::GetArgvs();
    command.insert(command.end(), own.begin(), own.end());
    ::testing::internal::SetInjectableArgvs(command);
}

// The player's folders of every test are in a scratch folder, so that no
// test writes into the home of whoever runs them; a test that looks at
// those files points the variables at a folder of its own. A death test's
// child keeps its parent's.
std::unique_ptr<TempDir> scratchPlayersFolders()
{
    if (!GTEST_FLAG_GET(internal_run_death_test).empty())
        return nullptr;
    auto scratch = std::make_unique<TempDir>();
    setenv("XDG_DATA_HOME", scratch->file("data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", scratch->file("config").c_str(), 1);
    return scratch;
}
} // namespace

// Every test runs headless: SDL gets its dummy video and audio drivers
// unless the caller chose others.
int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    if (const char* emulator = std::getenv("QUINTAVEL_TEST_EMULATOR"))
        startDeathTestChildrenThrough(emulator);
    const std::unique_ptr<TempDir> playersFolders = scratchPlayersFolders();
    return RUN_ALL_TESTS();
}
