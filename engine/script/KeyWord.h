#pragma once

#include <string>

// A keyword of the script language, as a parser configuration declares it:
// its commands take textArgs text arguments, then numberArgs numeric ones.
class KeyWord
{
public:
    // A count of -1 takes every remaining field of the line.
    static constexpr int ALL_REMAINING = -1;

    KeyWord();
    KeyWord(const int& id, const std::string& name, const int& numberArgs, const int& textArgs);

    int id; // -1 when unset
    std::string name;
    int numberArgs;
    int textArgs;
};
