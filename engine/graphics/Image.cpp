/*
 * Holds the surfaces behind a drawable's frames and draws them. Loading appends a surface from a
 * file or from a caller's surface and keys it from its pixel (0, 0); the keyed file loader also
 * converts it to the display format. A sheet is then cut into clip areas over surface 0, and from
 * then on frame indexes address those areas instead of surfaces. Drawing picks the surface and
 * area for a frame and applies the image's alpha, then either blits it directly (through a format
 * copy when it is opaque and owned) or blits a rotated and zoomed temporary. Each change to a
 * surface's key, pixels or sharing makes copies forget what it holds; owned surfaces are freed
 * with the image, and shared ones are left to their owner.
 */
#include "engine/graphics/Image.h"

#include "engine/core/ErrorHandler.h"
#include "engine/graphics/Blitter.h"
#include "engine/graphics/GFX.h"

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_rotozoom.h>

#include <iostream>

namespace
{
// An alpha mask of 0 means the format has no alpha channel, and that decides between per-pixel
// blending and a colour key below.
bool hasPerPixelAlpha(const SDL_Surface* surface)
{
    return surface->format->Amask != 0;
}

// Half-open bounds: on a 10 x 5 surface, x 9 is inside and x 10 is not.
bool insideSurface(const SDL_Surface* surface, const int& x, const int& y)
{
    return x >= 0 && y >= 0 && x < surface->w && y < surface->h;
}

// GFX::getPixel reads pixel memory, so the surface is locked around the single read.
Colour readLockedPixel(SDL_Surface* surface, const int& x, const int& y)
{
    GFX::lockSurface(surface);
    const Colour colour = GFX::getPixel(surface, x, y);
    GFX::unlockSurface(surface);
    return colour;
}

// The area used for a whole non-sheet frame: its full width and height, from the clip rectangle's
// corner.
SDL_Rect wholeSurface(const SDL_Surface* surface)
{
    SDL_Rect area;
    area.x = surface->clip_rect.x;
    area.y = surface->clip_rect.y;
    area.w = static_cast<Uint16>(surface->w);
    area.h = static_cast<Uint16>(surface->h);
    return area;
}

// Opaque drawing of a surface without an alpha channel looks the same with
// blending off, and keeps the plain colour-key copy (Blitter). It also matters
// for palettised surfaces: sdl12-compat blends them with their palette's own
// alpha, which loaders such as SDL_ttf leave unset, so they would blend
// invisibly; translucent, their palette is handed over again as opaque.
void applyAlpha(SDL_Surface* surface, const unsigned char& alpha)
{
    // Fully opaque with no alpha channel: blending is switched off if it was on, and the palette
    // is left untouched.
    if (alpha == 255 && !hasPerPixelAlpha(surface))
    {
        if (surface->flags & SDL_SRCALPHA)
            SDL_SetAlpha(surface, SDL_RLEACCEL, 255);
        return;
    }
    // Setting the same alpha again would only make SDL rebuild its blitter.
    if ((surface->flags & SDL_SRCALPHA) && surface->format->alpha == alpha)
        return;
    // The palette entries are copied, each made opaque through its unused field, and written back,
    // so that a palettised surface blends only by the surface-wide alpha.
    SDL_Palette* palette = surface->format->palette;
    if (palette)
    {
        std::vector<SDL_Color> opaque(palette->colors, palette->colors + palette->ncolors);
        for (SDL_Color& colour : opaque)
            colour.unused = 255;
        SDL_SetColors(surface, opaque.data(), 0, palette->ncolors);
    }
    SDL_SetAlpha(surface, SDL_SRCALPHA, alpha);
}

// Rotation leaves black corners; on a keyed 32-bit image they take the
// transparent colour and become keyed out like the rest of the background.
SDL_Surface* keyRotatedCorners(SDL_Surface* rotated, const Uint32& flags, const Colour& transparent)
{
    // The keyed surface keeps the rotated one's 32-bit masks and takes the flags of the source
    // surface.
    SDL_PixelFormat* format = rotated->format;
    SDL_Surface* keyed = SDL_CreateRGBSurface(flags, rotated->w, rotated->h, 32, format->Rmask, format->Gmask,
                                              format->Bmask, format->Amask);
    // If the surface can't be made, the rotated frame is returned as it is, black corners
    // included.
    if (!keyed)
        return rotated;
    const Uint32 key = SDL_MapRGB(keyed->format, transparent.red, transparent.green, transparent.blue);
    // The key is filled in first, so every pixel the blit below leaves alone ends up as the key
    // colour.
    SDL_FillRect(keyed, nullptr, key);
    // Black pixels of the rotated result are skipped by this blit, so they keep the key colour
    // filled in above.
    SDL_SetColorKey(rotated, SDL_SRCCOLORKEY, SDL_MapRGB(format, 0, 0, 0));
    SDL_BlitSurface(rotated, nullptr, keyed, nullptr);
    SDL_SetColorKey(keyed, SDL_SRCCOLORKEY | SDL_RLEACCEL, key);
    // Ownership passes along: the rotated surface is freed here and the keyed one is returned in
    // its place.
    SDL_FreeSurface(rotated);
    return keyed;
}
} // namespace

