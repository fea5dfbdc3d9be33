#pragma once

#include "engine/audio/Music.h"
#include "engine/core/BaseState.h"
#include "engine/core/Timer.h"
#include "engine/graphics/AnimatedSprite.h"
#include "engine/graphics/Colour.h"
#include "engine/graphics/Text.h"
#include "engine/particles/Emitter.h"
#include "engine/util/RandomClass.h"

#include <array>
#include <string>
#include <vector>

struct SDL_Surface;

// The credits: a 54-line script shown one line at a time, drifting up or
// down the left half with fountains bursting around it, the named person's
// picture bouncing over television static on the right, a frame of
// shifting colour, and music that fades on the empty last line.
class StateCredits : public BaseState
{
public:
    // The slot of a line that names nobody.
    static constexpr int NO_PICTURE = -1;
    static constexpr int SCRIPT_LINES = 54;
    static constexpr int LINE_MS = 3205;
    static constexpr int PICTURE_SLOTS = 18;
    // A picture calls up to this many names.
    static constexpr int MOST_NAMES = 5;

    struct StaticArea
    {
        int x1, y1, x2, y2;
    };

    // A picture and the names that call it up. A still has one frame; an
    // animated picture is a strip of frames played at 15 a second.
    struct Picture
    {
        const char* file;
        unsigned frames;
        // Drifts up and down with the others; one picture stays put.
        bool drifts;
        std::array<const char*, MOST_NAMES> names;
    };

    // The script, shown one line at a time; "" is an empty line.
    static const std::array<const char*, SCRIPT_LINES> SCRIPT;
    // The pictures, one slot each, in the order a line is matched against
    // their names.
    static const std::array<Picture, PICTURE_SLOTS> PICTURES;

    StateCredits();
    ~StateCredits() override;

    void render(SDL_Surface* surface) override;
    void update() override;
    void updateUnthrottled() override;
    void handleInput() override;
    void init() override;
    // Frees the pictures, the music and the fountains.
    virtual void cleanUp();

    // The slot of the picture drawn with a script line.
    int pictureForLine(const int& index) const;
    // A script line as it is printed.
    std::string displayedLine(const int& index) const;

    // One per slot of PICTURES.
    std::array<AnimatedSprite, PICTURE_SLOTS> avatars;
    bool avatarsRising;
    bool textRising;
    StaticArea closingStatic;
    Music music;
    Text text;
    Timer entryTimer;
    int line;
    int textX;
    int textY;
    RandomClass random;
    Colour frameColour;
    std::vector<Emitter> emitters;
    bool clearWholeScreen;
    bool emittersVisible;
    int halfWidth;

    // The lines this screen shows: the script.
    std::vector<std::string> script;

private:
    void loadPictures();
    void startFountains();
    void nextLine();
    void placeFountainsAtLine();
    void moveText();
    void moveAvatars();
    void burstFountains();
    void drawPicture(SDL_Surface* surface);
    void drawStatic(SDL_Surface* surface);
    Colour randomColour();
};
