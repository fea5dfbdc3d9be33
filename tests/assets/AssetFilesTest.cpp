// Loads every data file of the game the way the game does (SDL_image, SDL_ttf,
// SDL_mixer with the dummy drivers) and checks names, formats and layouts.
// The data folder comes from the compile definition QUINTAVEL_DATA_DIR.
#include "game/StateCredits.h"

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef QUINTAVEL_DATA_DIR
#error "QUINTAVEL_DATA_DIR must name the data folder"
#endif

namespace {

const std::string kDataDir = QUINTAVEL_DATA_DIR;

// Each relative path is joined to the data folder with a slash, e.g. "images/tarnik.png" becomes
// the folder plus "/images/tarnik.png".
std::string dataPath(const std::string& rel) { return kDataDir + "/" + rel; }

// A file that cannot be opened yields no bytes, so the signature checks then fail instead of
// throwing.
std::vector<unsigned char> readBytes(const std::string& rel) {
    std::ifstream in(dataPath(rel), std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
}

bool fileExists(const std::string& rel) {
    // The error_code overload reports a missing path, or one that is a folder, as false rather
    // than throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(dataPath(rel), ec);
}

std::string extensionOf(const std::string& rel) {
    // The extension keeps its dot and starts at the last dot: "sounds/blurp.wav" gives ".wav"; a
    // name without a dot gives an empty string, which matches no format below.
    const auto dot = rel.rfind('.');
    return dot == std::string::npos ? std::string() : rel.substr(dot);
}

bool bytesAt(const std::vector<unsigned char>& b, size_t at, const char* magic, size_t n) {
    // The size test comes first so memcmp never reads past the data: the .mod test at offset 1080
    // needs at least 1084 bytes.
    return b.size() >= at + n && std::memcmp(b.data() + at, magic, n) == 0;
}

// True when the file's first bytes are the format its extension names.
bool magicMatchesExtension(const std::string& rel, std::string* why) {
    const std::vector<unsigned char> b = readBytes(rel);
    const std::string ext = extensionOf(rel);
    // An extension not listed here leaves ok false, so such a file always fails; why is written
    // only on failure.
    bool ok = false;
    if (ext == ".png") ok = bytesAt(b, 0, "\x89PNG\r\n\x1a\n", 8);
    else if (ext == ".gif") ok = bytesAt(b, 0, "GIF87a", 6) || bytesAt(b, 0, "GIF89a", 6);
    else if (ext == ".jpg") ok = bytesAt(b, 0, "\xff\xd8\xff", 3);
    else if (ext == ".wav") ok = bytesAt(b, 0, "RIFF", 4) && bytesAt(b, 8, "WAVE", 4);
    else if (ext == ".ogg") ok = bytesAt(b, 0, "OggS", 4);
    else if (ext == ".mod") ok = bytesAt(b, 1080, "M.K.", 4);
    else if (ext == ".ttf") ok = bytesAt(b, 0, "\x00\x01\x00\x00", 4);
    if (!ok && why) *why = "magic bytes of " + rel + " are not " + ext;
    return ok;
}

// Reads one pixel as RGB whatever the surface's depth.
void pixelRGB(SDL_Surface* s, int x, int y, Uint8* r, Uint8* g, Uint8* b) {
    // The caller must pass a pixel inside the surface; the lock is held only while the raw bytes
    // are read.
    SDL_LockSurface(s);
    const int bpp = s->format->BytesPerPixel;
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * bpp;
    Uint32 v = 0;
    switch (bpp) {
        case 1: v = *p; break;
        case 2: v = *reinterpret_cast<const Uint16*>(p); break;
        // Three-byte pixels have no integer type, so the value is put together in the machine's
        // byte order; one-byte values are palette indices, which SDL_GetRGB looks up.
        case 3: v = SDL_BYTEORDER == SDL_BIG_ENDIAN ? (p[0] << 16 | p[1] << 8 | p[2])
                                                    : (p[0] | p[1] << 8 | p[2] << 16); break;
        default: v = *reinterpret_cast<const Uint32*>(p); break;
    }
    SDL_UnlockSurface(s);
    SDL_GetRGB(v, s->format, r, g, b);
}

// Starts SDL, SDL_ttf and the mixer exactly as the engine does, and stops them.
class SdlEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        // A failing ASSERT here ends the test before its body runs; TearDown still runs.
        ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO)) << SDL_GetError();
        ASSERT_EQ(0, TTF_Init()) << TTF_GetError();
        // 22050 Hz, signed 16-bit little-endian samples, two channels, 256-sample chunks.
        ASSERT_EQ(0, Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 256)) << Mix_GetError();
        // Set only once the mixer has opened, so TearDown closes audio only when it is open.
        audioOpen = true;
    }
    void TearDown() override {
        if (audioOpen) Mix_CloseAudio();
        // SetUp may have stopped before TTF_Init, hence the check; SDL_Quit runs in every case.
        if (TTF_WasInit()) TTF_Quit();
        SDL_Quit();
    }
    bool audioOpen = false;
};