// Starts empty, with no key in force (transparent colour alpha 0), fully opaque, unscaled and
// unrotated, and drawing on the display that is open at construction.
Image::Image()
    : transparentColour(255, 255, 255, 0), screen(GFX::getVideoSurface()), sheet(false), alpha(255), scale(1.0f, 1.0f),
      angle(0.0f)
{
}

// Delegates to the default constructor first, so copyFrom starts from empty vectors.
Image::Image(const Image& other) : Image()
{
    copyFrom(other);
}

Image& Image::operator=(const Image& other)
{
    // The self check matters: clear would free the surfaces that copyFrom is about to read.
    if (this != &other)
    {
        clear();
        copyFrom(other);
    }
    return *this;
}

Image::Image(Image&& other) noexcept : Image()
{
    takeFrom(other);
}

Image& Image::operator=(Image&& other) noexcept
{
    if (this != &other)
    {
        clear();
        takeFrom(other);
    }
    return *this;
}

Image::~Image()
{
    freeOwnedSurfaces();
}

SDL_Surface* Image::copySurface(SDL_Surface* source)
{
    if (!source)
        return nullptr;
    // Converting to the source's own format gives a fresh surface with the same pixels; the key
    // and alpha are then set explicitly from the source's flags.
    SDL_Surface* copy = SDL_ConvertSurface(source, source->format, source->flags);
    if (!copy)
        return nullptr;
    // A source with no key gives key flags of 0 on the copy, which clears any key.
    if (source->flags & SDL_SRCCOLORKEY)
        SDL_SetColorKey(copy, source->flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL), source->format->colorkey);
    else
        SDL_SetColorKey(copy, 0, 0);
    // The copy blends only if the source had SDL_SRCALPHA, and then with the same surface alpha.
    SDL_SetAlpha(copy, source->flags & SDL_SRCALPHA, source->format->alpha);
    return copy;
}

// The format copies are not taken over, so this image keeps its own empty set.
void Image::copyFrom(const Image& other)
{
    transparentColour = other.transparentColour;
    screen = other.screen;
    sheet = other.sheet;
    alpha = other.alpha;
    clipAreas = other.clipAreas;
    scale = other.scale;
    angle = other.angle;
    // Shared surfaces are pointed at, not copied, while owned ones are duplicated. A copy that
    // fails is dropped, so the result can hold fewer surfaces than the original.
    surfaces.reserve(other.surfaces.size());
    for (const auto& entry : other.surfaces)
    {
        SDL_Surface* surface = entry.second ? entry.first : copySurface(entry.first);
        if (surface)
            surfaces.emplace_back(surface, entry.second);
    }
}

