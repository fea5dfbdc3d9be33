// The three creature sheets must be told apart without colour: in grey and
// by players with one of the three colour-vision deficiencies. The sheets are
// loaded through SDL_image as the game loads them, each pixel is turned into
// what such a viewer sees, and the types are compared pixel by pixel.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifndef QUINTAVEL_DATA_DIR
#error "QUINTAVEL_DATA_DIR must name the data folder"
#endif

namespace
{
const std::string kDataDir = QUINTAVEL_DATA_DIR;
const int kFrames = 14; // frames across a creature sheet

// How far apart (mean CIEDE2000 per pixel, see sheetDifference) any two
// creature types, and each type and the water, must be in every view. A
// difference of about 1 tells two large patches side by side apart; a
// creature is a blob of some 12 pixels moving among others on the water and
// needs far more. Measured on the sheets from before the types had marks and
// looked at in simulated ponds, pairs up to 16 read as one kind in two
// shades (red and blue in grey 3, red and green for a deuteranope 9, blue
// and green for a tritanope 16), pairs from 26 as two kinds (red and green
// for a protanope, one dark and one light, 26; any pair in full colour, 38
// to 56). The floor lies between.
const double kFloor = 20.0;

// The end-to-end tests find the player's marker by its colours, each channel
// within this much (tests/e2e/test_game.py).
const int kMarkerTolerance = 12;

struct Rgb
{
    Uint8 r, g, b;
};

struct Lab
{
    double L, a, b;
};

using Matrix = std::array<std::array<double, 3>, 3>;

// What a viewer sees: full colour, lightness alone, or one of the three
// dichromacies, simulated on linear RGB.
enum class View
{
    Colour,
    Grey,
    Protanopia,
    Deuteranopia,
    Tritanopia
};

// Vienot, Brettel & Mollon (1999): protanopia and deuteranopia.
const Matrix kProtanopia = {{{0.11238, 0.88762, 0.0}, {0.11238, 0.88762, 0.0}, {0.00401, -0.00401, 1.0}}};
const Matrix kDeuteranopia = {{{0.29275, 0.70725, 0.0}, {0.29275, 0.70725, 0.0}, {-0.02234, 0.02234, 1.0}}};
// Machado, Oliveira & Fernandes (2009): tritanopia, severity 1.0.
const Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779},
                             {-0.078411, 0.930809, 0.147602},
                             {0.004733, 0.691367, 0.303900}}};

std::string viewName(const View& view)
{
    switch (view)
    {
    case View::Colour: return "Colour";
    case View::Grey: return "Grey";
    case View::Protanopia: return "Protanopia";
    case View::Deuteranopia: return "Deuteranopia";
    case View::Tritanopia: return "Tritanopia";
    }
    return "?";
}

double linearFromSrgb(const double& c)
{
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

std::array<double, 3> linearFromRgb(const Rgb& c)
{
    return {linearFromSrgb(c.r), linearFromSrgb(c.g), linearFromSrgb(c.b)};
}

double labF(const double& t)
{
    const double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
}

// CIELAB (D65 white) of a linear sRGB colour.
Lab labFromLinear(const std::array<double, 3>& c)
{
    const double x = 0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2];
    const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    const double z = 0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2];
    const double fx = labF(x / 0.9505), fy = labF(y), fz = labF(z / 1.0890);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

Lab seenAs(const View& view, const std::array<double, 3>& linear)
{
    const Matrix* m = nullptr;
    switch (view)
    {
    case View::Colour: return labFromLinear(linear);
    case View::Grey: return {labFromLinear(linear).L, 0.0, 0.0};
    case View::Protanopia: m = &kProtanopia; break;
    case View::Deuteranopia: m = &kDeuteranopia; break;
    case View::Tritanopia: m = &kTritanopia; break;
    }
    std::array<double, 3> s{};
    for (int i = 0; i < 3; ++i)
        s[i] = std::clamp((*m)[i][0] * linear[0] + (*m)[i][1] * linear[1] + (*m)[i][2] * linear[2], 0.0, 1.0);
    return labFromLinear(s);
}

const double kPi = 3.14159265358979323846;

double degrees(const double& radians) { return radians * 180.0 / kPi; }
double radians(const double& degrees) { return degrees * kPi / 180.0; }

