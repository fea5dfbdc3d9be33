/*
 * Maps each engine error code to a message line by offsetting into a table that begins at
 * TARNIK_ERROR. For codes produced by failing SDL calls, it also appends SDL's own last error
 * text. The static_assert ties the table's length to the enum's range, so adding a code without a
 * message stops the build.
 */
#include "engine/core/ErrorHandler.h"

#include <SDL/SDL.h>

namespace
{
// Entry c + 1 holds the message of code c.
const char* const MESSAGES[] = {
    "An error occurred.",
    "No errors detected.",
    "Parser Error. Check script.",
    "File not found.",
    "Unable to save file.",
    "Texture conversion error.",
    "No command line args provided.",
    "Invalid command line.",
    "Array out of bounds. Invalid index.",
    "MenuItem type is invalid.",
    "The State was undefined. check stateManagement().",
    "The function is a stub and incomplete.",
    "Unable to open file.",
    "Unable to open file.",
    "SDL failed to initialise.",
    "SDL video initialisation failed.",
    "SDL video query failed.",
    "SDL_SetVideoMode failed.",
    "SDL_SetColorKey failed.",
    "SDL_SetColorKey failed - Image has full alpha channel.",
    "eglGetDisplay failed. Unable to access local windowing system.",
    "eglInitialize failed.",
    "eglCreateContext failed.",
    "FATlib Initialisation Error.",
    "FATlib Get root filesystem failed.",
    "FATlib Change Directory to root failed.",
    "Shutting Down.",
    "Goodbye! ^_^",
};
const int FIRST_CODE = TARNIK_ERROR;
const int LAST_CODE = TARNIK_GOODBYE;
static_assert(sizeof(MESSAGES) / sizeof(MESSAGES[0]) == LAST_CODE - FIRST_CODE + 1,
              "one message per error code");

// True for the codes whose failing call leaves its reason in SDL_GetError.
bool carriesSDLError(const int& code)
{
    switch (code)
    {
    case TARNIK_UNABLE_TO_OPEN_IMAGE:
    case TARNIK_SDL_INIT_FAILED:
    case TARNIK_SDL_VIDEO_INIT_FAILED:
    case TARNIK_SDL_VIDEO_QUERY_FAILED:
    case TARNIK_SDL_SETVIDEOMODE_FAILED:
    case TARNIK_SDL_SETCOLORKEY_FAILED:
        return true;
    default:
        return false;
    }
}
} // namespace

ErrorHandler::ErrorHandler() : prefix("Tarnik says: ") {}

ErrorHandler::ErrorHandler(const std::string& prefix) : prefix(prefix) {}

std::string ErrorHandler::getErrorString(const int& code) const
{
    // A number outside the enum's range gets a line naming it, instead of reading past the table.
    if (code < FIRST_CODE || code > LAST_CODE)
        return prefix + "Unknown error code " + std::to_string(code) + ".\n";

    // Since the table starts at code -1, TARNIK_PARSE_ERROR (1) reads entry 1 - (-1) = 2, "Parser
    // Error. Check script."
    std::string line = prefix + MESSAGES[code - FIRST_CODE];
    if (carriesSDLError(code))
    {
        const char* sdlError = SDL_GetError();
        // An empty SDL text adds nothing, so no stray trailing space is left.
        if (sdlError && sdlError[0] != '\0')
            line += std::string(" ") + sdlError;
    }
    return line + "\n";
}
