#pragma once

// The ids of Quintavel's screens, as states write them into nextState.
enum QUINTAVEL_STATES
{
    STATE_TITLE = 2,
    STATE_MAIN = 4,
    STATE_CREDITS = 5,
    STATE_GAMEOVER = 6,
    // A replay watched (or checked) in the play state: the replay of the
    // command line, or the one hand-over value 0 names (0 the last game,
    // 1 to 10 a place of the high-score table).
    STATE_REPLAY = 7
};
