#pragma once

// The player's score and the multiplier every point is worth.
class Score
{
public:
    Score();

    // Adds the points times the multiplier; negative points take away.
    void changeScore(const int& points);
    void increaseMultiplier();
    void setMultiplier(const int& m);
    int getScore() const { return score; }
    int getMultiplier() const { return multiplier; }

private:
    int score;
    int multiplier;
};
