#pragma once

#include "engine/util/Vector2df.h"
#include "engine/util/Vector2di.h"

struct SDL_Surface;

// The type ids a menu creates entries by.
enum MenuItemType
{
    MENU_ITEM,
    STRING_ITEM,
    IMAGE_ITEM,
    ANIMATION_ITEM,
    IMAGE_STRING_ITEM,
    ANIMATION_STRING_ITEM,
    DIR_ITEM
};

// One entry of a menu: its place, whether it is selected or selectable,
// its size and how it draws. The plain entry draws nothing, measures 0 x 0
// and cannot take the selection, so it serves as a spacer.
// Entries are owned by their menu and are not copied.
class MenuItem
{
public:
    MenuItem();
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    virtual void update();
    virtual void render();
    virtual void render(SDL_Surface* surface);
    virtual Vector2di getDimensions();
    virtual void setPosition(const Vector2df& point);
    virtual void init();

    // Strictly inside the entry's measured box, and only when selectable.
    bool isMouseSelected(const int& x, const int& y);

    bool isSelected;
    bool isSelectable;
    Vector2df position;
    Vector2di dimensions; // last measured size
    int spacing;          // extra pixels before the next entry
    int horizontalOffset; // added to x where pictures are drawn
    int itemType;

protected:
    // Sets the fields every kind starts from.
    void initCommon(const int& type);
    // Where a box of size inner goes to be centred on one of size outer at
    // corner, moved right by offset.
    static Vector2df centredIn(const Vector2df& corner, const Vector2di& outer, const Vector2di& inner,
                               const int& offset);
    static Vector2di largerOf(const Vector2di& a, const Vector2di& b);
};
