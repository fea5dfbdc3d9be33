/*
 * Owns a list of polymorphic entries created by type id and gives every text-bearing entry the one
 * font it owns. Each new entry is stacked under the previous one as soon as it is added. Helpers
 * find the text, picture or animation inside combined entries with dynamic_cast, so that setters
 * and loaders reach the right part. update pushes the selection flag and colour down to the
 * entries each frame, and calls without an index act on the last entry.
 */
#include "engine/ui/Menu.h"

#include "engine/core/ErrorHandler.h"
#include "engine/graphics/GFX.h"
#include "engine/graphics/Text.h"
#include "engine/ui/AnimationMenuItem.h"
#include "engine/ui/AnimationStringMenuItem.h"
#include "engine/ui/DirMenuItem.h"
#include "engine/ui/ImageMenuItem.h"
#include "engine/ui/ImageStringMenuItem.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/StringMenuItem.h"

namespace
{
// An unknown id gives null, which addItem reports as an error.
std::unique_ptr<MenuItem> makeItem(const int& type)
{
    switch (type)
    {
    case MENU_ITEM: return std::make_unique<MenuItem>();
    case STRING_ITEM: return std::make_unique<StringMenuItem>();
    case IMAGE_ITEM: return std::make_unique<ImageMenuItem>();
    case ANIMATION_ITEM: return std::make_unique<AnimationMenuItem>();
    case IMAGE_STRING_ITEM: return std::make_unique<ImageStringMenuItem>();
    case ANIMATION_STRING_ITEM: return std::make_unique<AnimationStringMenuItem>();
    case DIR_ITEM: return std::make_unique<DirMenuItem>();
    default: return nullptr;
    }
}

// The text line of string, picture-with-text and animation-with-text
// entries; null for the others (folder entries have their own).
StringMenuItem* textPartOf(MenuItem* item)
{
    // Folder entries do not derive from StringMenuItem, so they fall through to null here.
    if (auto* line = dynamic_cast<StringMenuItem*>(item))
        return line;
    if (auto* combined = dynamic_cast<ImageStringMenuItem*>(item))
        return &combined->textPart;
    if (auto* combined = dynamic_cast<AnimationStringMenuItem*>(item))
        return &combined->textPart;
    return nullptr;
}

ImageMenuItem* imagePartOf(MenuItem* item)
{
    if (auto* picture = dynamic_cast<ImageMenuItem*>(item))
        return picture;
    if (auto* combined = dynamic_cast<ImageStringMenuItem*>(item))
        return &combined->imagePart;
    return nullptr;
}

AnimationMenuItem* animationPartOf(MenuItem* item)
{
    if (auto* animation = dynamic_cast<AnimationMenuItem*>(item))
        return animation;
    if (auto* combined = dynamic_cast<AnimationStringMenuItem*>(item))
        return &combined->animationPart;
    return nullptr;
}

// Entries with neither a text part nor a folder name are left untouched.
void giveFont(MenuItem* item, Text* font)
{
    if (StringMenuItem* line = textPartOf(item))
        line->font = font;
    else if (auto* folder = dynamic_cast<DirMenuItem*>(item))
        folder->font = font;
}

// Returns false for picture, animation and spacer entries, which have no text.
bool setText(MenuItem* item, const std::string& text)
{
    if (StringMenuItem* line = textPartOf(item))
        line->text = text;
    else if (auto* folder = dynamic_cast<DirMenuItem*>(item))
        folder->text = text;
    else
        return false;
    return true;
}

// Runs a load on the part of the entry at index that findPart finds.
template <class FindPart, class Load>
int loadAt(std::vector<std::unique_ptr<MenuItem>>& items, const int& index, FindPart findPart, Load load)
{
    // Rejects an index outside the list, including the -1 that lastIndex gives for an empty list.
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        return TARNIK_INVALID_INDEX;
    auto* part = findPart(items[index].get());
    // An entry without the wanted part loads nothing and gives TARNIK_INVALID_MENUITEM_TYPE.
    return part ? load(*part) : static_cast<int>(TARNIK_INVALID_MENUITEM_TYPE);
}
} // namespace

// screen is whatever GFX reports at construction; render() without an argument draws there.
Menu::Menu() : screen(GFX::getVideoSurface()), selectionColour(WHITE), selection(0), centreOffset(0)
{
    selectionColour.setColour(WHITE);
}

Menu::~Menu()
{
    font.reset();
    clear();
}

Menu::Menu(Menu&&) noexcept = default;
Menu& Menu::operator=(Menu&&) noexcept = default;

bool Menu::validIndex(const int& index) const
{
    return index >= 0 && static_cast<size_t>(index) < items.size();
}

int Menu::lastIndex() const
{
    // Gives -1 for an empty list, which validIndex rejects, so calls without an index do nothing
    // then.
    return static_cast<int>(items.size()) - 1;
}

