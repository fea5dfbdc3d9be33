#pragma once

#include <vector>

class Image;
class Menu;
struct SDL_Surface;

// The dark panel behind the title's menu. The title pictures carry it at
// the size the main page needs; a page with more lines gets it grown
// around them, drawn over the pictures in the pictures' own style: the
// water darkened, a steel rim with cut corners and a lighter line under
// the top.
class TitlePanel
{
public:
    // A rectangle of the screen; x1 and y1 are exclusive.
    struct Area
    {
        int x0, y0, x1, y1;
        bool operator==(const Area& other) const
        {
            return x0 == other.x0 && y0 == other.y0 && x1 == other.x1 && y1 == other.y1;
        }
        bool contains(const Area& inner) const
        {
            return inner.x0 >= x0 && inner.y0 >= y0 && inner.x1 <= x1 && inner.y1 <= y1;
        }
    };

    // The panel as the title pictures have it.
    static const Area PICTURE_PANEL;
    // The most it grows to: clear of the side panels' kelp at the ends of
    // their sweep, of the name above and of the creatures at the bottom.
    static const Area ROOM;
    // Pixels between a line and the panel's rim.
    static constexpr int MARGIN = 3;

    TitlePanel();
    ~TitlePanel();
    TitlePanel(const TitlePanel&) = delete;
    TitlePanel& operator=(const TitlePanel&) = delete;

    // Grows the panel around every line of the menu as it is drawn
    // (selected lines are the widest), or back to the pictures' own.
    void fit(Menu& menu);
    void fitAround(const Area& lines);
    const Area& area() const { return panel; }
    // The lines of the menu as they are drawn, selected or not.
    static Area linesOf(Menu& menu);

    // Draws the grown panel over frame `frame` of the title pictures, as
    // drawn at (0, 0); nothing while the panel is the pictures' own.
    void render(SDL_Surface* target, Image& pictures, const int& frame);

private:
    SDL_Surface* drawnOver(SDL_Surface* picture, SDL_Surface* target) const;
    void forgetDrawings();

    Area panel;
    // The grown panel over each frame, made when first drawn; owned.
    std::vector<SDL_Surface*> drawings;
};