// CIEDE2000 colour difference (Sharma, Wu & Dalal 2005).
double ciede2000(const Lab& one, const Lab& two)
{
    const double pow25to7 = 6103515625.0; // 25^7
    const double c1 = std::hypot(one.a, one.b), c2 = std::hypot(two.a, two.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + pow25to7)));
    const double a1 = (1 + g) * one.a, a2 = (1 + g) * two.a;
    const double cp1 = std::hypot(a1, one.b), cp2 = std::hypot(a2, two.b);
    const double hp1 = cp1 == 0 ? 0 : std::fmod(degrees(std::atan2(one.b, a1)) + 360, 360);
    const double hp2 = cp2 == 0 ? 0 : std::fmod(degrees(std::atan2(two.b, a2)) + 360, 360);
    double dh = 0;
    if (cp1 * cp2 != 0)
    {
        dh = hp2 - hp1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dL = two.L - one.L, dC = cp2 - cp1;
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2));
    const double lMean = (one.L + two.L) / 2, cpMean = (cp1 + cp2) / 2;
    double hMean = hp1 + hp2;
    if (cp1 * cp2 != 0)
    {
        if (std::abs(hp1 - hp2) <= 180)
            hMean /= 2;
        else
            hMean = hMean < 360 ? (hMean + 360) / 2 : (hMean - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(hMean - 30)) + 0.24 * std::cos(radians(2 * hMean)) +
                     0.32 * std::cos(radians(3 * hMean + 6)) - 0.20 * std::cos(radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cpMean7 = std::pow(cpMean, 7);
    const double rc = 2 * std::sqrt(cpMean7 / (cpMean7 + pow25to7));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cpMean;
    const double sh = 1 + 0.015 * cpMean * t;
    const double rt = -std::sin(radians(2 * dTheta)) * rc;
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

// Marks a keyed pixel in a frame, where the water shows.
const int kUndrawn = -1;

// A sheet as colours and frames of indices into them (a sprite has few
// colours, so differences are worked out once per pair of colours).
struct Sheet
{
    std::vector<Rgb> colours;
    int frameW = 0, frameH = 0;
    std::vector<std::vector<int>> frames; // frameW * frameH indices each
};

Rgb pixelAt(SDL_Surface* s, const int& x, const int& y)
{
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    Uint32 v = 0;
    std::memcpy(&v, p, 4);
    Rgb c{};
    SDL_GetRGB(v, s->format, &c.r, &c.g, &c.b);
    return c;
}

// The picture as 32-bit pixels, whatever SDL_image gave; empty on failure.
std::vector<Rgb> loadPixels(const std::string& rel, int* w, int* h)
{
    std::vector<Rgb> out;
    SDL_Surface* loaded = IMG_Load((kDataDir + "/" + rel).c_str());
    if (!loaded)
        return out;
    SDL_Surface* like = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0);
    SDL_Surface* s = like ? SDL_ConvertSurface(loaded, like->format, SDL_SWSURFACE) : nullptr;
    SDL_FreeSurface(like);
    SDL_FreeSurface(loaded);
    if (!s)
        return out;
    *w = s->w;
    *h = s->h;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            out.push_back(pixelAt(s, x, y));
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}

bool sameRgb(const Rgb& x, const Rgb& y) { return x.r == y.r && x.g == y.g && x.b == y.b; }

// A creature sheet cut into its frames; the colour of pixel (0, 0) is the
// transparent one, as the game keys it.
Sheet loadSheet(const std::string& rel)
{
    Sheet sheet;
    int w = 0, h = 0;
    const std::vector<Rgb> pixels = loadPixels(rel, &w, &h);
    if (pixels.empty() || w % kFrames != 0)
        return sheet;
    sheet.frameW = w / kFrames;
    sheet.frameH = h;
    const Rgb key = pixels[0];
    for (int f = 0; f < kFrames; ++f)
    {
        std::vector<int> frame;
        for (int y = 0; y < h; ++y)
            for (int x = f * sheet.frameW; x < (f + 1) * sheet.frameW; ++x)
            {
                const Rgb c = pixels[y * w + x];
                if (sameRgb(c, key))
                {
                    frame.push_back(kUndrawn);
                    continue;
                }
                auto known = std::find_if(sheet.colours.begin(), sheet.colours.end(),
                                          [&](const Rgb& k) { return sameRgb(k, c); });
                if (known == sheet.colours.end())
                    known = sheet.colours.insert(sheet.colours.end(), c);
                frame.push_back(static_cast<int>(known - sheet.colours.begin()));
            }
        sheet.frames.push_back(frame);
    }
    return sheet;
}

// A sheet of the same frame size with nothing drawn: the bare water.
Sheet emptyLike(const Sheet& like)
{
    Sheet empty;
    empty.frameW = like.frameW;
    empty.frameH = like.frameH;
    empty.frames.assign(1, std::vector<int>(like.frameW * like.frameH, kUndrawn));
    return empty;
}

// The water's mean colour (in linear light), which shows where a sprite is
// keyed: the pond's animated background, all frames. False if it does not load.
bool pondColour(std::array<double, 3>* mean)
{
    int w = 0, h = 0;
    const std::vector<Rgb> pixels = loadPixels("images/background.png", &w, &h);
    if (pixels.empty())
        return false;
    *mean = {};
    for (const Rgb& p : pixels)
    {
        const auto l = linearFromRgb(p);
        for (int i = 0; i < 3; ++i)
            (*mean)[i] += l[i] / pixels.size();
    }
    return true;
}

// Two sheets to compare as the viewer sees them: the difference between
// every colour of one (and the water, last) and every colour of the other.
struct Comparison
{
    std::vector<std::vector<double>> table;
    int waterOne, waterTwo;
    int w, h;
};

Comparison compare(const Sheet& one, const Sheet& two, const View& view, const std::array<double, 3>& pond)
{
    auto seen = [&](const Sheet& s) {
        std::vector<Lab> labs;
        for (const Rgb& c : s.colours)
            labs.push_back(seenAs(view, linearFromRgb(c)));
        labs.push_back(seenAs(view, pond));
        return labs;
    };
    const std::vector<Lab> a = seen(one), b = seen(two);
    Comparison c{std::vector<std::vector<double>>(a.size(), std::vector<double>(b.size())),
                 static_cast<int>(one.colours.size()), static_cast<int>(two.colours.size()), one.frameW,
                 one.frameH};
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            c.table[i][j] = ciede2000(a[i], b[j]);
    return c;
}

// The mean difference of two frames over the pixels either draws (the water
// showing where only one does), the second frame moved by (dx, dy).
double frameDifference(const Comparison& c, const std::vector<int>& f1, const std::vector<int>& f2, const int& dx,
                       const int& dy)
{
    double sum = 0;
    int count = 0;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
        {
            const int i1 = f1[y * c.w + x];
            const int x2 = x - dx, y2 = y - dy;
            const bool inside = x2 >= 0 && x2 < c.w && y2 >= 0 && y2 < c.h;
            const int i2 = inside ? f2[y2 * c.w + x2] : kUndrawn;
            if (i1 == kUndrawn && i2 == kUndrawn)
                continue;
            sum += c.table[i1 == kUndrawn ? c.waterOne : i1][i2 == kUndrawn ? c.waterTwo : i2];
            ++count;
        }
    return count > 0 ? sum / count : 0.0;
}

// How different two creature sheets look to the viewer: the least mean
// CIEDE2000 difference over all pairs of frames, the second frame moved by
// up to a pixel each way to line up best. So a type that looks like another
// in any frame, or merely offset by a pixel, comes out close; in grey only
// lightness and shape count, and a mark counts where its pixels differ from
// the other's.
double sheetDifference(const Sheet& one, const Sheet& two, const View& view, const std::array<double, 3>& pond)
{
    const Comparison c = compare(one, two, view, pond);
    double least = 1e9;
    for (const auto& f1 : one.frames)
        for (const auto& f2 : two.frames)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    least = std::min(least, frameDifference(c, f1, f2, dx, dy));
    return least;
}

struct Creature
{
    const char* name;
    const char* sheet;
};

const Creature kCreatures[] = {{"Strength", "images/redamoeba.png"},
                               {"Speed", "images/blueamoeba.png"},
                               {"Poison", "images/greenamoeba.png"}};

// The three creature sheets and the water, loaded as the game loads them.
class CreatureSheetFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
        for (const Creature& c : kCreatures)
        {
            sheets.push_back(loadSheet(c.sheet));
            ASSERT_EQ(kFrames, static_cast<int>(sheets.back().frames.size())) << c.sheet << " does not load";
        }
        ASSERT_TRUE(pondColour(&pond)) << "images/background.png does not load";
    }
    void TearDown() override { SDL_Quit(); }

    std::vector<Sheet> sheets;
    std::array<double, 3> pond{};
};

