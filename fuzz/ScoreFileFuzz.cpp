// Feeds arbitrary bytes to the high-score table as its file. Whatever the
// file holds, loading must leave ten names of three capital letters with
// scores from best to worst, a last entry inside the table, and a table
// that saves and loads back unchanged with any seed byte. Any crash, hang,
// sanitizer report or broken promise is a finding.

#include "fuzz/FuzzSupport.h"
#include "game/HiScore.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>

using FuzzSupport::require;

namespace
{
std::string folder;

bool isName(const std::string& name)
{
    return name.size() == 3 && std::all_of(name.begin(), name.end(), [](const char c) { return c >= 'A' && c <= 'Z'; });
}

void checkTable(const HiScore& table)
{
    require(table.names.size() == 10 && table.scores.size() == 10, "ten places");
    require(std::all_of(table.names.begin(), table.names.end(), isName), "names of three capital letters");
    require(std::is_sorted(table.scores.rbegin(), table.scores.rend()), "scores from best to worst");
    require(table.lastEntry >= 0 && table.lastEntry < 10, "last entry inside the table");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    folder = FuzzSupport::makeScratchFolder("quintavel-scorefuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HiScore table;
    const int code = table.loadScores(
        FuzzSupport::writeFile(folder, "scores.scr", std::string(reinterpret_cast<const char*>(data), size)));
    require(code == 0 || code == 2, "result is 0 or 2");
    checkTable(table);
    if (code != 0)
    {
        require(std::all_of(table.names.begin(), table.names.end(), [](const std::string& n) { return n == "AAA"; }),
                "a rejected file leaves the table");
        return 0;
    }

    // The copy is scrambled with a seed byte drawn from the input (the sum
    // of its bytes, so every seed comes up as inputs change), 0 and 10
    // included: the game never stores those, but older builds did, and
    // their files must read back too.
    table.encryption.seed = static_cast<signed char>(std::accumulate(data, data + size, 0u));
    const std::string copy = folder + "/copy.scr";
    require(table.saveScores(copy) == 0, "the table saves");
    HiScore reloaded;
    require(reloaded.loadScores(copy) == 0, "the saved table loads");
    require(reloaded.names == table.names && reloaded.scores == table.scores &&
                reloaded.lastEntry == table.lastEntry,
            "the saved table loads back unchanged");
    return 0;
}
