// The HUD's text path: a 20-character score line printed from cached
// glyphs, against rendering the whole line through SDL_ttf and blitting it
// each time, as an engine without a glyph cache would; and the score line
// printed the way the play state prints it, in five relative prints, with a
// steady score and with one that changes every frame.
//
// Runs headless (dummy video driver). Usage:
//   build-bench/bench/quintavel_bench_text [--benchmark_repetitions=5]

#include "engine/graphics/GFX.h"
#include "engine/graphics/Text.h"

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

namespace
{
const char* const FONT = QUINTAVEL_DATA_DIR "/font/origami.ttf";
const int POINT_SIZE = 12;
const char* const HUD_LINE = "Score:12345 Mult: 3X";

void cachedPrint(benchmark::State& state)
{
    SDL_Surface* screen = GFX::getVideoSurface();
    Text text;
    if (text.loadFont(FONT, POINT_SIZE) != 0)
    {
        state.SkipWithError("cannot open the font");
        return;
    }
    text.setPosition(4, 4);
    text.print(screen, HUD_LINE);
    const unsigned long rendered = text.glyphRenders;
    for (auto _ : state)
        text.print(screen, HUD_LINE);
    if (text.glyphRenders != rendered)
        state.SkipWithError("glyphs were rendered again");
}

// "Score:", the score, " Mult: ", the multiplier and "X", each print going
// on where the one before stopped.
void printHudLine(Text& text, SDL_Surface* screen, const int& score)
{
    text.setPosition(5, 5);
    text.print(screen, "Score:");
    text.print(screen, score);
    text.print(screen, " Mult: ");
    text.print(screen, 3);
    text.print(screen, "X");
}

// The score line once a frame, the score going up by step each frame: a
// changing score is a string never printed before.
void printHudEachFrame(benchmark::State& state, const int& step)
{
    SDL_Surface* screen = GFX::getVideoSurface();
    Text text;
    if (text.loadFont(FONT, POINT_SIZE) != 0)
    {
        state.SkipWithError("cannot open the font");
        return;
    }
    text.setRelativity(true);
    text.print(screen, "0123456789");
    int score = 12345;
    printHudLine(text, screen, score);
    const unsigned long rendered = text.glyphRenders;
    for (auto _ : state)
        printHudLine(text, screen, score += step);
    if (text.glyphRenders != rendered)
        state.SkipWithError("glyphs were rendered again");
}

void playStateHud(benchmark::State& state)
{
    printHudEachFrame(state, 0);
}

void playStateHudRisingScore(benchmark::State& state)
{
    printHudEachFrame(state, 1);
}

void wholeLineThroughTtf(benchmark::State& state)
{
    SDL_Surface* screen = GFX::getVideoSurface();
    TTF_Font* font = TTF_OpenFont(FONT, POINT_SIZE);
    if (!font)
    {
        state.SkipWithError("cannot open the font");
        return;
    }
    SDL_Color white = {255, 255, 255, 0};
    for (auto _ : state)
    {
        SDL_Surface* line = TTF_RenderText_Solid(font, HUD_LINE, white);
        SDL_Rect at = {4, 4, 0, 0};
        SDL_BlitSurface(line, nullptr, screen, &at);
        SDL_FreeSurface(line);
    }
    TTF_CloseFont(font);
}
} // namespace

BENCHMARK(cachedPrint);
BENCHMARK(wholeLineThroughTtf);
BENCHMARK(playStateHud);
BENCHMARK(playStateHudRisingScore);

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0)
    {
        std::cerr << "SDL failed: " << SDL_GetError() << "\n";
        return 1;
    }
    GFX::setResolution(320, 240);
    GFX::setBPP(32);
    if (GFX::resetScreen() != 0)
    {
        std::cerr << "no video mode: " << SDL_GetError() << "\n";
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
