#pragma once

#include "tests/engine/graphics/DrawingFixture.h"

#include <string>

// Small keyed pictures for the particle tests: magenta is the key, so only
// the dot in the middle of each 3 x 3 frame is drawn, one pixel to the
// right of and below the drawing position.

// One frame with a cyan dot.
inline std::string writeDot(const TempDir& files)
{
    SurfacePtr picture = makeSurface(3, 3);
    fillAll(picture.get(), Colour(MAGENTA));
    fillArea(picture.get(), 1, 1, 1, 1, Colour(CYAN));
    return saveBmp(picture.get(), files.file("dot.bmp"));
}

// Two frames side by side: a cyan dot, then a yellow one.
inline std::string writeTwoFrames(const TempDir& files)
{
    SurfacePtr sheet = makeSurface(6, 3);
    fillAll(sheet.get(), Colour(MAGENTA));
    fillArea(sheet.get(), 1, 1, 1, 1, Colour(CYAN));
    fillArea(sheet.get(), 4, 1, 1, 1, Colour(YELLOW));
    return saveBmp(sheet.get(), files.file("frames.bmp"));
}
