#pragma once

#include "engine/graphics/Colour.h"
#include "engine/ui/MenuItem.h"
#include "engine/util/Vector2df.h"

#include <memory>
#include <string>
#include <vector>

class Text;
struct SDL_Surface;

// A vertical list of entries stacked down from a start point, one of them
// the selection. The owner builds it entry by entry (setting each one's
// text and pictures before adding the next, since an entry is placed under
// the height of the one above), moves the selection and acts on it; the
// menu reads no input.
//
// Not copyable: it owns its entries and its font. Movable: the entries
// keep pointing at the same font.
class Menu
{
public:
    Menu();
    virtual ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;
    Menu(Menu&&) noexcept;
    Menu& operator=(Menu&&) noexcept;

    void setPosition(const Vector2df& point) { position = point; }
    void setSelection(const int& index) { selection = index; }
    int getSelection() const { return selection; }
    SDL_Surface* getScreen() const { return screen; }
    void setSelectionColour(const Colour& colour) { selectionColour = colour; }

    // Replaces the font; text entries already added are given the new one.
    int loadFont(const std::string& fileName, const int& pointSize);
    // The colour of entries that are not selected; nothing without a font.
    void setTextColour(const Colour& colour);
    // 0, or TARNIK_INVALID_MENUITEM_TYPE for a type outside MenuItemType
    // (nothing is added then).
    int addItem(const int& type);
    void clear();

    void menuUp();
    void menuDown();
    void update();
    void render(SDL_Surface* surface);
    void render();

    // On the last entry. Setters without an index do nothing on an empty
    // list; loaders answer TARNIK_INVALID_INDEX, and
    // TARNIK_INVALID_MENUITEM_TYPE when the entry lacks the part.
    void setIsSelectable(const bool& selectable);
    void setMenuItemText(const std::string& text);
    int setHorizontalOffset(const int& offset);
    int setSpacing(const int& spacing);
    int loadFrames(const std::string& fileName, const unsigned& xTiles, const unsigned& yTiles);
    int loadSelectionFrames(const std::string& fileName, const unsigned& xTiles, const unsigned& yTiles);
    int loadFrame(const std::string& fileName);
    int loadSelectionFrame(const std::string& fileName);
    int loadSelection(const std::string& fileName);
    int loadImage(const std::string& fileName);
    void removeLastItem();

    // On the entry at an index. Setters answer false for an index outside
    // the list; loaders as above.
    bool setIsSelectable(const int& index, const bool& selectable);
    bool setMenuItemText(const int& index, const std::string& text);
    bool setHorizontalOffset(const int& index, const int& offset);
    bool setSelectionIndicator(const int& index, const char& indicator);
    bool setSpacing(const int& index, const int& spacing);
    int loadFrames(const int& index, const std::string& fileName, const unsigned& xTiles, const unsigned& yTiles);
    int loadSelectionFrames(const int& index, const std::string& fileName, const unsigned& xTiles,
                            const unsigned& yTiles);
    int loadFrame(const int& index, const std::string& fileName);
    int loadSelectionFrame(const int& index, const std::string& fileName);
    int loadSelection(const int& index, const std::string& fileName);
    int loadImage(const int& index, const std::string& fileName);
    bool removeItem(const int& index);

    // On every entry with text (not folder entries).
    void setSelectionIndicator(const char& indicator);
    // A pair of marks instead: one before the selected line, one after.
    void setSelectionMarks(const char& before, const char& after);
    // Asks every picture to become a hardware surface.
    void setUseHardware(const bool& use);
    // Centres the text of every picture-with-text entry.
    void centreText();
    // Moves the text of every picture-with-text entry right of its
    // picture's corner by indent pixels.
    void indentText(const int& indent);
    // The last entry under the point becomes the selection.
    bool mouseSelect(const int& x, const int& y);

    std::vector<std::unique_ptr<MenuItem>> items; // owned, top to bottom
    Vector2df position;
    SDL_Surface* screen;        // the display at construction; not owned
    std::unique_ptr<Text> font; // owned; shared with the text entries
    Colour selectionColour;
    int selection;
    int centreOffset;

private:
    bool validIndex(const int& index) const;
    int lastIndex() const;
    void placeEntry(const size_t& index);
    void placeLastEntry();
};