// Moves the vectors and the format copies over. It then empties the source's surfaces and clip
// areas and clears its sheet flag, so the source's destructor frees nothing that now belongs here.
void Image::takeFrom(Image& other)
{
    transparentColour = other.transparentColour;
    screen = other.screen;
    sheet = other.sheet;
    alpha = other.alpha;
    clipAreas = std::move(other.clipAreas);
    surfaces = std::move(other.surfaces);
    copies = std::move(other.copies);
    scale = other.scale;
    angle = other.angle;
    // A moved-from vector is left in an unspecified state, so it is cleared explicitly.
    other.surfaces.clear();
    other.clipAreas.clear();
    other.sheet = false;
}

void Image::freeOwnedSurfaces()
{
    // Format copies are dropped before the surfaces they were made from are freed; surfaces are
    // freed starting from the last one added.
    copies.forgetAll();
    for (auto entry = surfaces.rbegin(); entry != surfaces.rend(); ++entry)
        if (!entry->second)
            SDL_FreeSurface(entry->first);
    surfaces.clear();
}

int Image::appendLoaded(const std::string& path)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // When loading fails, nothing is appended.
    if (!loaded)
        return TARNIK_UNABLE_TO_OPEN_IMAGE;
    surfaces.emplace_back(loaded, false);
    return TARNIK_OK;
}

int Image::loadImage(const std::string& path)
{
    const int loaded = appendLoaded(path);
    if (loaded != TARNIK_OK)
        return loaded;
    sheet = false;
    // Cleared before keying, so that if keying fails below, the image records no key.
    transparentColour.alpha = 0;
    const unsigned index = static_cast<unsigned>(surfaces.size() - 1);
    const int keyed = setTransparentColour(index, readLockedPixel(surfaces[index].first, 0, 0));
    // Conversion comes after keying; convertToDisplay keys the new surface again with the recorded
    // colour.
    convertToDisplay(index);
    sheet = false;
    // The keying result is returned; a display conversion that does nothing is not reported.
    return keyed;
}

void Image::convertToDisplay(const unsigned& index)
{
    SDL_Surface* loaded = surfaces[index].first;
    // A picture with an alpha channel is converted keeping it; any other picture gets the
    // display's plain format.
    const bool perPixelAlpha = hasPerPixelAlpha(loaded);
    SDL_Surface* converted = perPixelAlpha ? SDL_DisplayFormatAlpha(loaded) : SDL_DisplayFormat(loaded);
    // Without a display mode there is no format to convert to: keep the
    // picture as it was loaded.
    if (!converted)
        return;
    // The old surface's format copy is dropped before that surface is replaced and freed.
    copies.forget(index);
    surfaces[index].first = converted;
    SDL_FreeSurface(loaded);
    // The converted surface is a new one, so the key recorded for the loaded surface is applied to
    // it again.
    if (!perPixelAlpha)
        setTransparentColour(index, transparentColour);
}

int Image::loadImageNoKey(const std::string& path)
{
    // No key and no conversion: the surface keeps the file's format, and transparentColour stays
    // as it was.
    const int loaded = appendLoaded(path);
    sheet = false;
    return loaded;
}

int Image::loadImageSheet(const std::string& path, const unsigned& xTiles, const unsigned& yTiles)
{
    // Keyed and converted, then cut into xTiles by yTiles frames, all of which are kept.
    const int loaded = loadImage(path);
    if (loaded != TARNIK_OK)
        return loaded;
    // cutSheet cuts surface 0, so this expects an image that had no surface before the load.
    return cutSheet(xTiles, yTiles, 0, 0);
}

int Image::loadImageSheetNoKey(const std::string& path, const unsigned& xTiles, const unsigned& yTiles)
{
    const int loaded = loadImageNoKey(path);
    if (loaded != TARNIK_OK)
        return loaded;
    return cutSheet(xTiles, yTiles, 0, 0);
}