// ------------------------------------------------------------------ pictures

enum class Key { Magenta, None, Alpha, Any };

// A picture is a grid of xTiles by yTiles frames, and a frame's size is the picture's size divided
// by the grid. key says what pixel (0,0) and the alpha channel must show: Magenta needs that pixel
// magenta and no alpha, None needs no alpha, Alpha needs an alpha channel and Any checks nothing.
struct ImageCase {
    std::string path;   // relative to the data folder
    int xTiles, yTiles;
    int frameW, frameH; // exact frame size, 0 = only "fits the limits below"
    int maxFrameW, maxFrameH;
    Key key;
    int drawX;          // where the game draws it (x), -1 when not fixed
};

std::vector<ImageCase> imageCases() {
    std::vector<ImageCase> c;
    for (const char* n : {"redamoeba", "greenamoeba", "blueamoeba"})
        c.push_back({std::string("images/") + n + ".png", 14, 1, 16, 16, 16, 16, Key::Magenta, -1});
    for (int i = 1; i <= 10; ++i) {
        char name[32];
        // %02d pads the number: "images/p1/01.png" up to "images/p1/10.png".
        std::snprintf(name, sizeof name, "images/p1/%02d.png", i);
        c.push_back({name, 1, 1, 24, 24, 24, 24, Key::Any, -1});
    }
    // 8 by 2 frames of 160 x 120: the picture must be 1280 x 240.
    c.push_back({"images/background.png", 8, 2, 160, 120, 160, 120, Key::None, -1});
    c.push_back({"images/plague.gif", 4, 1, 0, 0, 50, 60, Key::Magenta, 270});
    c.push_back({"images/mutation.gif", 7, 1, 0, 0, 30, 60, Key::Magenta, 290});
    for (int i = 0; i <= 5; ++i)
        c.push_back({"images/titlefinalblur" + std::to_string(i) + ".png", 1, 1, 320, 240, 320, 240,
                     Key::None, 0});
    // The side panels must be exactly 240 high and at most 98 wide.
    c.push_back({"images/overlayL.png", 1, 1, 0, 240, 98, 240, Key::Magenta, -1});
    c.push_back({"images/overlayR.png", 1, 1, 0, 240, 98, 240, Key::Magenta, -1});
    c.push_back({"images/tarnik.png", 1, 1, 0, 0, 320, 40, Key::Magenta, -1});
    for (const char* n : {"DeselectedButton", "StrengthButton", "SpeedButton", "PoisonButton"})
        c.push_back({std::string("images/") + n + ".gif", 9, 2, 0, 0, 230, 40, Key::Magenta, 90});
    return c;
}

std::string caseName(const std::string& path) {
    // Test names may hold only letters, digits and underscores: "images/p1/01.png" becomes
    // "images_p1_01_png".
    std::string s;
    for (char ch : path) s += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return s;
}

