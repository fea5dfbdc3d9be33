#pragma once

#include "engine/graphics/Colour.h"
#include "engine/graphics/FormatCopies.h"
#include "engine/util/Vector2df.h"
#include "engine/util/Vector2di.h"

#include <string>
#include <utility>
#include <vector>

struct SDL_Rect;
struct SDL_Surface;

// The pixels of a drawable: separate frames, or one sheet cut into equal
// frames. Draws a frame with the image's alpha, rotation and zoom.
//
// A copy owns copies of the surfaces the original owns (with their colour
// key and alpha settings) and shares the shared ones, so drawables holding
// an image can live in containers. Every special member is defined in the
// source, where SDL_Rect is complete.
class Image
{
public:
    Image();
    Image(const Image& other);
    Image& operator=(const Image& other);
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    ~Image();

    // A new surface with the pixels, colour key and alpha settings of the
    // source; the caller owns it. Null for a null source or when SDL fails.
    static SDL_Surface* copySurface(SDL_Surface* source);

    // Appends one frame keyed with the colour of its pixel (0, 0) and
    // converted to the display's format; a picture with an alpha channel
    // keeps it and gets no key.
    int loadImage(const std::string& path);
    // Appends the file's surface unchanged.
    int loadImageNoKey(const std::string& path);
    int loadImageSheet(const std::string& path, const unsigned& xTiles, const unsigned& yTiles);
    int loadImageSheetNoKey(const std::string& path, const unsigned& xTiles, const unsigned& yTiles);
    // Cuts a surface the caller keeps (it is marked shared), keyed with the
    // colour of its pixel (0, 0); a count of 0 keeps every cell after skip.
    int loadImageSheet(SDL_Surface* surface, const unsigned& xTiles, const unsigned& yTiles, const unsigned& skip,
                       const unsigned& count);

    int setTransparentColour(const unsigned& index, const Colour& colour);
    int setTransparentColour(const unsigned& index, const Vector2di& pixel);

    void renderImage(const unsigned& index, SDL_Surface* target, const int& x, const int& y);
    void renderImage(const unsigned& index, const float& x, const float& y);
    // The surface that renderImage copies as it is (Blitter) to draw the
    // frame on the target, with the area of it that it copies; null when it
    // draws the frame any other way, or not at all.
    SDL_Surface* directFrame(const unsigned& index, const SDL_Surface* target, SDL_Rect& area);

    void setAlpha(const unsigned char& value) { alpha = value; }
    unsigned char getAlpha() const { return alpha; }
    // Frames: clip areas of a sheet, surfaces otherwise.
    unsigned size() const;
    // Size of frame 0; 0 for an empty image.
    int getWidth() const;
    int getHeight() const;
    void clear();
    // Kept for callers that ask for hardware surfaces; software only.
    void convertToHW() {}
    // A negative index means every surface.
    void setSurfaceSharing(const bool& shared, const int& index);
    // A negative index asks whether any surface is shared.
    bool getSurfaceSharing(const int& index) const;
    void toGreyScale();

    // Alpha 255 while a key is in force, 0 when none is.
    Colour transparentColour;
    std::vector<std::pair<SDL_Surface*, bool>> surfaces; // owned unless the flag (shared) is set
    SDL_Surface* screen;                                 // the display at construction; not owned
    bool sheet;
    unsigned char alpha;
    std::vector<SDL_Rect> clipAreas;
    Vector2df scale;
    float angle;

private:
    int cutSheet(const unsigned& xTiles, const unsigned& yTiles, const unsigned& skip, unsigned count);
    int appendLoaded(const std::string& path);
    void convertToDisplay(const unsigned& index);
    void freeOwnedSurfaces();
    void copyFrom(const Image& other);
    void takeFrom(Image& other);
    SDL_Surface* transformedFrame(const unsigned& index, SDL_Rect& source, int& x, int& y) const;
    SDL_Surface* surfaceToDraw(const unsigned& surfaceIndex, const SDL_Surface* target);

    // The surfaces in the format of the surface they are drawn on; for
    // opaque drawing of the surfaces this image owns.
    FormatCopies copies;
};
