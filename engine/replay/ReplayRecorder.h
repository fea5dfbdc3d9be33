#pragma once

#include "engine/input/SimpleJoy.h"
#include "engine/replay/ReplayEncoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Records a state as the engine runs it: for every pass in which the
// engine called it, what ran, the time on the engine's clock and the pad's
// statuses as the state read them. It watches the pad the state reads;
// the engine tells it of each pass. Memory is bounded by the byte limit:
// a recording that reaches it is no longer whole and takes no more passes.
class ReplayRecorder : public SimpleJoy::Watcher
{
public:
    // Days of steady play, and hours of play that changes the pad on every
    // pass: a replay file stays well under the largest one a reader takes.
    static constexpr std::size_t BYTE_LIMIT = 4 * 1024 * 1024;

    // The state was made and started at `startTime` on the engine's clock.
    explicit ReplayRecorder(const std::uint32_t& startTime, const std::size_t& byteLimit = BYTE_LIMIT);

    // The state read the pad (SimpleJoy::update). A state reads it at most
    // once a pass; were it read twice, the pass keeps what was read last.
    void padRead(const std::uint32_t& statuses) override;
    // A pass of the recorded state ran at `time`: a kind of REPLAY_PASS_KINDS.
    void passRan(const std::uint8_t& kind, const std::uint32_t& time);

    std::uint32_t startTime() const { return start; }
    std::uint32_t passCount() const { return encoder.count(); }
    // The passes, packed as a replay file keeps them.
    std::string passes() const { return encoder.bytes(); }
    // False once a pass could not be kept.
    bool whole() const { return !encoder.full(); }

private:
    ReplayEncoder encoder;
    std::uint32_t start;
    // What the pad said when the state last read it; all released at first.
    std::uint32_t pad;
    unsigned readsThisPass;
};