int Menu::loadFont(const std::string& fileName, const int& pointSize)
{
    auto replacement = std::make_unique<Text>();
    // A negative point size is clamped to 0; for example, -12 becomes 0.
    const int result = replacement->loadFont(fileName, static_cast<unsigned>(pointSize < 0 ? 0 : pointSize));
    // Entries would otherwise keep a pointer to the deleted font.
    for (auto& item : items)
        giveFont(item.get(), replacement.get());
    // The old font is cleared and then freed by the move below only after every entry has been
    // repointed. The new font is installed whatever result says.
    if (font)
        font->clear();
    font = std::move(replacement);
    return result;
}

void Menu::setTextColour(const Colour& colour)
{
    if (font)
        font->setColour(colour);
}

int Menu::addItem(const int& type)
{
    std::unique_ptr<MenuItem> item = makeItem(type);
    if (!item)
        return TARNIK_INVALID_MENUITEM_TYPE;
    // A menu with no font yet gives null here, so text entries draw nothing until loadFont is
    // called.
    giveFont(item.get(), font.get());
    items.push_back(std::move(item));
    // Placed now, so its spot depends on the size of the entry above at this moment.
    placeLastEntry();
    return TARNIK_OK;
}

// At the start point for the first entry; under the one above otherwise,
// by that one's height at this moment plus its spacing.
void Menu::placeEntry(const size_t& index)
{
    // Example: the entry above at (10, 50) with height 20 and spacing 4 puts this one at (10, 74).
    // x comes from the entry above, not from the menu's start point.
    MenuItem& entry = *items[index];
    entry.setPosition(position);
    if (index == 0)
        return;
    MenuItem& above = *items[index - 1];
    const Vector2di size = above.getDimensions();
    entry.setPosition(Vector2df(above.position.x, above.position.y + static_cast<float>(above.spacing + size.y)));
}

void Menu::placeLastEntry()
{
    if (!items.empty())
        placeEntry(items.size() - 1);
}

void Menu::clear()
{
    while (!items.empty())
        items.pop_back();
}

void Menu::menuUp()
{
    // Walks up to the nearest selectable entry. If there is none, the selection stays as it is.
    // validIndex also skips indices past the end left by setSelection. Example: with selection 3
    // and entry 2 unselectable, entry 1 becomes the selection.
    for (int candidate = selection - 1; candidate >= 0; --candidate)
        if (validIndex(candidate) && items[candidate]->isSelectable)
        {
            selection = candidate;
            return;
        }
}

void Menu::menuDown()
{
    // candidate >= 0 covers a negative selection; from -1 the search starts at entry 0.
    for (int candidate = selection + 1; candidate < static_cast<int>(items.size()); ++candidate)
        if (candidate >= 0 && items[candidate]->isSelectable)
        {
            selection = candidate;
            return;
        }
}

void Menu::update()
{
    // Exactly the entry at selection is flagged; a selection outside the list leaves none flagged.
    for (int i = lastIndex(); i >= 0; --i)
    {
        MenuItem* item = items[i].get();
        item->isSelected = i == selection;
        // Copied every frame, so setSelectionColour takes effect on the next update.
        if (StringMenuItem* line = textPartOf(item))
            line->selectionColour = selectionColour;
        else if (auto* folder = dynamic_cast<DirMenuItem*>(item))
            folder->selectionColour = selectionColour;
        item->update();
    }
}

void Menu::render(SDL_Surface* surface)
{
    // Drawn last to first, so earlier entries end up over later ones where they overlap.
    for (int i = lastIndex(); i >= 0; --i)
        items[i]->render(surface);
}

void Menu::render()
{
    render(screen);
}

void Menu::setIsSelectable(const bool& selectable)
{
    setIsSelectable(lastIndex(), selectable);
}

bool Menu::setIsSelectable(const int& index, const bool& selectable)
{
    if (!validIndex(index))
        return false;
    items[index]->isSelectable = selectable;
    return true;
}

void Menu::setMenuItemText(const std::string& text)
{
    setMenuItemText(lastIndex(), text);
}

bool Menu::setMenuItemText(const int& index, const std::string& text)
{
    // Text is refused until a font is loaded, even for folder entries.
    if (!font || !validIndex(index))
        return false;
    return setText(items[index].get(), text);
}

int Menu::setHorizontalOffset(const int& offset)
{
    return setHorizontalOffset(lastIndex(), offset) ? TARNIK_OK : TARNIK_INVALID_INDEX;
}

bool Menu::setHorizontalOffset(const int& index, const int& offset)
{
    if (!validIndex(index))
        return false;
    items[index]->horizontalOffset = offset;
    return true;
}

void Menu::setSelectionIndicator(const char& indicator)
{
    // Entries without a text part just return false and are skipped.
    for (int i = 0; i <= lastIndex(); ++i)
        setSelectionIndicator(i, indicator);
}

bool Menu::setSelectionIndicator(const int& index, const char& indicator)
{
    if (!validIndex(index))
        return false;
    StringMenuItem* line = textPartOf(items[index].get());
    if (!line)
        return false;
    line->indicator = indicator;
    line->closingIndicator = indicator;
    return true;
}

