#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Which data a result came from, as one number: the identity of a list of
// files, so that a record made with some data (a replay) can tell whether
// the data at hand is the same. It is the 64-bit FNV-1a hash of each file
// in order: its name, a NUL, then the byte 1, its length (eight bytes,
// little-endian) and its bytes, or the byte 0 when it is not a readable
// regular file. Never 0, which records keep for "not said".
namespace DataIdentity
{
// The files are named relative to `folder` ("" for the working folder).
std::uint64_t ofFiles(const std::string& folder, const std::vector<std::string>& names);
} // namespace DataIdentity
