/*
 * Starts the font library only when it is not running (0 or -1), and stops it only when it is.
 */
#include "engine/graphics/TextClass.h"

#include <SDL/SDL_ttf.h>

namespace TextClass
{
int init()
{
    if (TTF_WasInit())
        return 0;
    return TTF_Init() == 0 ? 0 : -1;
}

void deInit()
{
    if (TTF_WasInit())
        TTF_Quit();
}
} // namespace TextClass
