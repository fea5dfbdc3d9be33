#include <gtest/gtest.h>

#include <cstdlib>

// In a sanitizer build: leaks inside the SDL libraries rather than in our
// code. Matching them needs whole stacks, since those libraries keep no
// frame pointers. sdl12-compat keeps a shadow surface of each video mode
// whose depth is not the display's and never frees it.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:SDL_SetVideoMode\n";
}

// Every test runs headless: SDL gets its dummy video and audio drivers
// unless the caller chose others.
int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