int Image::loadImageSheet(SDL_Surface* surface, const unsigned& xTiles, const unsigned& yTiles, const unsigned& skip,
                          const unsigned& count)
{
    // Null is refused before anything is appended.
    if (!surface)
        return TARNIK_INVALID_INDEX;
    // Marked shared (true), so neither freeOwnedSurfaces nor the format copies touch it.
    surfaces.emplace_back(surface, true);
    // Unlike the file loaders, a keying failure here stops the cut.
    const int keyed = setTransparentColour(static_cast<unsigned>(surfaces.size() - 1), readLockedPixel(surface, 0, 0));
    if (keyed != TARNIK_OK)
        return keyed;
    return cutSheet(xTiles, yTiles, skip, count);
}

// Cells run in rows from the top and from the left within a row; a
// leftover strip narrower than a frame still starts a cell, which shifts
// the numbering of the rows below it.
int Image::cutSheet(const unsigned& xTiles, const unsigned& yTiles, const unsigned& skip, unsigned count)
{
    // Example: a 100 x 50 surface cut 3 x 2 gives 33 x 25 frames. left runs 0, 33, 66, 99, so each
    // row has four cells, the last one a 1-pixel strip, and there are 8 cells in all; with skip 0
    // and count 0, cells 0 to 5 are kept, and frame 3 is the strip.
    if (surfaces.empty() || xTiles == 0 || yTiles == 0)
        return TARNIK_INVALID_INDEX;
    const SDL_Surface* source = surfaces[0].first;
    const unsigned width = static_cast<unsigned>(source->w);
    const unsigned height = static_cast<unsigned>(source->h);
    const unsigned frameWidth = width / xTiles;
    const unsigned frameHeight = height / yTiles;
    // Fewer pixels than tiles in either direction gives a frame size of 0, which is refused.
    if (frameWidth == 0 || frameHeight == 0)
        return TARNIK_INVALID_INDEX;
    const unsigned cells = xTiles * yTiles;
    // A count of 0 means every cell from skip on; a skip at or past the cell total gives 0 frames.
    if (count == 0)
        count = cells > skip ? cells - skip : 0;

    // From here on, frame indexes address clipAreas, and every one of them is cut from surface 0.
    sheet = true;
    clipAreas.resize(count);
    unsigned cell = 0;
    for (unsigned top = 0; top < height; top += frameHeight)
        for (unsigned left = 0; left < width; left += frameWidth, ++cell)
        {
            // Cells before skip, and cells past count, are passed over but still numbered.
            if (cell < skip || cell - skip >= count)
                continue;
            SDL_Rect& area = clipAreas[cell - skip];
            area.x = static_cast<Sint16>(left);
            area.y = static_cast<Sint16>(top);
            area.w = static_cast<Uint16>(frameWidth);
            area.h = static_cast<Uint16>(frameHeight);
        }
    return TARNIK_OK;
}

int Image::setTransparentColour(const unsigned& index, const Colour& colour)
{
    if (index >= surfaces.size())
        return TARNIK_INVALID_INDEX;
    // Any key change drops this surface's format copy, because that copy was made with the old
    // key.
    copies.forget(index);
    SDL_Surface* surface = surfaces[index].first;
    // A surface with an alpha channel has its key removed instead; it is transparent through its
    // alpha, and the image records no key.
    if (hasPerPixelAlpha(surface))
    {
        SDL_SetColorKey(surface, 0, surface->format->colorkey);
        transparentColour.alpha = 0;
        return TARNIK_OK;
    }
    // The colour is mapped to the surface's own format, so the same Colour gives different pixel
    // values in 16 and 32 bits.
    if (SDL_SetColorKey(surface, SDL_SRCCOLORKEY | SDL_RLEACCEL,
                        SDL_MapRGB(surface->format, colour.red, colour.green, colour.blue)) != 0)
        return TARNIK_SDL_SETCOLORKEY_FAILED;
    // transparentColour is image-wide: the last surface keyed sets it, and transformedFrame uses
    // it for every frame.
    transparentColour = colour;
    transparentColour.alpha = 255;
    return TARNIK_OK;
}

