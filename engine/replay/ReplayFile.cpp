/*
 * Writes a replay as a fixed little-endian header, two length-prefixed texts, the packed passes
 * and a CRC-32 of everything before it, and reads it back through a bounds-checked Reader.
 * fromBytes fills a separate ReplayFile and moves it in only when size, structure, checksum,
 * header contents and every pass check out, so a refused file leaves the fields as they were. The
 * passes are checked by counting them with a ReplayDecoder against the header's count.
 */
#include "engine/replay/ReplayFile.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/PlayerFiles.h"
#include "engine/replay/ReplayDecoder.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace
{
const char MAGIC[4] = {'Q', 'V', 'R', 'P'};
const std::size_t CHECKSUM_BYTES = 4;

// The last ending each format version knows.
std::uint8_t lastEndingOf(const std::uint32_t& version)
{
    // Version 1 knows endings up to ENDING_WINDOW_CLOSED; every later version knows endings up to
    // ENDING_DISPLAY_LOST.
    return version == 1 ? ENDING_WINDOW_CLOSED : ENDING_DISPLAY_LOST;
}

// CRC-32 as zip and PNG use it (reflected, polynomial 0xEDB88320).
std::uint32_t checksum(const char* data, const std::size_t& size)
{
    // Built once, on the first call, with one entry per byte value.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n)
        {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ static_cast<std::uint8_t>(data[i])) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// The low `bytes` bytes of value, lowest first: 0x0102 with 2 gives 0x02 then 0x01.
void put(std::string& out, const std::uint64_t& value, const int& bytes)
{
    for (int n = 0; n < bytes; ++n)
        out.push_back(static_cast<char>((value >> (8 * n)) & 0xFFu));
}

void putText(std::string& out, const std::string& text)
{
    // One length byte; toBytes cuts each text to at most 64 bytes first, so the length fits.
    put(out, static_cast<std::uint32_t>(text.size()), 1);
    out += text;
}

// Reads the header's fields in order; the first shortfall is remembered.
class Reader
{
public:
    // Reads stop at `end`, short of the checksum; a read past it gives zeros and sets shortfall,
    // so callers check once after every field.
    explicit Reader(const std::string& bytes, const std::size_t& end) : bytes(bytes), end(end) {}

    std::uint32_t number(const int& size) { return static_cast<std::uint32_t>(wideNumber(size)); }

    std::uint64_t wideNumber(const int& size)
    {
        std::uint64_t value = 0;
        for (int n = 0; n < size; ++n)
            value |= static_cast<std::uint64_t>(byte()) << (8 * n);
        return value;
    }

    std::string text(const std::size_t& longest)
    {
        const std::size_t size = byte();
        // A longer text is marked and only its first `longest` bytes are taken, so later fields
        // are read from inside it; the file is refused anyway.
        if (size > longest)
            tooLong = true;
        return take(std::min(size, longest));
    }

    std::string take(const std::size_t& size)
    {
        // Written as a difference so a huge size cannot wrap; at never passes end.
        if (end - at < size)
        {
            shortfall = true;
            // Moving to the end makes every later read fall short too.
            at = end;
            return std::string();
        }
        std::string part = bytes.substr(at, size);
        at += size;
        return part;
    }

    const std::string& bytes;
    std::size_t end;
    std::size_t at = 0;
    bool shortfall = false;
    bool tooLong = false;

private:
    std::uint8_t byte()
    {
        if (at >= end)
        {
            shortfall = true;
            return 0;
        }
        return static_cast<std::uint8_t>(bytes[at++]);
    }
};

bool isName(const std::string& name)
{
    // Capital letters only; an empty name passes, as for a game that reached no table.
    return std::all_of(name.begin(), name.end(), [](const char c) { return c >= 'A' && c <= 'Z'; });
}

bool isPrintable(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](const char c) { return c >= ' ' && c <= '~'; });
}
} // namespace

