#pragma once

#include "engine/core/Timer.h"
#include "engine/graphics/Image.h"
#include "engine/util/Vector2df.h"

#include <string>

struct SDL_Surface;

// A timed sequence of keyed frames: loops a set number of times or for
// ever, or plays forwards and backwards in turn (ping-pong).
class AnimatedSprite
{
public:
    AnimatedSprite();

    // Replaces the frames with a sheet cut into xTiles x yTiles.
    int loadFrames(const std::string& path, const unsigned& xTiles, const unsigned& yTiles);
    // Appends one more frame.
    int loadFrame(const std::string& path);
    void render(SDL_Surface* target);
    void render();
    // At most one frame per call.
    void update();

    void setPosition(const float& x, const float& y) { position = Vector2df(x, y); }
    void setPosition(const Vector2df& point) { position = point; }
    // Does not restart the timer.
    void setFrameRate(const TimerScalers& rate) { timer.setMode(rate); }
    // -1 repeats for ever.
    void setLooping(const int& repeats) { loops = loopSetting = repeats; }
    void setCurrentFrame(const int& frame) { currentFrame = frame; }
    int getCurrentFrame() const { return currentFrame; }
    void setPingPong(const bool& on) { pingPong = on; }

    Image image;
    Timer timer;
    int loops;       // repeats still to play; -1 for ever
    int loopSetting; // the repeat count last set
    bool pingPong;
    bool reversing;
    int currentFrame;
    Vector2df position;
    SDL_Surface* screen; // the display at construction; not owned
};
