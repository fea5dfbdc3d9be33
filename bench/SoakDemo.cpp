// Runs the demo for a long time to shake out memory faults, leaks and slow
// frames, headless.
//
//   quintavel_soak [FRAMES] [SEED] [--count FRAME,FRAME,...]
//     The play state alone, unpaced, on a clock that moves 34 ms a frame:
//     each frame is handleInput(), update(), render() and the flip.
//     Every 10,000 frames prints the population and the slowest frame of
//     those 10,000 with the population it was drawn with, by the wall clock
//     and by the thread's CPU time, and the 99.9th percentile of their CPU
//     times; at the end the largest population, the slowest frame and the
//     percentile of the run, and its ten slowest frames by CPU time.
//     With --count, run under callgrind started with --instr-atstart=no
//     (bench/profile_frames.py), only the frames named are counted, each
//     in a dump of its own named after it.
//   quintavel_soak --paced SECONDS [--game | --game-unrecorded]
//     The whole program from the engine's loop at its real frame rate,
//     entered in the demo, for measuring its CPU share (bench/cpu_compare.sh).
//     With --game, normal games instead, recorded as the program records
//     them, one after another, the pad pressed about twice a second; with
//     --game-unrecorded the same without their recording, to measure what
//     recording costs. Their replays go to the player's data folder.
//
// Run from anywhere; it reads the game's data folder.

#include "bench/Callgrind.h"
#include "engine/audio/SoundClass.h"
#include "engine/core/Clock.h"
#include "engine/core/ErrorHandler.h"
#include "engine/graphics/GFX.h"
#include "engine/graphics/TextClass.h"
#include "engine/input/SimpleJoy.h"
#include "engine/util/Random.h"
#include "game/MyGame.h"
#include "game/QuintavelStates.h"
#include "game/StateMain.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// In a sanitizer build: sdl12-compat keeps a shadow surface of a video mode
// whose depth is not the display's and never frees it (see tests/TestMain.cpp).
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:SDL_SetVideoMode\n";
}

namespace
{
using Clock_ = std::chrono::steady_clock;
const unsigned FRAME_MS = 34;
// How often progress is printed, in frames.
const unsigned REPORT_EVERY = 10000;

// The slowest frame of a stretch, by the wall clock and by the CPU time
// the thread spent on it (which a busy machine does not inflate).
struct Slowest
{
    double ms = 0;
    unsigned frame = 0;
    size_t population = 0;