std::string ReplayFile::toBytes() const
{
    std::string out(MAGIC, sizeof MAGIC);
    put(out, FORMAT_VERSION, 2);
    put(out, creatureType, 1);
    put(out, ending, 1);
    put(out, seed, 4);
    put(out, passCount, 4);
    // A negative score goes in as its two's-complement bits, so -1 is written as FF FF FF FF.
    put(out, static_cast<std::uint32_t>(finalScore), 4);
    put(out, static_cast<std::uint32_t>(passes.size()), 4);
    put(out, startTime, 4);
    put(out, dataIdentity, 8);
    put(out, endReason, 1);
    putText(out, programVersion.substr(0, LONGEST_VERSION));
    putText(out, name.substr(0, LONGEST_NAME));
    out += passes;
    put(out, checksum(out.data(), out.size()), 4);
    return out;
}

int ReplayFile::fromBytes(const std::string& bytes)
{
    const auto refuse = [this](const std::string& why) {
        problem = why;
        return static_cast<int>(TARNIK_PARSE_ERROR);
    };
    if (bytes.size() < sizeof MAGIC || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0)
        return refuse("not a replay");
    if (bytes.size() > LARGEST_FILE)
        return refuse("larger than any replay");
    // Room for magic and checksum at least; a header shorter than its fields is caught as a
    // shortfall below.
    if (bytes.size() < sizeof MAGIC + CHECKSUM_BYTES)
        return refuse("cut short");

    Reader reader(bytes, bytes.size() - CHECKSUM_BYTES);
    reader.at = sizeof MAGIC;
    const std::uint32_t version = reader.number(2);
    // On a shortfall the version is partial, so the file is refused as cut short instead.
    if (!reader.shortfall && (version < OLDEST_FORMAT_VERSION || version > FORMAT_VERSION))
        return refuse("format version " + std::to_string(version) + ", this program plays versions " +
                      std::to_string(OLDEST_FORMAT_VERSION) + " to " + std::to_string(FORMAT_VERSION));
    ReplayFile read;
    read.creatureType = static_cast<std::uint8_t>(reader.number(1));
    read.ending = static_cast<std::uint8_t>(reader.number(1));
    read.seed = reader.number(4);
    read.passCount = reader.number(4);
    read.finalScore = static_cast<std::int32_t>(reader.number(4));
    const std::uint32_t passBytes = reader.number(4);
    read.startTime = reader.number(4);
    if (version >= 2)
    {
        read.dataIdentity = reader.wideNumber(8);
        read.endReason = static_cast<std::uint8_t>(reader.number(1));
    }
    read.programVersion = reader.text(LONGEST_VERSION);
    read.name = reader.text(LONGEST_NAME);
    read.passes = reader.take(passBytes);
    if (reader.shortfall)
        return refuse("cut short");
    // passBytes must reach exactly to the checksum.
    if (reader.at != reader.end)
        return refuse("bytes after its passes");
    Reader tail(bytes, bytes.size());
    tail.at = reader.end;
    if (tail.number(4) != checksum(bytes.data(), reader.end))
        return refuse("changed since it was written (its checksum does not match)");
    // The contents are judged only once the checksum matches, so a changed letter in a text is
    // reported as a change.
    if (reader.tooLong || !isName(read.name) || !isPrintable(read.programVersion))
        return refuse("a header that is not a replay's");
    if (read.ending > lastEndingOf(version))
        return refuse("an ending this program does not know");

    ReplayDecoder decoder(read.passes);
    std::uint64_t counted = 0;
    // Decodes every pass without keeping any, which also checks each pad and that no time passes
    // the clock's end.
    if (!decoder.count(counted))
        return refuse("passes that cannot be read: " + decoder.problem);
    if (counted != read.passCount)
        return refuse("a frame count of " + std::to_string(read.passCount) + " but " + std::to_string(counted) +
                      " passes");
    // The move replaces every field, so clearing here leaves no problem from an earlier refusal.
    read.problem.clear();
    *this = std::move(read);
    return TARNIK_OK;
}

int ReplayFile::load(const std::string& path)
{
    std::string bytes;
    std::string why;
    // The size limit is passed on, so a larger file is reported as unreadable.
    if (PlayerFiles::read(path, LARGEST_FILE, bytes, why) != TARNIK_OK)
    {
        problem = "cannot be read (" + why + ")";
        return TARNIK_FILE_NOT_FOUND;
    }
    return fromBytes(bytes);
}

int ReplayFile::save(const std::string& path) const
{
    return PlayerFiles::write(path, toBytes()).code;
}
