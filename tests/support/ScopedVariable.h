#pragma once

#include <cstdlib>
#include <string>

// Sets (or, with a null value, unsets) an environment variable for one test
// and restores what it was.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const char* value) : name(name)
    {
        const char* old = std::getenv(name);
        hadValue = old != nullptr;
        if (hadValue)
            oldValue = old;
        set(value);
    }
    ~ScopedVariable()
    {
        set(hadValue ? oldValue.c_str() : nullptr);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void set(const char* value)
    {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    const char* name;
    bool hadValue = false;
    std::string oldValue;
};
