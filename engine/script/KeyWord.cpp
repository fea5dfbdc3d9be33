/*
 * Makes keywords: an unset one with id -1 and no arguments, or a fully declared one.
 */
#include "engine/script/KeyWord.h"

KeyWord::KeyWord() : id(-1), name(), numberArgs(0), textArgs(0) {}

KeyWord::KeyWord(const int& keyWordId, const std::string& keyWordName, const int& numbers, const int& texts)
    : id(keyWordId), name(keyWordName), numberArgs(numbers), textArgs(texts)
{
}
