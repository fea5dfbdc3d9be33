#pragma once

#include "engine/script/Variable.h"

#include <vector>

// One parsed script statement: the keyword's id and its arguments, text
// arguments (hasString) first, then numeric ones (hasFloat).
class Command
{
public:
    // type -1 marks "no command": what an empty queue hands out.
    static constexpr int NONE = -1;

    Command();
    explicit Command(const int& keyWordId);

    int type;
    std::vector<Variable> params;
};
