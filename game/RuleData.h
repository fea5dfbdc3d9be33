#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The game data whose content the rules read, as opposed to what is only
// shown or heard: a game played back with other such data goes another
// way, so a replay records its identity.
namespace RuleData
{
// The red amoeba's sheet: the width of its frames is the reach of a bite
// and of a meal.
extern const char* const REACH_SHEET;

// Every file the rules read, relative to the data folder.
std::vector<std::string> files();
// The identity of those files in `folder` ("" for the working folder);
// never 0.
std::uint64_t identityIn(const std::string& folder);
} // namespace RuleData
