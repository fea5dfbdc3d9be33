#pragma once

// Process-wide start and stop of the font library.
namespace TextClass
{
// 0, or -1 when the font library cannot start.
int init();
void deInit();
} // namespace TextClass
