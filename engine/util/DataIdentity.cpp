/*
 * Reads each listed file whole and feeds its name, a present-or-missing marker, its length and its
 * bytes through one running FNV-1a hash, so the order of the names is part of the result. A
 * missing or unreadable file still changes the hash through its name and marker.
 */
#include "engine/util/DataIdentity.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace DataIdentity
{
namespace
{
const std::uint64_t FNV_OFFSET = 14695981039346656037ull;
const std::uint64_t FNV_PRIME = 1099511628211ull;
const char PRESENT = 1;
const char MISSING = 0;

// The value starts at the offset basis; each byte is xor-ed in and then multiplied by the prime,
// with unsigned wrap giving the modulo 2^64.
class Hash
{
public:
    void add(const char* bytes, const std::size_t& size)
    {
        for (std::size_t n = 0; n < size; ++n)
        {
            value ^= static_cast<unsigned char>(bytes[n]);
            value *= FNV_PRIME;
        }
    }
    void add(const char& byte) { add(&byte, 1); }
    void add(const std::uint64_t& number)
    {
        for (int n = 0; n < 8; ++n)
            add(static_cast<char>((number >> (8 * n)) & 0xFFu));
    }

    std::uint64_t value = FNV_OFFSET;
};

// The file's bytes; false when it is not a regular file that can be read.
bool readWhole(const std::filesystem::path& path, std::string& bytes)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::array<char, 65536> chunk;
    // A read that reaches the end sets eof and fail, which ends the loop, and gcount still appends
    // the partial last chunk. Only bad() marks a real read error.
    while (file)
    {
        file.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        bytes.append(chunk.data(), static_cast<std::size_t>(file.gcount()));
    }
    return !file.bad();
}
} // namespace

std::uint64_t ofFiles(const std::string& folder, const std::vector<std::string>& names)
{
    Hash hash;
    for (const std::string& name : names)
    {
        hash.add(name.c_str(), name.size() + 1);
        std::string bytes;
        if (!readWhole(std::filesystem::path(folder.empty() ? "." : folder) / name, bytes))
        {
            hash.add(MISSING);
            continue;
        }
        hash.add(PRESENT);
        hash.add(static_cast<std::uint64_t>(bytes.size()));
        hash.add(bytes.data(), bytes.size());
    }
    return hash.value == 0 ? 1 : hash.value;
}
} // namespace DataIdentity
