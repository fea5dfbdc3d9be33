// Draws one still of the engine's drawables onto a 320x240 screen and saves
// it: the water animation, the logo sprite, animated amoebas, text in the
// solid, shaded and blended modes, a menu with a button, and primitives.
//
// Usage: quintavel_drawing_demo [output.bmp]   (headless by default)

#include "engine/graphics/AnimatedSprite.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/GFX.h"
#include "engine/graphics/Line.h"
#include "engine/graphics/Pixel.h"
#include "engine/graphics/Rectangle.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Text.h"
#include "engine/ui/Menu.h"

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace
{
// Ends in a slash, so every asset path below is DATA plus a relative name.
const std::string DATA = QUINTAVEL_DATA_DIR "/";

// Advances an animated drawable by a number of frame periods.
template <class Animated> void stepFrames(Animated& animated, const int& steps)
{
    // Each step pushes the timer's start back by 1000 ms before update(), so the elapsed time
    // update() reads grows by a second per step with no real waiting. A steps value of 0 or less
    // does nothing.
    for (int i = 0; i < steps; ++i)
    {
        animated.timer.startTicks -= 1000;
        animated.update();
    }
}

// Only non-zero codes are printed. Drawing goes on whatever the result, so a missing asset leaves
// a gap in the picture rather than stopping the run.
void report(const std::string& what, const int& code)
{
    if (code != 0)
        std::cout << "could not load " << what << " (" << code << ")\n";
}

void drawAmoebas(SDL_Surface* screen)
{
    const char* const sheets[3] = {"images/redamoeba.png", "images/greenamoeba.png", "images/blueamoeba.png"};
    for (int colour = 0; colour < 3; ++colour)
    {
        AnimatedSprite amoeba;
        report(sheets[colour], amoeba.loadFrames(DATA + sheets[colour], 14, 1));
        // Five copies per colour, at x = 12, 27, 42, 57, 72 and y = 40, 60, 80 for colours 0 to 2.
        // Two steps between copies mean each copy is drawn at a later point of the animation than
        // the one before it.
        for (int segment = 0; segment < 5; ++segment)
        {
            amoeba.setPosition(12.0f + 15.0f * segment, 40.0f + 20.0f * colour);
            amoeba.render(screen);
            stepFrames(amoeba, 2);
        }
    }
}

void drawTexts(SDL_Surface* screen)
{
    const char* const lines[3] = {"Solid text", "Shaded text", "Blended text"};
    // One Text object serves all three lines. Its background colour is set once, and modes 0, 1
    // and 2 pair with the solid, shaded and blended lines at y = 110, 128 and 146.
    Text text;
    report("font", text.loadFont(DATA + "font/origami.ttf", 12));
    text.setBackgroundColour(Colour(0, 0, 96));
    for (int mode = 0; mode < 3; ++mode)
    {
        text.setRenderMode(mode);
        text.setColour(mode == 0 ? Colour(WHITE) : Colour(YELLOW));
        text.setPosition(12, 110 + 18 * mode);
        text.print(screen, lines[mode]);
    }
}

void drawMenu(SDL_Surface* screen)
{
    Menu menu;
    report("menu font", menu.loadFont(DATA + "font/origami.ttf", 16));
    menu.setTextColour(Colour(LIGHT_GREY));
    menu.setSelectionColour(Colour(YELLOW));
    menu.setPosition(Vector2df(170.0f, 40.0f));
    const char* const words[3] = {"Start", "Demo", "Quit"};
    for (const char* word : words)
    {
        menu.addItem(STRING_ITEM);
        menu.setMenuItemText(word);
    }
    // The button frames are loaded after this animated item is added, then selection 1 is set and
    // update() runs before render().
    menu.addItem(ANIMATION_STRING_ITEM);
    menu.setMenuItemText("Strength");
    report("button", menu.loadFrames(DATA + "images/DeselectedButton.gif", 9, 2));
    report("lit button", menu.loadSelectionFrames(DATA + "images/StrengthButton.gif", 9, 2));
    menu.setSelection(1);
    menu.update();
    menu.render(screen);
}

void drawPrimitives(SDL_Surface* screen)
{
    Rectangle box;
    box.width = 60;
    box.height = 24;
    box.position = Vector2df(12.0f, 180.0f);
    box.colour = Colour(255, 64, 64, 160);
    box.border = 3;
    box.resize();
    box.setRectangle();
    box.render(screen);

    Line line;
    line.x1 = 80;
    line.y1 = 180;
    line.x2 = 140;
    line.y2 = 204;
    line.colour = Colour(CYAN);
    line.render(screen);

    // Nine dots at x = 150 to 174, three apart. The blue channel is 28 * i, which is at most 224
    // for i = 8 and so fits in an unsigned char.
    std::vector<Pixel> dots(9);
    for (size_t i = 0; i < dots.size(); ++i)
    {
        dots[i].x = 150 + 3 * static_cast<int>(i);
        dots[i].y = 192;
        dots[i].setColour(255, 255, static_cast<unsigned char>(28 * i));
        dots[i].render(screen);
    }
}
} // namespace

int main(int argc, char** argv)
{
    // The last argument, 0, keeps a driver already chosen in the environment, so the run is
    // headless unless the caller asks otherwise.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const std::string output = argc > 1 ? argv[1] : "drawing_demo.bmp";
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0)
    {
        std::cerr << "SDL failed: " << SDL_GetError() << "\n";
        return 1;
    }
    GFX::setResolution(320, 240);
    if (GFX::resetScreen() != 0)
    {
        std::cerr << "no video mode: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_Surface* screen = GFX::getVideoSurface();
    {
        Animation water;
        report("water", water.loadFrames(DATA + "images/background.png", 4, 1));
        water.render(screen);
        stepFrames(water, 1);
        water.render(screen);

        Sprite logo(206, 8);
        report("logo", logo.loadSprite(DATA + "images/tarnik.png"));
        logo.render();

        drawAmoebas(screen);
        drawTexts(screen);
        drawMenu(screen);
        drawPrimitives(screen);
    }
    GFX::forceBlit();
    // The exit status depends only on saving. Load failures are printed but still end in 0 when
    // the file is saved.
    const int saved = SDL_SaveBMP(screen, output.c_str());
    std::cout << (saved == 0 ? "saved " : "could not save ") << output << "\n";
    TTF_Quit();
    SDL_Quit();
    return saved == 0 ? 0 : 1;
}
