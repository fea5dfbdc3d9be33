// Feeds arbitrary bytes to the replay reader, as a replay file and as the
// packed passes alone (which the file's checksum would otherwise keep most
// mutations away from). Whatever the bytes, reading must end (no hang,
// however many passes a run claims); counting and playing the passes must
// agree; and what is accepted must keep every promise a player of it
// relies on: as many passes as the header says, times that never go back,
// pads of twelve statuses of 0 to 2, and passes that pack again into a
// file that reads back the same. Any crash, hang, sanitizer report or
// broken promise is a finding.

#include "engine/replay/ReplayCoding.h"
#include "engine/replay/ReplayDecoder.h"
#include "engine/replay/ReplayEncoder.h"
#include "engine/replay/ReplayFile.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <string>
#include <vector>

using FuzzSupport::require;

namespace
{
// Playing out more passes than this is left to the count check: a run may
// claim billions, which the reader counts at once.
const std::uint64_t MOST_PASSES_PLAYED = 4096;

// The passes alone: counted at once and played one by one, they agree.
void checkPasses(const std::string& packed)
{
    ReplayDecoder counter(packed);
    std::uint64_t counted = 0;
    const bool countable = counter.count(counted);
    require(countable != counter.failed(), "a count fails exactly when it says why");
    if (countable && counted > MOST_PASSES_PLAYED)
        return;
    ReplayDecoder player(packed);
    ReplayPass pass;
    std::uint64_t played = 0;
    std::uint32_t lastTime = 0;
    while (played <= MOST_PASSES_PLAYED && player.next(pass))
    {
        require(ReplayCoding::isKind(pass.kind) && ReplayCoding::isPad(pass.pad), "passes a player can act on");
        require(played == 0 || pass.time >= lastTime, "times never go back");
        lastTime = pass.time;
        ++played;
    }
    if (played > MOST_PASSES_PLAYED)
        return;
    require(player.failed() == !countable, "playing fails exactly when counting does");
    require(player.problem == counter.problem, "both give the same reason");
    if (countable)
        require(played == counted, "as many passes played as counted");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    checkPasses(bytes);
    ReplayFile file;
    if (file.fromBytes(bytes) != 0)
    {
        require(!file.problem.empty(), "a refused file says why");
        return 0;
    }
    if (file.passCount > MOST_PASSES_PLAYED)
        return 0;

    ReplayDecoder decoder(file.passes);
    ReplayEncoder encoder(ReplayFile::LARGEST_FILE);
    std::vector<ReplayPass> played;
    ReplayPass pass;
    while (decoder.next(pass))
    {
        require(ReplayCoding::isKind(pass.kind) && ReplayCoding::isPad(pass.pad), "passes a player can act on");
        require(played.empty() || pass.time >= played.back().time, "times never go back");
        require(encoder.add(pass), "an accepted pass packs again");
        played.push_back(pass);
    }
    require(!decoder.failed(), "an accepted file plays to its end");
    require(played.size() == file.passCount, "as many passes as the header says");

    ReplayFile again = file;
    again.passes = encoder.bytes();
    again.passCount = encoder.count();
    ReplayFile reread;
    require(reread.fromBytes(again.toBytes()) == 0, "a repacked file reads back");
    ReplayDecoder replayed(reread.passes);
    for (const ReplayPass& expected : played)
        require(replayed.next(pass) && pass == expected, "a repacked file plays the same passes");
    require(!replayed.next(pass) && !replayed.failed(), "a repacked file ends where the original did");
    return 0;
}