void Menu::setSelectionMarks(const char& before, const char& after)
{
    for (auto& item : items)
        if (StringMenuItem* line = textPartOf(item.get()))
        {
            line->indicator = before;
            line->closingIndicator = after;
        }
}

int Menu::setSpacing(const int& spacing)
{
    return setSpacing(lastIndex(), spacing) ? TARNIK_OK : TARNIK_INVALID_INDEX;
}

bool Menu::setSpacing(const int& index, const int& spacing)
{
    if (!validIndex(index))
        return false;
    items[index]->spacing = spacing;
    // Only the last entry is placed again. A new spacing moves an entry below only when index is
    // the one before the last; otherwise it applies when the next entry is added.
    placeLastEntry();
    return true;
}

int Menu::loadFrames(const std::string& fileName, const unsigned& xTiles, const unsigned& yTiles)
{
    return loadFrames(lastIndex(), fileName, xTiles, yTiles);
}

int Menu::loadFrames(const int& index, const std::string& fileName, const unsigned& xTiles, const unsigned& yTiles)
{
    // The lambda captures by reference and runs at once inside loadAt.
    return loadAt(items, index, animationPartOf,
                  [&](AnimationMenuItem& part) { return part.loadFrames(fileName, xTiles, yTiles); });
}

int Menu::loadSelectionFrames(const std::string& fileName, const unsigned& xTiles, const unsigned& yTiles)
{
    return loadSelectionFrames(lastIndex(), fileName, xTiles, yTiles);
}

int Menu::loadSelectionFrames(const int& index, const std::string& fileName, const unsigned& xTiles,
                              const unsigned& yTiles)
{
    return loadAt(items, index, animationPartOf,
                  [&](AnimationMenuItem& part) { return part.loadSelectionFrames(fileName, xTiles, yTiles); });
}

int Menu::loadFrame(const std::string& fileName)
{
    return loadFrame(lastIndex(), fileName);
}

int Menu::loadFrame(const int& index, const std::string& fileName)
{
    return loadAt(items, index, animationPartOf, [&](AnimationMenuItem& part) { return part.loadFrame(fileName); });
}

int Menu::loadSelectionFrame(const std::string& fileName)
{
    return loadSelectionFrame(lastIndex(), fileName);
}

int Menu::loadSelectionFrame(const int& index, const std::string& fileName)
{
    return loadAt(items, index, animationPartOf,
                  [&](AnimationMenuItem& part) { return part.loadSelectionFrame(fileName); });
}

int Menu::loadSelection(const std::string& fileName)
{
    return loadSelection(lastIndex(), fileName);
}

int Menu::loadSelection(const int& index, const std::string& fileName)
{
    // Works on picture entries and on picture-with-text entries.
    return loadAt(items, index, imagePartOf, [&](ImageMenuItem& part) { return part.loadSelection(fileName); });
}

int Menu::loadImage(const std::string& fileName)
{
    return loadImage(lastIndex(), fileName);
}

int Menu::loadImage(const int& index, const std::string& fileName)
{
    return loadAt(items, index, imagePartOf, [&](ImageMenuItem& part) { return part.image.loadImage(fileName); });
}

void Menu::setUseHardware(const bool& use)
{
    // Passing false does nothing; surfaces already converted stay as they are.
    if (!use)
        return;
    for (auto& item : items)
    {
        if (ImageMenuItem* picture = imagePartOf(item.get()))
            picture->image.convertToHW();
        if (AnimationMenuItem* animation = animationPartOf(item.get()))
            animation->setUseHardware(use);
    }
}

void Menu::removeLastItem()
{
    removeItem(lastIndex());
}

bool Menu::removeItem(const int& index)
{
    if (!validIndex(index))
        return false;
    // Later entries shift up one index but keep their drawn positions, and selection is not
    // adjusted.
    items.erase(items.begin() + index);
    return true;
}

void Menu::centreText()
{
    // Uses sizes measured now, so call it after pictures, text and positions are set; other kinds
    // of entry are untouched.
    for (auto& item : items)
    {
        if (auto* picture = dynamic_cast<ImageStringMenuItem*>(item.get()))
            picture->centreText(centreOffset);
        else if (auto* animation = dynamic_cast<AnimationStringMenuItem*>(item.get()))
            animation->centreText(centreOffset);
    }
}

void Menu::indentText(const int& indent)
{
    for (auto& item : items)
    {
        if (auto* picture = dynamic_cast<ImageStringMenuItem*>(item.get()))
            picture->indentText(indent);
        else if (auto* animation = dynamic_cast<AnimationStringMenuItem*>(item.get()))
            animation->indentText(indent);
    }
}

bool Menu::mouseSelect(const int& x, const int& y)
{
    // Each test also refreshes the entry's stored dimensions, and spacers never match because they
    // are not selectable.
    for (int i = lastIndex(); i >= 0; --i)
        if (items[i]->isMouseSelected(x, y))
        {
            selection = i;
            return true;
        }
    return false;
}