    void offer(const double& frameMs, const unsigned& at, const size_t& creatures)
    {
        if (frameMs <= ms)
            return;
        ms = frameMs;
        frame = at;
        population = creatures;
    }
};

std::ostream& operator<<(std::ostream& out, const Slowest& slowest)
{
    return out << slowest.ms << " ms (frame " << slowest.frame << ", " << slowest.population << " creatures)";
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

// The CPU time of each frame of a stretch or a run, for its percentiles.
struct FrameTimes
{
    std::vector<double> cpuMs;

    // The nearest-rank percentile: the time that `percent` of the frames
    // take at most.
    double percentile(const double& percent) const
    {
        if (cpuMs.empty())
            return 0;
        std::vector<double> sorted = cpuMs;
        const size_t rank = static_cast<size_t>(std::ceil(percent / 100.0 * static_cast<double>(sorted.size())));
        const size_t at = std::min(sorted.size() - 1, rank > 0 ? rank - 1 : 0);
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
        return sorted[at];
    }
};

// A frame with the population it was drawn with.
struct FrameCost
{
    double cpuMs;
    unsigned frame;
    size_t population;
};

struct Soak
{
    unsigned frames = 0;
    size_t largestPopulation = 0;
    double totalMs = 0;
    Slowest slowest;
    Slowest slowestCpu;
    FrameTimes times;
    std::vector<FrameCost> costs;
    // Since the last progress line.
    Slowest stretch;
    Slowest stretchCpu;
    FrameTimes stretchTimes;
};

const double PERCENTILE = 99.9;
const size_t SLOWEST_LISTED = 10;

void printSlowestFrames(std::vector<FrameCost> costs)
{
    const size_t listed = std::min(SLOWEST_LISTED, costs.size());
    const auto slower = [](const FrameCost& a, const FrameCost& b) { return a.cpuMs > b.cpuMs; };
    std::partial_sort(costs.begin(), costs.begin() + static_cast<std::ptrdiff_t>(listed), costs.end(), slower);
    std::cout << "slowest frames by CPU time:";
    for (size_t n = 0; n < listed; ++n)
        std::cout << (n == 0 ? " " : ", ") << costs[n].frame << " (" << costs[n].cpuMs << " ms, "
                  << costs[n].population << " creatures)";
    std::cout << "\n";
}

// One frame of the demo, counted by callgrind when it is one of `counted`.
void playFrame(StateMain& demo, const unsigned& frame, const std::set<unsigned>& counted)
{
    const bool count = counted.count(frame) != 0;
    if (count)
    {
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
    }
    demo.handleInput();
    demo.update();
    demo.render();
    GFX::forceBlit();
    if (count)
    {
        CALLGRIND_DUMP_STATS_AT(("frame " + std::to_string(frame)).c_str());
        CALLGRIND_STOP_INSTRUMENTATION;
    }
}

int soak(const unsigned& frames, const int& seed, const std::set<unsigned>& counted)
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK) != 0)
    {
        std::cerr << "SDL_Init failed: " << SDL_GetError() << "\n";
        return 1;
    }
    GFX::setResolution(320, 240);
    if (GFX::resetScreen() != 0)
        return 1;
    TextClass::init();
    SoundClass::init();
    unsigned now = 1000;
    Clock::setSource([&now] { return now; });
    Random::setSeed(seed);
    Soak result;
    result.times.cpuMs.reserve(frames);
    result.costs.reserve(frames);
    {
        SimpleJoy pad;
        StateMain demo;
        demo.variables[0].setInt(1);
        demo.variables[1].setInt(1);
        demo.setSimpleJoy(&pad);
        demo.init();
        demo.changeRequested = false;
        for (; result.frames < frames; ++result.frames)
        {
            now += FRAME_MS;
            const Clock_::time_point start = Clock_::now();
            const double cpuStart = threadCpuMs();
            playFrame(demo, result.frames, counted);
            const double cpuMs = threadCpuMs() - cpuStart;
            const double ms = std::chrono::duration<double, std::milli>(Clock_::now() - start).count();
            result.totalMs += ms;
            const size_t population = demo.snakes.size();
            result.slowest.offer(ms, result.frames, population);
            result.slowestCpu.offer(cpuMs, result.frames, population);
            result.stretch.offer(ms, result.frames, population);
            result.stretchCpu.offer(cpuMs, result.frames, population);
            result.times.cpuMs.push_back(cpuMs);
            result.stretchTimes.cpuMs.push_back(cpuMs);
            result.costs.push_back({cpuMs, result.frames, population});
            result.largestPopulation = std::max(result.largestPopulation, population);
            if ((result.frames + 1) % REPORT_EVERY == 0)
            {
                std::cout << "frame " << result.frames + 1 << ": " << population << " creatures, plague at "
                          << demo.plagueLimit << ", " << result.totalMs / (result.frames + 1)
                          << " ms a frame so far; slowest of these " << REPORT_EVERY << ": " << result.stretch
                          << ", by CPU time " << result.stretchCpu << ", " << PERCENTILE << "th percentile "
                          << result.stretchTimes.percentile(PERCENTILE) << " ms" << std::endl;
                result.stretch = Slowest();
                result.stretchCpu = Slowest();
                result.stretchTimes.cpuMs.clear();
            }
        }
        std::cout << "frames: " << result.frames << "\nlargest population: " << result.largestPopulation
                  << "\nslowest frame: " << result.slowest << "\nslowest by CPU time: " << result.slowestCpu
                  << "\n" << PERCENTILE << "th percentile of CPU time: " << result.times.percentile(PERCENTILE)
                  << " ms\nmean frame: " << result.totalMs / std::max(1u, result.frames) << " ms"
                  << "\nfinal population: " << demo.snakes.size() << ", score " << demo.score.getScore() << "\n";
        printSlowestFrames(result.costs);
    }
    Clock::setSource(nullptr);
    SoundClass::deInit();
    TextClass::deInit();
    SDL_Quit();
    return 0;
}