int Image::setTransparentColour(const unsigned& index, const Vector2di& pixel)
{
    // Both the index and the pixel are checked before the pixel is read.
    if (index >= surfaces.size() || !insideSurface(surfaces[index].first, pixel.x, pixel.y))
        return TARNIK_INVALID_INDEX;
    return setTransparentColour(index, readLockedPixel(surfaces[index].first, pixel.x, pixel.y));
}

void Image::renderImage(const unsigned& index, SDL_Surface* target, const int& x, const int& y)
{
    // Nothing is drawn for alpha 0, for an index at or past size() (clip areas for a sheet,
    // surfaces otherwise), or for a null target.
    if (alpha == 0 || index >= size() || !target)
        return;
    // A sheet draws every frame from surface 0 through that frame's clip area.
    const unsigned surfaceIndex = sheet ? 0 : index;
    SDL_Surface* surface = surfaces[surfaceIndex].first;
    SDL_Rect source = sheet ? clipAreas[index] : wholeSurface(surface);
    // Alpha is set on the source surface itself before each draw, so it follows whatever setAlpha
    // last stored.
    applyAlpha(surface, alpha);
    // An untransformed frame is copied from the surface or its format copy; otherwise a temporary
    // rotated and zoomed surface is made, drawn and freed.
    if (angle == 0.0f && scale.x == 1.0f && scale.y == 1.0f)
    {
        Blitter::blit(surfaceToDraw(surfaceIndex, target), &source, target, x, y);
        return;
    }
    // transformedFrame shifts these so the transformed frame stays centred where the plain one
    // would be.
    int drawX = x;
    int drawY = y;
    SDL_Surface* transformed = transformedFrame(index, source, drawX, drawY);
    if (!transformed)
        return;
    Blitter::blit(transformed, nullptr, target, drawX, drawY);
    SDL_FreeSurface(transformed);
}

SDL_Surface* Image::directFrame(const unsigned& index, const SDL_Surface* target, SDL_Rect& area)
{
    // Makes the same checks and takes the same alpha step as renderImage's untransformed path, but
    // hands the surface back instead of drawing it.
    if (alpha == 0 || index >= size() || !target || angle != 0.0f || scale.x != 1.0f || scale.y != 1.0f)
        return nullptr;
    const unsigned surfaceIndex = sheet ? 0 : index;
    SDL_Surface* surface = surfaces[surfaceIndex].first;
    area = sheet ? clipAreas[index] : wholeSurface(surface);
    applyAlpha(surface, alpha);
    SDL_Surface* drawn = surfaceToDraw(surfaceIndex, target);
    // Null when Blitter would not copy this surface to the target as it is.
    return Blitter::copiesDirectly(drawn, target) ? drawn : nullptr;
}

// Opaque drawing of an owned surface uses its copy in the target's format
// where one stands in for it exactly. Shared surfaces belong to someone who
// may change them without telling.
SDL_Surface* Image::surfaceToDraw(const unsigned& surfaceIndex, const SDL_Surface* target)
{
    const auto& entry = surfaces[surfaceIndex];
    // A translucent or shared surface is drawn as it is; only an opaque, owned one goes through
    // its format copy, which is looked up by surface index.
    if (alpha != 255 || entry.second)
        return entry.first;
    return copies.forTarget(surfaceIndex, entry.first, target);
}