class CreatureSheets : public CreatureSheetFixture, public ::testing::WithParamInterface<View>
{
};

TEST_P(CreatureSheets, EveryTwoTypesAndTheWaterStayApart)
{
    const View view = GetParam();
    for (size_t i = 0; i < sheets.size(); ++i)
    {
        for (size_t j = i + 1; j < sheets.size(); ++j)
        {
            const double difference = sheetDifference(sheets[i], sheets[j], view, pond);
            EXPECT_GE(difference, kFloor) << kCreatures[i].name << " and " << kCreatures[j].name;
        }
        const double fromWater = sheetDifference(sheets[i], emptyLike(sheets[i]), view, pond);
        EXPECT_GE(fromWater, kFloor) << kCreatures[i].name << " and the water";
    }
}

INSTANTIATE_TEST_SUITE_P(Views, CreatureSheets,
                         ::testing::Values(View::Colour, View::Grey, View::Protanopia, View::Deuteranopia,
                                           View::Tritanopia),
                         [](const ::testing::TestParamInfo<View>& i) { return viewName(i.param); });

class CreatureSheetMeasure : public CreatureSheetFixture
{
};

// A sheet told apart from another by hue alone is not told apart in grey:
// the Strength sheet against itself turned to greys of the same lightness.
TEST_F(CreatureSheetMeasure, HueAloneDoesNotCountInGrey)
{
    const Sheet& red = sheets[0];
    Sheet grey = red;
    for (Rgb& c : grey.colours)
    {
        const double lightness = seenAs(View::Grey, linearFromRgb(c)).L;
        // the 8-bit grey closest to that lightness
        Uint8 best = 0;
        double bestDiff = 1e9;
        for (int v = 0; v < 256; ++v)
        {
            const Uint8 g = static_cast<Uint8>(v);
            const double d = std::abs(seenAs(View::Grey, linearFromRgb({g, g, g})).L - lightness);
            if (d < bestDiff)
            {
                bestDiff = d;
                best = g;
            }
        }
        c = {best, best, best};
    }
    EXPECT_LT(sheetDifference(red, grey, View::Grey, pond), 1.0);
    EXPECT_GE(sheetDifference(red, grey, View::Colour, pond), kFloor);
}

