/*
 * Checks that ErrorHandler::getErrorString turns a code into one line: the prefix, that code's
 * message, then a space and SDL's current error text for codes that report an SDL failure, then a
 * newline. SDL's error text is global state shared by every test here, so each test sets or clears
 * it before asking for a line. Codes outside the table must still give a line that names the code.
 */
#include "engine/core/ErrorHandler.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
const std::string PREFIX = "Tarnik says: ";

// Every code's line while SDL holds an error text: the codes where SDL said
// why it failed carry that text after one space; the others never do.
TEST(ErrorHandler, EveryCodeHasItsMessageAndOnlySDLFailuresCarrySDLsText)
{
    // One row of the table; carriesSDLError marks the codes whose line gets SDL's text appended.
    struct Case
    {
        int code;
        const char* message;
        bool carriesSDLError;
    };
    const Case cases[] = {
        {-1, "An error occurred.", false},
        {0, "No errors detected.", false},
        {1, "Parser Error. Check script.", false},
        {2, "File not found.", false},
        {3, "Unable to save file.", false},
        {4, "Texture conversion error.", false},
        {5, "No command line args provided.", false},
        {6, "Invalid command line.", false},
        {7, "Array out of bounds. Invalid index.", false},
        {8, "MenuItem type is invalid.", false},
        {9, "The State was undefined. check stateManagement().", false},
        {10, "The function is a stub and incomplete.", false},
        {11, "Unable to open file.", true},
        {12, "Unable to open file.", false},
        {13, "SDL failed to initialise.", true},
        {14, "SDL video initialisation failed.", true},
        {15, "SDL video query failed.", true},
        {16, "SDL_SetVideoMode failed.", true},
        {17, "SDL_SetColorKey failed.", true},
        {18, "SDL_SetColorKey failed - Image has full alpha channel.", false},
        {19, "eglGetDisplay failed. Unable to access local windowing system.", false},
        {20, "eglInitialize failed.", false},
        {21, "eglCreateContext failed.", false},
        {22, "FATlib Initialisation Error.", false},
        {23, "FATlib Get root filesystem failed.", false},
        {24, "FATlib Change Directory to root failed.", false},
        {25, "Shutting Down.", false},
        {26, "Goodbye! ^_^", false},
    };
    const ErrorHandler handler(PREFIX);
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.code);
        // Set again on every pass so that each code is checked against the same SDL text, whatever
        // an earlier call did to SDL's error state.
        SDL_SetError("Couldn't set 320x240x16 video mode");
        const std::string sdlText = SDL_GetError();
        // An empty text would make the expected line below end in a lone space, which the next
        // test shows never happens.
        ASSERT_FALSE(sdlText.empty());

        // For code 13 this is PREFIX + "SDL failed to initialise." + " " + sdlText + "\n"; for
        // code 12 it is just PREFIX + "Unable to open file." + "\n".
        const std::string expected =
            PREFIX + test.message + (test.carriesSDLError ? " " + sdlText : std::string()) + "\n";
        EXPECT_EQ(handler.getErrorString(test.code), expected);
    }
}

TEST(ErrorHandler, EmptySDLErrorAddsNotEvenTheSpace)
{
    // With SDL's error cleared, every expected line ends right after the message.
    SDL_ClearError();
    const ErrorHandler handler(PREFIX);

    EXPECT_EQ(handler.getErrorString(TARNIK_OK), "Tarnik says: No errors detected.\n");
    EXPECT_EQ(handler.getErrorString(TARNIK_UNABLE_TO_OPEN_IMAGE), "Tarnik says: Unable to open file.\n");
}

TEST(ErrorHandler, FailedVideoModeCarriesSDLsOwnText)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    // Cleared after SDL_Init so the text read below comes from the failed SetVideoMode call alone.
    SDL_ClearError();
    // There is no 13-bit pixel format, so SDL refuses the mode and says why.
    const SDL_Surface* screen = SDL_SetVideoMode(320, 240, 13, 0);
    const std::string sdlText = SDL_GetError();
    // Built before SDL_Quit, while SDL's error is still the one SetVideoMode left.
    const std::string line = ErrorHandler(PREFIX).getErrorString(TARNIK_SDL_SETVIDEOMODE_FAILED);
    SDL_Quit();

    // Asserted only after SDL_Quit, because a failing ASSERT returns from the test and would
    // otherwise skip the shutdown.
    ASSERT_EQ(screen, nullptr);
    ASSERT_FALSE(sdlText.empty());
    EXPECT_EQ(line, "Tarnik says: SDL_SetVideoMode failed. " + sdlText + "\n");
}

TEST(ErrorHandler, CodesOutsideTheTableGiveAClearLine)
{
    const ErrorHandler handler(PREFIX);
    // -2 and 27 lie just outside the table's ends, -1 and 26; the int extremes check that the
    // number, sign included, is printed as std::to_string prints it.
    for (const int code : {-2, 27, 1000, INT_MIN, INT_MAX})
    {
        SCOPED_TRACE(code);
        EXPECT_EQ(handler.getErrorString(code), PREFIX + "Unknown error code " + std::to_string(code) + ".\n");
    }
}
} // namespace
