// The cost of one frame of the play state, update() then render(), for
// 3, 10, 30, 100, 300 and 1000 creatures, headless and without the frame pacing.
//
// The population is made after init(): computer creatures of five
// segments at random places and headings, foraging; the plague and
// mutation limits are raised so that it holds. Crowded creatures bite,
// die and split quickly, so after each frame (outside the timing) the
// newest creatures beyond the population are swept away, as the plague
// would, and the dead are replaced by new ones; every 256 frames the scene
// is put back as it was made. The "creatures" counter is the mean
// population the timed frames started with. The clock moves
// 34 ms a frame, as in the game.
//
// eventFrame times one frame full of events at 1000 creatures: the same
// crowd, settled for a few frames so that it bites and dies, then one
// creature too long to stay whole and the plague's limit at the
// population, so that the frame has bites, deaths with the renumbering
// they bring, a split and the plague it brings. The scene is made anew
// for each timed frame, outside the timing; under callgrind started with
// --collect-atstart=no only the timed frames are counted
// (bench/profile_frames.py --event). Usage:
//   build-bench/bench/quintavel_bench_play [--benchmark_repetitions=5]

#include "bench/Callgrind.h"
#include "engine/audio/SoundClass.h"
#include "engine/core/Clock.h"
#include "engine/graphics/GFX.h"
#include "engine/graphics/TextClass.h"
#include "engine/util/Random.h"
#include "engine/util/RandomClass.h"
#include "game/StateMain.h"

#include <SDL/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

namespace
{
const unsigned FRAME_MS = 34;
const int SEED = 7;
const unsigned SEGMENTS = 5;
const int FRAMES_PER_SCENE = 256;
const unsigned UNREACHED_LIMIT = 100000;

unsigned fakeNow = 1000;

// Computer creatures of five segments at random places and headings,
// foraging, until there are `population`.
void fillUp(StateMain& game, const size_t& population)
{
    RandomClass place(0, 300);
    RandomClass colour(1, 3);
    RandomClass heading(0, 1);
    while (game.snakes.size() < population)
    {
        const Vector2df head(static_cast<float>(place.nextInt()), static_cast<float>(place.nextInt() % 220));
        const unsigned type = static_cast<unsigned>(colour.nextInt());
        auto snake = std::make_unique<Snake>(Node(head, type));
        snake->setHeadColour(type);
        for (unsigned k = 1; k < SEGMENTS; ++k)
        {
            const Vector2df at(head.x, head.y + 12.0f * static_cast<float>(k));
            snake->nodes.push_back(Node(at, static_cast<unsigned>(colour.nextInt())));
            snake->lastPositions.push_back(at);
        }
        snake->velocity = Vector2df(heading.nextInt() ? 1.0f : -1.0f, heading.nextInt() ? 1.0f : -1.0f);
        snake->brain.mode = BRAIN_FORAGE;
        game.snakes.push_back(std::move(snake));
    }
    game.invincibility.resize(static_cast<unsigned>(game.snakes.size()));
}

// The demo with `population` creatures; the first three are the game's own.
std::unique_ptr<StateMain> makeScene(const size_t& population)
{
    Random::setSeed(SEED);
    auto game = std::make_unique<StateMain>();
    game->variables[0].setInt(1);
    game->variables[1].setInt(1);
    game->init();
    game->plagueLimit = UNREACHED_LIMIT;
    game->mutationLimit = UNREACHED_LIMIT;
    fillUp(*game, population);
    return game;
}

void frame(StateMain& game)
{
    fakeNow += FRAME_MS;
    game.update();
    game.render();
}

void playStateFrame(benchmark::State& state)
{
    const size_t population = static_cast<size_t>(state.range(0));
    std::unique_ptr<StateMain> game = makeScene(population);
    double creatures = 0;
    int sinceScene = 0;
    for (auto _ : state)
    {
        if (++sinceScene == FRAMES_PER_SCENE)
        {
            state.PauseTiming();
            game = makeScene(population);
            sinceScene = 0;
            state.ResumeTiming();
        }
        creatures += static_cast<double>(game->snakes.size());
        frame(*game);
        state.PauseTiming();
        if (game->snakes.size() > population)
            game->snakes.resize(population);
        fillUp(*game, population);
        state.ResumeTiming();
    }
    state.counters["creatures"] = benchmark::Counter(creatures, benchmark::Counter::kAvgIterations);
}
BENCHMARK(playStateFrame)->Arg(3)->Arg(10)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Frames that file the crowd into its quadrants and let it bite for a while.
const int SETTLE_FRAMES = 8;

// The next frame splits a creature, which brings the plague.
void armSplitAndPlague(StateMain& game)
{
    Snake& longest = **std::max_element(game.snakes.begin() + 1, game.snakes.end(),
                                        [](const std::unique_ptr<Snake>& a, const std::unique_ptr<Snake>& b)
                                        { return a->nodes.size() < b->nodes.size(); });
    longest.splitLength = static_cast<unsigned>(longest.nodes.size()) - 1;
    game.plagueLimit = static_cast<unsigned>(game.snakes.size());
}

void eventFrame(benchmark::State& state)
{
    const size_t population = static_cast<size_t>(state.range(0));
    double creatures = 0;
    double plagues = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::unique_ptr<StateMain> game = makeScene(population);
        // A long game has drawn the banners and their words before.
        game->plagueShowing = game->mutationShowing = true;
        game->render();
        game->plagueShowing = game->mutationShowing = false;
        for (int n = 0; n < SETTLE_FRAMES; ++n)
        {
            frame(*game);
            if (game->snakes.size() > population)
                game->snakes.resize(population);
            fillUp(*game, population);
        }
        armSplitAndPlague(*game);
        const unsigned limitBefore = game->plagueLimit;
        creatures += static_cast<double>(game->snakes.size());
        state.ResumeTiming();
        CALLGRIND_TOGGLE_COLLECT;
        frame(*game);
        CALLGRIND_TOGGLE_COLLECT;
        state.PauseTiming();
        plagues += game->plagueLimit > limitBefore ? 1 : 0;
        game.reset();
        state.ResumeTiming();
    }
    state.counters["creatures"] = benchmark::Counter(creatures, benchmark::Counter::kAvgIterations);
    // 1 when every timed frame met the plague.
    state.counters["plague"] = benchmark::Counter(plagues, benchmark::Counter::kAvgIterations);
}
BENCHMARK(eventFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::current_path(QUINTAVEL_DATA_DIR);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0)
    {
        std::cerr << "SDL_Init failed: " << SDL_GetError() << "\n";
        return 1;
    }
    GFX::setResolution(320, 240);
    if (GFX::resetScreen() != 0)
    {
        std::cerr << "no video mode: " << SDL_GetError() << "\n";
        return 1;
    }
    TextClass::init();
    SoundClass::init();
    Clock::setSource([] { return fakeNow; });

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Clock::setSource(nullptr);
    SoundClass::deInit();
    TextClass::deInit();
    SDL_Quit();
    return 0;
}
