#pragma once

// The ids of Quintavel's screens, as states write them into nextState.
enum QUINTAVEL_STATES
{
    STATE_TITLE = 2,
    STATE_MAIN = 4,
    STATE_CREDITS = 5,
    STATE_GAMEOVER = 6
};