// The rotated and zoomed frame, centred on the same spot as the plain one;
// null when SDL_gfx gives nothing, and then nothing is drawn.
SDL_Surface* Image::transformedFrame(const unsigned& index, SDL_Rect& source, int& x, int& y) const
{
    // For a sheet, the frame is first cropped out into its own surface, so the transform sees only
    // that frame.
    SDL_Surface* surface = sheet ? surfaces[0].first : surfaces[index].first;
    SDL_Surface* cropped = sheet ? GFX::cropSurface(surface, &source) : nullptr;
    if (sheet && !cropped)
        return nullptr;
    SDL_Surface* result = rotozoomSurfaceXY(cropped ? cropped : surface, angle, scale.x, scale.y, SMOOTHING_OFF);
    if (cropped)
        SDL_FreeSurface(cropped);
    if (!result)
        return nullptr;
    // Centring: a frame 40 wide that becomes 56 wide is drawn 8 pixels further left, since (40 -
    // 56) * 0.5 = -8; y works the same way.
    x = static_cast<int>(static_cast<float>(source.w - result->w) * 0.5f + static_cast<float>(x));
    y = static_cast<int>(static_cast<float>(source.h - result->h) * 0.5f + static_cast<float>(y));
    // Only 32-bit surfaces with a key in force get their black corners keyed out.
    if (surface->format->BitsPerPixel == 32 && transparentColour.alpha != 0)
        result = keyRotatedCorners(result, surface->flags, transparentColour);
    return result;
}

void Image::renderImage(const unsigned& index, const float& x, const float& y)
{
    // Float positions are truncated toward zero, so 3.9 draws at 3 and -0.5 at 0.
    renderImage(index, screen, static_cast<int>(x), static_cast<int>(y));
}

unsigned Image::size() const
{
    // For a sheet of 6 frames over one surface, this gives 6, not 1.
    return static_cast<unsigned>(sheet ? clipAreas.size() : surfaces.size());
}

int Image::getWidth() const
{
    // Every clip area of a sheet has the same size, so frame 0 stands for all of them; for
    // separate frames, only surface 0 is measured.
    if (sheet)
        return clipAreas.empty() ? 0 : clipAreas[0].w;
    return surfaces.empty() ? 0 : surfaces[0].first->w;
}

int Image::getHeight() const
{
    if (sheet)
        return clipAreas.empty() ? 0 : clipAreas[0].h;
    return surfaces.empty() ? 0 : surfaces[0].first->h;
}

void Image::clear()
{
    freeOwnedSurfaces();
    if (sheet)
        clipAreas.clear();
    sheet = false;
}

void Image::setSurfaceSharing(const bool& shared, const int& index)
{
    // Any change of sharing drops every format copy, since surfaceToDraw uses them only for owned
    // surfaces.
    copies.forgetAll();
    if (index < 0)
    {
        for (auto& entry : surfaces)
            entry.second = shared;
        return;
    }
    if (static_cast<unsigned>(index) >= surfaces.size())
    {
        std::cout << "Error: Trying to access out of bounds index in Image::setSurfaceSharing(" << index << ")\n";
        return;
    }
    surfaces[index].second = shared;
}

bool Image::getSurfaceSharing(const int& index) const
{
    if (index < 0)
    {
        for (const auto& entry : surfaces)
            if (entry.second)
                return true;
        return false;
    }
    if (static_cast<unsigned>(index) >= surfaces.size())
    {
        std::cout << "Error: Trying to access out of bounds index in Image::getSurfaceSharing(" << index << ")\n";
        return false;
    }
    return surfaces[index].second;
}

void Image::toGreyScale()
{
    // Pixels change in place, so every format copy made from the old colours is dropped first.
    copies.forgetAll();
    // Shared surfaces are turned grey as well: their pixels are rewritten here even though another
    // owner holds them.
    for (auto entry = surfaces.rbegin(); entry != surfaces.rend(); ++entry)
    {
        SDL_Surface* surface = entry->first;
        GFX::lockSurface(surface);
        for (int x = surface->w - 1; x >= 0; --x)
            for (int y = surface->h - 1; y >= 0; --y)
                GFX::setPixel(surface, x, y, GFX::getPixel(surface, x, y).getGreyScale());
        GFX::unlockSurface(surface);
    }
}
