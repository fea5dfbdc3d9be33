/*
 * Checks a pass's kind and pad against what the packed form can hold, and writes its numbers, for
 * the encoder and decoder alike.
 */
#include "engine/replay/ReplayCoding.h"

#include "engine/replay/ReplayPass.h"

namespace ReplayCoding
{
bool isKind(const std::uint32_t& kind)
{
    return kind == PASS_FRAME || kind == PASS_PAUSED_FRAME || kind == PASS_FOCUS_LOST;
}

bool isPad(const std::uint32_t& pad)
{
    if (pad >> (2 * PAD_CONTROLS) != 0)
        return false;
    // Beyond clear high bits, no two-bit field may hold 3, the one value that no status has.
    for (int control = 0; control < PAD_CONTROLS; ++control)
        if (((pad >> (2 * control)) & 3u) == 3u)
            return false;
    return true;
}

void writeNumber(std::string& out, std::uint32_t value)
{
    // Seven bits a byte, lowest first, with 0x80 on every byte but the last: 300 gives 0xAC then
    // 0x02.
    while (value >= 0x80)
    {
        out.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}
} // namespace ReplayCoding
