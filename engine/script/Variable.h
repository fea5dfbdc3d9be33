#pragma once

#include <string>

// A small typed value: up to an int, a float, a double and a text at once,
// each with its presence flag. States hand these to each other, and parsed
// script commands carry their arguments in them.
class Variable
{
public:
    Variable();

    // Copies every part that v holds; parts v lacks stay as they are.
    void setValue(Variable v);

    // Equal when some kind held by both has equal values.
    bool operator==(const Variable& v) const;
    bool operator!=(const Variable& v) const { return !(*this == v); }

    void setInt(const int& value)
    {
        intValue = value;
        hasInt = true;
    }
    void setFloat(const float& value)
    {
        floatValue = value;
        hasFloat = true;
    }
    void setDouble(const double& value)
    {
        doubleValue = value;
        hasDouble = true;
    }
    void setString(const std::string& value)
    {
        stringValue = value;
        hasString = true;
    }

    int intValue;
    float floatValue;
    double doubleValue;
    std::string stringValue;
    bool hasInt;
    bool hasFloat;
    bool hasDouble;
    bool hasString;
};