// "12,40,7" as the frames 7, 12 and 40; false for anything else.
bool parseFrames(const std::string& text, std::set<unsigned>& frames)
{
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
    {
        if (item.empty() || item.find_first_not_of("0123456789") != std::string::npos)
            return false;
        frames.insert(static_cast<unsigned>(std::strtoul(item.c_str(), nullptr, 10)));
    }
    return !frames.empty();
}

enum PACED_PLAY
{
    PACED_DEMO,
    PACED_GAME,
    PACED_GAME_UNRECORDED
};

// The program, except that a game that ends is followed by the next at
// once, and the unrecorded games are not recorded.
class PacedGame : public MyGame
{
public:
    explicit PacedGame(const PACED_PLAY& play) : play(play) {}

    void stateManagement() override
    {
        if (play == PACED_DEMO)
        {
            MyGame::stateManagement();
            return;
        }
        currentState->nextState = STATE_MAIN;
        variables.assign(2, Variable());
        variables[0].setInt(1);
        variables[1].setInt(0);
        if (play == PACED_GAME)
        {
            MyGame::stateManagement();
            return;
        }
        currentState.reset();
        currentState = makePlayState();
    }

private:
    PACED_PLAY play;
};

// One of the d-pad's keys down, or all up, every half second or so.
void steerNow(const unsigned& pass)
{
    static const SDLKey keys[] = {SDLK_UP, SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT};
    static SDLKey held = SDLK_UNKNOWN;
    if (pass % 17 != 0)
        return;
    SDL_Event event{};
    if (held != SDLK_UNKNOWN)
    {
        event.type = SDL_KEYUP;
        event.key.keysym.sym = held;
        SDL_PushEvent(&event);
        held = SDLK_UNKNOWN;
        return;
    }
    held = keys[(pass / 17) % 4];
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = held;
    SDL_PushEvent(&event);
}

int paced(const double& seconds, const PACED_PLAY& play)
{
    PacedGame game(play);
    const int code = game.tarnikInit();
    if (code != TARNIK_OK)
    {
        std::cout << ErrorHandler("Tarnik says: ").getErrorString(code);
        return code;
    }
    game.setInitialState(STATE_MAIN);
    game.currentState->variables.assign(2, Variable());
    game.currentState->variables[0].setInt(1);
    game.currentState->variables[1].setInt(play == PACED_DEMO ? 1 : 0);
    const auto end = Clock_::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000.0));
    for (unsigned pass = 0; Clock_::now() < end && game.stateLoop(); ++pass)
        if (play != PACED_DEMO)
            steerNow(pass);
    // The game still playing ends as Quit Game ends it, which keeps its
    // replay when it is recorded.
    game.currentState->quitRequested = true;
    game.stateLoop();
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::current_path(QUINTAVEL_DATA_DIR);
    if (argc > 2 && std::string(argv[1]) == "--paced")
    {
        const std::string play = argc > 3 ? argv[3] : "";
        return paced(std::atof(argv[2]), play == "--game"             ? PACED_GAME
                                         : play == "--game-unrecorded" ? PACED_GAME_UNRECORDED
                                                                       : PACED_DEMO);
    }
    std::set<unsigned> counted;
    if (argc > 4 && std::string(argv[3]) == "--count" && !parseFrames(argv[4], counted))
    {
        std::cerr << "--count takes frame numbers separated by commas\n";
        return 2;
    }
    const unsigned frames = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 200000u;
    const int seed = argc > 2 ? std::atoi(argv[2]) : 1;
    return soak(frames, seed, counted);
}
