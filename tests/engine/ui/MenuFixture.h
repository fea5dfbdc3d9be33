#pragma once

#include "engine/core/ErrorHandler.h"
#include "engine/graphics/Text.h"
#include "tests/engine/graphics/DrawingFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The menu font, and a second text in the same font to print what an
// entry is expected to print, for comparing pixels.
class MenuFixture : public VideoModeFixture
{
protected:
    static constexpr const char* FONT = QUINTAVEL_DATA_DIR "/font/origami.ttf";

    void SetUp() override
    {
        VideoModeFixture::SetUp();
        if (!std::filesystem::exists(FONT))
            GTEST_SKIP() << "no font at " << FONT;
        font = std::make_unique<Text>();
        reference = std::make_unique<Text>();
        ASSERT_EQ(font->loadFont(FONT, 16), TARNIK_OK);
        ASSERT_EQ(reference->loadFont(FONT, 16), TARNIK_OK);
    }

    SurfacePtr canvas() const
    {
        SurfacePtr surface = makeSurface(320, 240, screen->format->BitsPerPixel);
        fillAll(surface.get(), Colour(BLACK));
        return surface;
    }

    struct Line
    {
        std::string s;
        Colour colour;
        int x, y;
    };
    // The lines printed by the reference text onto a blank canvas.
    SurfacePtr expected(const std::vector<Line>& lines)
    {
        SurfacePtr surface = canvas();
        for (const Line& line : lines)
        {
            reference->setColour(line.colour);
            reference->setPosition(line.x, line.y);
            reference->print(surface.get(), line.s);
        }
        return surface;
    }

    // A picture of the size in one colour, saved for loading.
    std::string solidPicture(const std::string& name, const int& w, const int& h, const Colour& colour)
    {
        SurfacePtr picture = makeSurface(w, h);
        fillAll(picture.get(), colour);
        return saveBmp(picture.get(), files.file(name));
    }

    std::unique_ptr<Text> font;
    std::unique_ptr<Text> reference;
};
