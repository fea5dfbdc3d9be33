#pragma once

#include <string>

// What the fuzz targets share: the promises they check and a scratch
// folder for the files they write.
namespace FuzzSupport
{
// A broken promise is a finding: prints it and aborts.
void require(const bool& condition, const char* promise);
// A fresh folder under the temporary one, its name starting with prefix,
// removed with its files when the fuzzer exits.
std::string makeScratchFolder(const std::string& prefix);
// Writes the bytes to the named file of the folder and returns its path.
std::string writeFile(const std::string& folder, const std::string& name, const std::string& bytes);
} // namespace FuzzSupport
