#pragma once

// How the play state was entered, from hand-over value 1: a normal game
// (any number but 1), the demo (1), or neither (no number at all).
enum PLAY_MODES
{
    PLAY_NORMAL,
    PLAY_DEMO,
    PLAY_UNSET
};
