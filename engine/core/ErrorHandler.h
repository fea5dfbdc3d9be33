#pragma once

#include <string>

// The engine's error codes; the numbers are what operations return.
enum TARNIK_ERRORS
{
    TARNIK_ERROR = -1,
    TARNIK_OK = 0,
    TARNIK_PARSE_ERROR,
    TARNIK_FILE_NOT_FOUND,
    TARNIK_UNABLE_TO_SAVE,
    TARNIK_TEXTURE_CONVERSION_ERROR,
    TARNIK_NO_COMMANDLINE,
    TARNIK_INVALID_COMMANDLINE,
    TARNIK_INVALID_INDEX,
    TARNIK_INVALID_MENUITEM_TYPE,
    TARNIK_UNDEFINED_STATE,
    TARNIK_FUNCTION_IS_STUB,
    TARNIK_UNABLE_TO_OPEN_IMAGE,
    TARNIK_UNABLE_TO_OPEN_FONT,
    TARNIK_SDL_INIT_FAILED,
    TARNIK_SDL_VIDEO_INIT_FAILED,
    TARNIK_SDL_VIDEO_QUERY_FAILED,
    TARNIK_SDL_SETVIDEOMODE_FAILED,
    TARNIK_SDL_SETCOLORKEY_FAILED,
    TARNIK_SDL_SETCOLORKEY_FULL_ALPHA,
    TARNIK_EGL_GETDISPLAY_FAILED,
    TARNIK_EGL_INITIALIZE_FAILED,
    TARNIK_EGL_CREATECONTEXT_FAILED,
    TARNIK_FATLIB_INIT_FAILED,
    TARNIK_FATLIB_GET_ROOT_FAILED,
    TARNIK_FATLIB_CHDIR_ROOT_FAILED,
    TARNIK_SHUTDOWN,
    TARNIK_GOODBYE
};

// Turns an error code into one printable message line.
class ErrorHandler
{
public:
    ErrorHandler();
    explicit ErrorHandler(const std::string& prefix);

    // Prefix, message and a newline; the SDL error text follows the
    // message for the codes where SDL said why it failed.
    std::string getErrorString(const int& code) const;

    std::string prefix;
};
