#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// How a recorded game ended.
enum REPLAY_ENDINGS : std::uint8_t
{
    // Still being played, or the program stopped before it could say.
    ENDING_NONE = 0,
    ENDING_DIED = 1,
    ENDING_QUIT_TO_TITLE = 2,
    ENDING_QUIT_GAME = 3,
    ENDING_WINDOW_CLOSED = 4,
    // The display went away under the running program (format 2 on).
    ENDING_DISPLAY_LOST = 5
};

// A recorded game as a file: a header that says what was played and how it
// ended, then the packed passes (ReplayEncoder). Little-endian and the
// same on every machine; docs/replay-format.md describes it byte by byte.
// A checksum over the whole file turns any changed byte into a file that
// is refused, rather than a game that plays differently.
class ReplayFile
{
public:
    // The version written; version 1, without the data's identity and the
    // reason for the end, is still read.
    static constexpr std::uint16_t FORMAT_VERSION = 2;
    static constexpr std::uint16_t OLDEST_FORMAT_VERSION = 1;
    // Far above a day of play; a larger file is refused unread.
    static constexpr std::size_t LARGEST_FILE = 16 * 1024 * 1024;
    static constexpr std::size_t LONGEST_VERSION = 64;
    static constexpr std::size_t LONGEST_NAME = 3;

    // The file's bytes.
    std::string toBytes() const;
    // TARNIK_OK with every field set from the bytes, or TARNIK_PARSE_ERROR
    // with `problem` saying why and the fields as they were.
    int fromBytes(const std::string& bytes);
    // As fromBytes, from a file; TARNIK_FILE_NOT_FOUND when it cannot be
    // read (missing, a folder, a FIFO, not allowed, larger than
    // LARGEST_FILE), TARNIK_PARSE_ERROR when it is not a replay this
    // program can play.
    int load(const std::string& path);
    // Written whole or not at all, its folder made when missing (as every
    // file of the player's); says nothing. TARNIK_OK or TARNIK_UNABLE_TO_SAVE.
    int save(const std::string& path) const;

    // The version of the program that recorded it.
    std::string programVersion;
    // The random source's seed when play began.
    std::uint32_t seed = 0;
    std::uint8_t creatureType = 0;
    std::uint8_t ending = ENDING_NONE;
    // Why the game ended, in the game's own words as a code of its own; 0
    // when it did not say (and in files of version 1). Stored, never read,
    // by the engine.
    std::uint8_t endReason = 0;
    // The identity of the game data the rules read when it was played
    // (the game decides which data and how it is reduced); 0 when not said,
    // as in files of version 1.
    std::uint64_t dataIdentity = 0;
    // The engine's clock when the recorded state was made and started.
    std::uint32_t startTime = 0;
    std::int32_t finalScore = 0;
    // The name entered in the high-score table, "" when it reached none.
    std::string name;
    std::uint32_t passCount = 0;
    // The passes, packed.
    std::string passes;

    // Why the last load or fromBytes failed.
    std::string problem;
};
