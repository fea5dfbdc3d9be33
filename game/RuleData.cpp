/*
 * Lists the files the rules read and derives their identity through DataIdentity::ofFiles.
 */
#include "game/RuleData.h"

#include "engine/util/DataIdentity.h"

namespace RuleData
{
const char* const REACH_SHEET = "images/redamoeba.png";

std::vector<std::string> files()
{
    return {REACH_SHEET};
}

std::uint64_t identityIn(const std::string& folder)
{
    return DataIdentity::ofFiles(folder, files());
}
} // namespace RuleData
