/*
 * Holds the engine's version strings and the application name, which is empty until
 * setApplicationName sets it.
 */
#include "engine/core/Tarnik.h"

namespace Tarnik
{
const char* const VERSION = "0.0.211.1135";
const char* const VERSION_SUFFIX = "a";

namespace
{
std::string applicationName;
}

const std::string& getApplicationName()
{
    return applicationName;
}

void setApplicationName(const std::string& name)
{
    applicationName = name;
}
} // namespace Tarnik
