// Records a normal game without a person, as the program records every
// normal game, for replays that the tests keep: the program's own loop on a
// clock that moves 34 ms a pass (so it runs as fast as the machine allows,
// even under an emulator), the pad pressed by a steering of its own.
//
//   quintavel_record_game OUT.rpl [SEED [FRAMES]]
//
// The game is Speed's with the given seed (1 by default). The steering
// holds the d-pad towards the nearer food, and away from the nearest other
// creature's head when one comes close (across the pond's edges too, which
// the creatures swim through). The game ends when the creature loses
// its head, or with the pause menu's "Quit to Title" after FRAMES frames
// (12,000 by default, nearly seven minutes of play). Prints its length,
// the most creatures at once and the score, and writes the replay to OUT.
//
// Run from anywhere; it reads the game's data folder, and keeps the
// player's files in a scratch folder of its own.

#include "engine/core/Clock.h"
#include "engine/core/ErrorHandler.h"
#include "game/MyGame.h"
#include "game/QuintavelStates.h"
#include "game/StateMain.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
const unsigned FRAME_MS = 34;
const unsigned DEFAULT_FRAMES = 12000;
const int SPEED = 2;
const float POND_WIDTH = 320.0f;
const float POND_HEIGHT = 240.0f;
// Another head nearer than this is fled from.
const float DANGER_DISTANCE = 70.0f;
// The steering changes its mind at most this often, in passes, as a
// player's thumb would.
const unsigned STEER_EVERY = 3;

const SDLKey ARROWS[4] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};

void pushKey(const SDLKey& key, const bool& down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

// The arrows held now, in the order of ARROWS.
struct Held
{
    bool down[4] = {false, false, false, false};

    void set(const bool (&wanted)[4])
    {
        for (int n = 0; n < 4; ++n)
            if (wanted[n] != down[n])
            {
                pushKey(ARROWS[n], wanted[n]);
                down[n] = wanted[n];
            }
    }
};

// The shortest way across a pond whose edges wrap round.
float across(const float& from, const float& to, const float& size)
{
    float d = to - from;
    if (d > size / 2.0f)
        d -= size;
    if (d < -size / 2.0f)
        d += size;
    return d;
}

Vector2df way(const Vector2df& from, const Vector2df& to)
{
    return Vector2df(across(from.x, to.x, POND_WIDTH), across(from.y, to.y, POND_HEIGHT));
}

float lengthSq(const Vector2df& v)
{
    return v.x * v.x + v.y * v.y;
}

// Towards the nearer food, unless another head is close: then away from it.
void steer(const StateMain& play, Held& held)
{
    const Vector2df head = play.snakes[0]->nodes[0].position;
    const Vector2df toFood1 = way(head, play.food1->position);
    const Vector2df toFood2 = way(head, play.food2->position);
    Vector2df heading = lengthSq(toFood1) <= lengthSq(toFood2) ? toFood1 : toFood2;
    float nearest = DANGER_DISTANCE * DANGER_DISTANCE;
    for (std::size_t i = 1; i < play.snakes.size(); ++i)
    {
        if (play.snakes[i]->nodes.empty())
            continue;
        const Vector2df toOther = way(head, play.snakes[i]->nodes[0].position);
        if (lengthSq(toOther) < nearest)
        {
            nearest = lengthSq(toOther);
            heading = Vector2df(-toOther.x, -toOther.y);
        }
    }
    const float dx = heading.x;
    const float dy = heading.y;
    const bool wanted[4] = {dy < -2.0f, dy > 2.0f, dx < -2.0f, dx > 2.0f};
    held.set(wanted);
}

const StateMain* playState(const MyGame& game)
{
    return dynamic_cast<const StateMain*>(game.currentState.get());
}

bool leaving(const StateMain* play)
{
    return play == nullptr || play->changeRequested || play->quitRequested;
}

unsigned now = 1000;

// One pass of the loop, a frame's time after the last.
void pass(MyGame& game)
{
    now += FRAME_MS;
    game.stateLoop();
}

void press(MyGame& game, const SDLKey& key)
{
    pushKey(key, true);
    pass(game);
    pushKey(key, false);
    for (int n = 0; n < 3; ++n)
        pass(game);
}

int record(const std::string& out, const int& seed, const unsigned& frames)
{
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() /
                                          ("quintavel-record-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    Clock::setSource([] { return now; });

    int status = 1;
    {
        MyGame game;
        if (game.tarnikInit() != TARNIK_OK)
        {
            std::cerr << "the game did not start\n";
            return 1;
        }
        game.replays = ReplayShelf((scratch / "replays").string());
        game.setInitialState(STATE_MAIN);
        game.currentState->variables.assign(3, Variable());
        game.currentState->variables[0].setInt(SPEED);
        game.currentState->variables[1].setInt(0);
        game.currentState->variables[2].setInt(seed);
        game.stateLoop();

        Held held;
        unsigned played = 0;
        std::size_t most = 0;
        int score = 0;
        for (; played < frames && !leaving(playState(game)); ++played)
        {
            const StateMain& play = *playState(game);
            most = std::max(most, play.snakes.size());
            score = play.score.getScore();
            if (played % STEER_EVERY == 0 && !play.snakes.empty() && !play.snakes[0]->nodes.empty())
                steer(play, held);
            pass(game);
        }
        const bool died = leaving(playState(game));
        if (!died)
        {
            const bool none[4] = {false, false, false, false};
            held.set(none);
            press(game, SDLK_RETURN); // START: the pause menu
            press(game, SDLK_DOWN);   // "Quit to Title"
            press(game, SDLK_LALT);   // B
        }
        if (const StateMain* play = playState(game))
            score = play->score.getScore();
        pass(game); // the change of state, which keeps the replay

        const std::filesystem::path kept = game.replays.lastGamePath();
        std::error_code error;
        std::filesystem::copy_file(kept, out, std::filesystem::copy_options::overwrite_existing, error);
        if (error)
            std::cerr << "no replay kept at " << kept << ": " << error.message() << "\n";
        else
        {
            std::cout << out << ": seed " << seed << ", " << played << " frames ("
                      << played * FRAME_MS / 60000.0 << " minutes), up to " << most << " creatures, score "
                      << score << ", " << (died ? "the creature lost its head" : "quit to the title") << "\n";
            status = 0;
        }
    }
    Clock::setSource(nullptr);
    std::filesystem::remove_all(scratch);
    return status;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: quintavel_record_game OUT.rpl [SEED [FRAMES]]\n";
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string out = std::filesystem::absolute(argv[1]).string();
    const int seed = argc > 2 ? std::atoi(argv[2]) : 1;
    const unsigned frames = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : DEFAULT_FRAMES;
    return record(out, seed, frames);
}