struct De2000Case
{
    Lab one, two;
    double expected;
};

// Pairs from the published test data of the CIEDE2000 formula (Sharma,
// Wu & Dalal 2005), chosen to pass through its hue and chroma corrections.
TEST(Ciede2000, MatchesPublishedPairs)
{
    const De2000Case cases[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, -1.3802, -84.2814}, {50.0, 0.0, -82.7485}, 1.0000},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{50.0, 2.5, 0.0}, {50.0, 0.0, -2.5}, 4.3065},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const De2000Case& c : cases)
    {
        EXPECT_NEAR(c.expected, ciede2000(c.one, c.two), 5e-5);
        EXPECT_NEAR(c.expected, ciede2000(c.two, c.one), 5e-5);
    }
}

// The player's marker is a ring of its own colours over the head: no creature
// draws one of them, so the marker always reads as the marker.
TEST_F(CreatureSheetMeasure, NoCreatureDrawsAColourOfThePlayersMarker)
{
    std::vector<Rgb> marker;
    for (int i = 1; i <= 10; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof name, "images/p1/%02d.png", i);
        SDL_Surface* s = IMG_Load((kDataDir + "/" + name).c_str());
        ASSERT_NE(nullptr, s) << name;
        const bool rgba = s->format->BytesPerPixel == 4 && s->format->Amask != 0;
        if (rgba)
        {
            SDL_LockSurface(s);
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x)
                {
                    Uint32 v = 0;
                    std::memcpy(&v, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
                    Rgb c{};
                    Uint8 alpha = 0;
                    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &alpha);
                    const bool known =
                        std::any_of(marker.begin(), marker.end(), [&](const Rgb& m) { return sameRgb(m, c); });
                    if (alpha == 255 && !known)
                        marker.push_back(c);
                }
            SDL_UnlockSurface(s);
        }
        SDL_FreeSurface(s);
        ASSERT_TRUE(rgba) << name << " has no alpha channel";
    }
    ASSERT_FALSE(marker.empty());
    for (size_t k = 0; k < sheets.size(); ++k)
        for (const Rgb& c : sheets[k].colours)
        {
            int nearest = 255;
            for (const Rgb& m : marker)
                nearest = std::min(nearest, std::max({std::abs(c.r - m.r), std::abs(c.g - m.g), std::abs(c.b - m.b)}));
            EXPECT_GT(nearest, kMarkerTolerance) << kCreatures[k].name << " draws (" << int(c.r) << "," << int(c.g)
                                                 << "," << int(c.b) << "), a colour of the marker";
        }
}
} // namespace
