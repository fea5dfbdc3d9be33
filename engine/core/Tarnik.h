#pragma once

#include <string>

// Engine-wide identity: the application's name and the engine's version.
namespace Tarnik
{
// The version shown in the window caption and the credits.
extern const char* const VERSION;
// The release letter that follows the version in the caption.
extern const char* const VERSION_SUFFIX;

const std::string& getApplicationName();
void setApplicationName(const std::string& name);
} // namespace Tarnik
