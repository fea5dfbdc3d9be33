#pragma once

struct SDL_Rect;
struct SDL_Surface;

// Drawing one surface onto another. Between two surfaces of the same 16- or
// 32-bit format, drawn without blending, the pixels are copied here, row by
// row and several at a time, skipping the colour key: SDL's own keyed blit
// tests and copies one pixel at a time, and sdl12-compat does not offer its
// run-length encoded one. Every other pair goes to SDL_BlitSurface. Both
// ways draw the same pixels and clip alike.
namespace Blitter
{
// Draws the area of the source (the whole source when area is null) with
// its top-left corner at (x, y) of the target, clipped to the source and to
// the target's clip rectangle, as SDL_BlitSurface does.
void blit(SDL_Surface* source, const SDL_Rect* area, SDL_Surface* target, const int& x, const int& y);

// Whether blit copies the pixels itself for this pair.
bool copiesDirectly(const SDL_Surface* source, const SDL_Surface* target);
} // namespace Blitter