void checkImage(const ImageCase& c) {
    // A failed ASSERT here returns from checkImage only, so a caller looping over pictures goes on
    // to the next one.
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(fileExists(c.path)) << "missing " << c.path;
    std::string why;
    EXPECT_TRUE(magicMatchesExtension(c.path, &why)) << why;
    SDL_Surface* s = IMG_Load(dataPath(c.path).c_str());
    ASSERT_NE(nullptr, s) << IMG_GetError();
    // EXPECT rather than ASSERT: a width that does not divide still gets its truncated frame size
    // checked below.
    EXPECT_EQ(0, s->w % c.xTiles) << "width " << s->w << " does not divide into " << c.xTiles;
    EXPECT_EQ(0, s->h % c.yTiles) << "height " << s->h << " does not divide into " << c.yTiles;
    // Integer division: a 225-wide picture in 14 columns gives 16-wide frames, which is why
    // divisibility is checked on its own.
    const int fw = s->w / c.xTiles, fh = s->h / c.yTiles;
    if (c.frameW) {
        EXPECT_EQ(c.frameW, fw);
    }
    if (c.frameH) {
        EXPECT_EQ(c.frameH, fh);
    }
    EXPECT_LE(fw, c.maxFrameW);
    EXPECT_LE(fh, c.maxFrameH);
    // E.g. plague.gif drawn at x 270 leaves room for frames up to 50 wide.
    if (c.drawX >= 0) {
        EXPECT_LE(c.drawX + fw, 320) << "drawn at x " << c.drawX << " it leaves the screen";
    }
    // Counted as alpha only when the surface both blends with alpha and has an alpha mask.
    const bool alpha = (s->flags & SDL_SRCALPHA) != 0 && s->format->Amask != 0;
    Uint8 r, g, b;
    pixelRGB(s, 0, 0, &r, &g, &b);
    switch (c.key) {
        case Key::Magenta:
            EXPECT_FALSE(alpha) << "keyed pictures have no alpha channel";
            EXPECT_TRUE(r == 255 && g == 0 && b == 255)
                << "pixel (0,0) is (" << int(r) << "," << int(g) << "," << int(b) << "), not magenta";
            break;
        case Key::None:
            EXPECT_FALSE(alpha);
            break;
        case Key::Alpha:
            EXPECT_TRUE(alpha);
            break;
        case Key::Any:
            break;
    }
    SDL_FreeSurface(s);
}

