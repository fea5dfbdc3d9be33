#pragma once

struct SDL_Surface;

// A copy of a whole surface, kept to draw the last picture again. It keeps
// the size of the first surface it copied. Movable, not copyable: its
// owner keeps one.
class BackBuffer
{
public:
    BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;
    BackBuffer(BackBuffer&& other) noexcept;
    BackBuffer& operator=(BackBuffer&& other) noexcept;
    ~BackBuffer();

    // Copies the source; a larger source than the first is cut to fit.
    void update(SDL_Surface* source);
    void render(SDL_Surface* target);

    SDL_Surface* buffer; // owned; made on the first update
    SDL_Surface* screen; // the display at construction; not owned
};
