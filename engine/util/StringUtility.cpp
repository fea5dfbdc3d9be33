/*
 * Converts numbers, booleans and fixed-point raw values to and from text through string streams,
 * and offers character, case, tokenising and line-ending helpers. The fixed-point forms go through
 * float with 16 fraction bits. The char* overloads treat null as empty and then call the string
 * forms.
 */
#include "engine/util/StringUtility.h"

#include <cctype>
#include <cstring>
#include <sstream>

namespace StringUtility
{
namespace
{
template <typename T>
std::string toText(const T& value)
{
    std::ostringstream out;
    out << value;
    std::istringstream in(out.str());
    std::string token;
    in >> token;
    return token;
}

template <typename T>
T fromText(const std::string& text)
{
    T value = 0;
    std::istringstream in(text);
    in >> value;
    return value;
}

template <typename T>
T fromText(const char* text)
{
    return fromText<T>(std::string(text ? text : ""));
}
} // namespace

std::string intToString(const int& value) { return toText(value); }
std::string shortToString(const short& value) { return toText(value); }
std::string longToString(const long& value) { return toText(value); }
std::string floatToString(const float& value) { return toText(static_cast<double>(value)); }
std::string doubleToString(const double& value) { return toText(value); }

std::string fixedToString(const int& raw)
{
    // E.g. raw 98304 is 1.5 and gives "1.5".
    return floatToString(static_cast<float>(raw) / 65536.0f);
}

std::string leadingZero(const int& value)
{
    // Pads single digits, e.g. 7 gives "07", while 12 stays "12".
    return value < 10 ? "0" + intToString(value) : intToString(value);
}

std::string boolToString(const bool& value, const bool& asWord)
{
    if (asWord)
        return value ? "true" : "false";
    return value ? "1" : "0";
}

int stringToInt(const std::string& text) { return fromText<int>(text); }
int stringToInt(const char* text) { return fromText<int>(text); }
short stringToShort(const std::string& text) { return fromText<short>(text); }
short stringToShort(const char* text) { return fromText<short>(text); }
long stringToLong(const std::string& text) { return fromText<long>(text); }
long stringToLong(const char* text) { return fromText<long>(text); }
float stringToFloat(const std::string& text) { return fromText<float>(text); }
float stringToFloat(const char* text) { return fromText<float>(text); }
double stringToDouble(const std::string& text) { return fromText<double>(text); }
double stringToDouble(const char* text) { return fromText<double>(text); }

int stringToFixed(const std::string& text)
{
    // Scales by 2^16 and truncates toward zero, e.g. "1.5" gives 98304.
    return static_cast<int>(stringToFloat(text) * 65536.0f);
}

int stringToFixed(const char* text)
{
    return stringToFixed(std::string(text ? text : ""));
}

bool stringToBool(const std::string& text, const bool& asWord)
{
    // Only the exact text counts as true: "True", " 1" or "yes" give false.
    return text == (asWord ? "true" : "1");
}

bool stringToBool(const char* text, const bool& asWord)
{
    return stringToBool(std::string(text ? text : ""), asWord);
}

bool isLetter(const char& c)
{
    // ASCII letters only; accented or other bytes give false.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char charToDigit(const char& c)
{
    // '7' gives 7; any other character is returned unchanged.
    return (c >= '0' && c <= '9') ? static_cast<char>(c - '0') : c;
}

char digitToChar(const unsigned& n)
{
    return n <= 9 ? static_cast<char>('0' + n) : static_cast<char>(n);
}

char toUpper(const char& c)
{
    // The char is cast to unsigned char first, because passing a negative char to toupper is
    // undefined.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

char toLower(const char& c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string upper(std::string text)
{
    for (std::size_t i = text.size(); i-- > 0;)
        text[i] = toUpper(text[i]);
    return text;
}

std::string lower(std::string text)
{
    for (std::size_t i = text.size(); i-- > 0;)
        text[i] = toLower(text[i]);
    return text;
}

void reverse(char* text)
{
    if (!text)
        return;
    const std::size_t length = std::strlen(text);
    // Swaps mirrored pairs up to the middle; an odd length leaves the middle character in place.
    for (std::size_t i = 0; i < length / 2; ++i)
        std::swap(text[i], text[length - 1 - i]);
}

void tokenise(const std::string& text, std::vector<std::string>& tokens, const std::string& delimiters)
{
    tokens.clear();
    // A run of delimiters counts as one, and leading or trailing delimiters are skipped, so
    // "a,,b," with "," gives {"a", "b"}.
    std::size_t start = text.find_first_not_of(delimiters);
    while (start != std::string::npos)
    {
        const std::size_t end = text.find_first_of(delimiters, start);
        tokens.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = text.find_first_not_of(delimiters, end);
    }
}

void tokenise(const std::string& text, std::vector<std::string>& tokens, const std::string& delimiters,
              const unsigned& maxTokens)
{
    tokens.clear();
    std::size_t start = text.find_first_not_of(delimiters);
    while (start != std::string::npos)
    {
        // When one slot is left, the last token takes the rest of the text, delimiters included;
        // e.g. "a b c d" with " " and maxTokens 2 gives {"a", "b c d"}. A maxTokens of 0 means no
        // limit.
        if (maxTokens > 0 && tokens.size() + 1 >= maxTokens)
        {
            tokens.push_back(text.substr(start));
            return;
        }
        const std::size_t end = text.find_first_of(delimiters, start);
        tokens.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = text.find_first_not_of(delimiters, end);
    }
}

std::string join(const std::vector<std::string>& parts, const std::string& separator)
{
    std::string joined;
    for (const std::string& part : parts)
        joined += part + separator;
    return joined;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return text;
    std::size_t found = text.find(from);
    while (found != std::string::npos)
    {
        text.replace(found, from.size(), to);
        // Resumes one past the inserted text, so of two adjacent matches
        // the second survives when the replacement is empty.
        found = text.find(from, found + to.size() + 1);
    }
    return text;
}

std::string stripLineEndings(std::string text)
{
    // Removes every '\r' and '\n' anywhere in the text, not only at its end; e.g. "a\r\nb\n"
    // becomes "ab".
    return replaceAll(replaceAll(text, "\r", ""), "\n", "");
}

// The text is first flattened to one line, so "a\nb" gives "ab\r\n".
std::string crlfLineEnding(std::string text) { return stripLineEndings(text) + "\r\n"; }
std::string lfLineEnding(std::string text) { return stripLineEndings(text) + "\n"; }
std::string crLineEnding(std::string text) { return stripLineEndings(text) + "\r"; }
} // namespace StringUtility