class ImageFiles : public SdlEnvironment, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(ImageFiles, LoadsWithItsLayout) { checkImage(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Pictures, ImageFiles, ::testing::ValuesIn(imageCases()),
                         [](const ::testing::TestParamInfo<ImageCase>& i) {
                             return caseName(i.param.path);
                         });

// ------------------------------------------------------------------ credits

class CreditsData : public SdlEnvironment {};

// Every picture the credits name is there and loads with its frames.
TEST_F(CreditsData, EveryPictureTheCreditsNameLoadsWithItsFrames) {
    // Each picture's frame count from StateCredits sets the grid; the 100 x 100 limit is tighter
    // than what x 160 leaves on the screen.
    for (const StateCredits::Picture& picture : StateCredits::PICTURES) {
        SCOPED_TRACE(picture.file);
        // drawn at (160, 45) over the static of the right half: about 100 x 100 at most
        checkImage({picture.file, static_cast<int>(picture.frames), 1, 0, 0, 100, 100, Key::Any, 160});
    }
}

TEST_F(CreditsData, LinesFitTheScreenAt19Points) {
    TTF_Font* font = TTF_OpenFont(dataPath("font/quintavel.ttf").c_str(), 19);
    ASSERT_NE(nullptr, font) << TTF_GetError();
    for (const char* line : StateCredits::SCRIPT) {
        if (*line == '\0') continue;
        int w = 0, h = 0;
        ASSERT_EQ(0, TTF_SizeText(font, line, &w, &h));
        EXPECT_LT(10 + w, 310) << line;
    }
    TTF_CloseFont(font);
}

// ------------------------------------------------------------------ fonts

struct FontCase {
    std::string path;
    int points;
};

class FontFiles : public SdlEnvironment, public ::testing::WithParamInterface<FontCase> {};

TEST_P(FontFiles, RendersEveryPrintableCharacterInSolidMode) {
    const FontCase& c = GetParam();
    ASSERT_TRUE(fileExists(c.path));
    std::string why;
    EXPECT_TRUE(magicMatchesExtension(c.path, &why)) << why;
    TTF_Font* font = TTF_OpenFont(dataPath(c.path).c_str(), c.points);
    ASSERT_NE(nullptr, font) << TTF_GetError();
    const SDL_Color white = {255, 255, 255, 0};
    // 33 to 126 are the printable ASCII characters after the space; each must render to a surface
    // that is not empty.
    for (int ch = 33; ch <= 126; ++ch) {
        const char s[2] = {static_cast<char>(ch), 0};
        SCOPED_TRACE(std::string("character '") + s + "'");
        SDL_Surface* g = TTF_RenderText_Solid(font, s, white);
        ASSERT_NE(nullptr, g) << TTF_GetError();
        EXPECT_GT(g->w, 0);
        EXPECT_GT(g->h, 0);
        SDL_FreeSurface(g);
    }
    // The engine takes the width of "-" as the width of a space.
    int dash = 0, space = 0, h = 0;
    ASSERT_EQ(0, TTF_SizeText(font, "-", &dash, &h));
    ASSERT_EQ(0, TTF_SizeText(font, " ", &space, &h));
    EXPECT_GT(dash, 0);
    EXPECT_EQ(space, dash);
    TTF_CloseFont(font);
}

// Lines one line skip apart must not touch: SDL_ttf draws a line as
// TTF_FontHeight rows with the baseline under row TTF_FontAscent - 1, and
// every glyph has to lie inside those rows (or it is cut off), with the
// line skip larger than the height.
TEST_P(FontFiles, LineSkipClearsEveryGlyph) {
    const FontCase& c = GetParam();
    TTF_Font* font = TTF_OpenFont(dataPath(c.path).c_str(), c.points);
    ASSERT_NE(nullptr, font) << TTF_GetError();
    const int ascent = TTF_FontAscent(font);
    const int height = TTF_FontHeight(font);
    EXPECT_GT(TTF_FontLineSkip(font), height);
    for (int ch = 33; ch <= 126; ++ch) {
        SCOPED_TRACE(std::string("character '") + static_cast<char>(ch) + "'");
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        ASSERT_EQ(0, TTF_GlyphMetrics(font, static_cast<Uint16>(ch), &minx, &maxx, &miny, &maxy, &advance));
        // E.g. with ascent 15 and height 19, a glyph with maxy 12 and miny -3 lies in rows 3 to
        // 17, inside rows 0 to 18.
        EXPECT_GE(ascent - maxy, 0) << "top row";
        EXPECT_LT(ascent - miny - 1, height) << "bottom row";
    }
    TTF_CloseFont(font);
}

// The sizes the game prints at: 12 the score line, 16 menus and the
// high-score table, 32 the name entry, 19 the credits.
INSTANTIATE_TEST_SUITE_P(Fonts, FontFiles,
                         ::testing::Values(FontCase{"font/origami.ttf", 12},
                                           FontCase{"font/origami.ttf", 16},
                                           FontCase{"font/origami.ttf", 32},
                                           FontCase{"font/quintavel.ttf", 19}),
                         [](const ::testing::TestParamInfo<FontCase>& i) {
                             // The size suffix keeps the origami cases apart:
                             // "font_origami_ttf_12", "_16" and "_32".
                             return caseName(i.param.path) + "_" + std::to_string(i.param.points);
                         });

class MenuLayout : public SdlEnvironment {};

// The creature page prints "- Strength -" at 16 points over each button and
// stacks four buttons from y 79 by max(button height, text height).
TEST_F(MenuLayout, ButtonsHoldTheirTextAndStayOnScreen) {
    TTF_Font* font = TTF_OpenFont(dataPath("font/origami.ttf").c_str(), 16);
    ASSERT_NE(nullptr, font);
    int tw = 0, th = 0;
    ASSERT_EQ(0, TTF_SizeText(font, "- Strength -", &tw, &th));
    for (const char* n : {"DeselectedButton", "StrengthButton", "SpeedButton", "PoisonButton"}) {
        SCOPED_TRACE(n);
        SDL_Surface* s = IMG_Load(dataPath(std::string("images/") + n + ".gif").c_str());
        ASSERT_NE(nullptr, s);
        // A button's frame is a ninth of the width and half the height; buttons 40 high stack to
        // 79 + 160 = 239, inside 240 rows.
        const int bw = s->w / 9, bh = s->h / 2;
        EXPECT_GE(bw, tw);
        EXPECT_GE(bh, th);
        EXPECT_LE(79 + 4 * std::max(bh, th), 240);
        SDL_FreeSurface(s);
    }
    TTF_CloseFont(font);
}

// ------------------------------------------------------------------ sounds and music

class SoundFiles : public SdlEnvironment, public ::testing::WithParamInterface<std::string> {};

TEST_P(SoundFiles, LoadsAsAMixerChunk) {
    const std::string& rel = GetParam();
    ASSERT_TRUE(fileExists(rel)) << rel;
    std::string why;
    EXPECT_TRUE(magicMatchesExtension(rel, &why)) << why;
    // With its second argument 1 the mixer frees the file stream itself; alen > 0 means the chunk
    // holds sound data.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(dataPath(rel).c_str(), "rb"), 1);
    ASSERT_NE(nullptr, chunk) << Mix_GetError();
    EXPECT_GT(chunk->alen, 0u);
    Mix_FreeChunk(chunk);
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundFiles,
                         ::testing::Values("sounds/blurp.wav", "sounds/bloop.wav",
                                           "sounds/plague.wav"),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                             return caseName(i.param);
                         });

