#pragma once

#include "engine/core/Timer.h"
#include "engine/graphics/Image.h"

#include <string>

struct SDL_Surface;

// A timed sequence of frames loaded as they are (no key, no conversion),
// at a whole-pixel position. It does not move before it has been drawn
// once.
class Animation
{
public:
    Animation();

    // Appends the sheet's frames without clearing the image first.
    int loadFrames(const std::string& path, const unsigned& xTiles, const unsigned& yTiles);
    int loadFrame(const std::string& path);
    void render(SDL_Surface* target);
    void render();
    // At most one frame per call.
    void update();

    void setPosition(const int& newX, const int& newY)
    {
        x = newX;
        y = newY;
    }
    // Does not restart the timer.
    void setFrameRate(const TimerScalers& rate) { timer.setMode(rate); }
    // -1 repeats for ever.
    void setLooping(const int& repeats) { loops = loopSetting = repeats; }
    void setCurrentFrame(const int& frame) { currentFrame = frame; }
    int getCurrentFrame() const { return currentFrame; }
    void setPingPong(const bool& on) { pingPong = on; }

    Timer timer;
    Image image;
    int x;
    int y;
    SDL_Surface* screen; // the display at construction; not owned
    int loops;           // repeats still to play; -1 for ever
    int loopSetting;     // the repeat count last set
    int currentFrame;
    bool pingPong;
    bool reversing;
    bool rendered;
};
