/*
 * Makes commands with no arguments yet, either NONE or a keyword's id.
 */
#include "engine/script/Command.h"

Command::Command() : type(NONE), params() {}

Command::Command(const int& keyWordId) : type(keyWordId), params() {}