class MusicFiles : public SdlEnvironment, public ::testing::WithParamInterface<std::string> {};

TEST_P(MusicFiles, LoadsAndPlaysAsMixerMusic) {
    const std::string& rel = GetParam();
    ASSERT_TRUE(fileExists(rel)) << rel;
    std::string why;
    EXPECT_TRUE(magicMatchesExtension(rel, &why)) << why;
    if (extensionOf(rel) == ".mod") {
        const auto b = readBytes(rel);
        // The size check makes sure index 950 exists before it is read.
        ASSERT_GT(b.size(), 1084u);
        EXPECT_GT(b[950], 0) << "song length";
    }
    Mix_Music* m = Mix_LoadMUS(dataPath(rel).c_str());
    ASSERT_NE(nullptr, m) << Mix_GetError();
    // -1 loops the music; after 50 ms it must still be playing under the dummy driver.
    EXPECT_EQ(0, Mix_PlayMusic(m, -1)) << Mix_GetError();
    SDL_Delay(50);
    EXPECT_EQ(1, Mix_PlayingMusic());
    Mix_HaltMusic();
    Mix_FreeMusic(m);
}

INSTANTIATE_TEST_SUITE_P(Music, MusicFiles,
                         ::testing::Values("music/water.ogg", "music/forbidden_water.mod",
                                           "music/credits.mod"),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                             return caseName(i.param);
                         });

// ------------------------------------------------------------------ the whole folder

TEST(AssetFolder, IsWellUnderFiveMegabytes) {
    std::uintmax_t total = 0;
    // rfind with start 0 tests for a prefix, so any file whose name starts with "scores.scr" is
    // left out of the total.
    for (const auto& e : std::filesystem::recursive_directory_iterator(kDataDir))
        if (e.is_regular_file() && e.path().filename().string().rfind("scores.scr", 0) != 0)
            total += e.file_size();
    // The limit is 5 x 1024 x 1024 = 5,242,880 bytes.
    EXPECT_LT(total, 5u * 1024 * 1024);
}

}  // namespace
