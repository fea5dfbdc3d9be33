/*
 * Shared fuzz helpers: require prints the broken promise and aborts, makeScratchFolder makes a
 * unique temporary folder and removes it at exit, and writeFile writes bytes to a file in a
 * folder.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
std::string scratch;

void removeScratch()
{
    std::error_code ignored;
    // The error_code overload does not throw, so a failed removal at exit is silently ignored.
    std::filesystem::remove_all(scratch, ignored);
}
} // namespace

void FuzzSupport::require(const bool& condition, const char* promise)
{
    if (condition)
        return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

std::string FuzzSupport::makeScratchFolder(const std::string& prefix)
{
    // mkdtemp rewrites the trailing six X characters in place, so the pattern must be a writable
    // buffer ending in them.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    require(mkdtemp(pattern.data()) != nullptr, "a temporary folder");
    scratch = pattern;
    std::atexit(removeScratch);
    return scratch;
}

std::string FuzzSupport::writeFile(const std::string& folder, const std::string& name, const std::string& bytes)
{
    const std::string path = folder + "/" + name;
    // Truncating means a file rewritten for each input holds only the new bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return path;
}
