#pragma once

#include <string>
#include <vector>

// Conversions between text and numbers, case helpers, splitting and
// joining. Conversions from text read one leading value and give 0 when
// there is none.
namespace StringUtility
{
std::string intToString(const int& value);
std::string shortToString(const short& value);
std::string longToString(const long& value);
std::string floatToString(const float& value);
std::string doubleToString(const double& value);
// A 16.16 fixed-point raw value as a decimal number.
std::string fixedToString(const int& raw);
// "0" in front of values below 10 (negative ones included).
std::string leadingZero(const int& value);
std::string boolToString(const bool& value, const bool& asWord);

int stringToInt(const std::string& text);
int stringToInt(const char* text);
short stringToShort(const std::string& text);
short stringToShort(const char* text);
long stringToLong(const std::string& text);
long stringToLong(const char* text);
float stringToFloat(const std::string& text);
float stringToFloat(const char* text);
double stringToDouble(const std::string& text);
double stringToDouble(const char* text);
int stringToFixed(const std::string& text);
int stringToFixed(const char* text);
bool stringToBool(const std::string& text, const bool& asWord);
bool stringToBool(const char* text, const bool& asWord);

bool isLetter(const char& c);
char charToDigit(const char& c);
char digitToChar(const unsigned& n);
char toUpper(const char& c);
char toLower(const char& c);
std::string upper(std::string text);
std::string lower(std::string text);
void reverse(char* text);

// Every maximal run of non-delimiters, in order.
void tokenise(const std::string& text, std::vector<std::string>& tokens, const std::string& delimiters);
// As above, but the maxTokens-th token is the whole rest of the text.
void tokenise(const std::string& text, std::vector<std::string>& tokens, const std::string& delimiters,
              const unsigned& maxTokens);
// Every part followed by the separator, the last one included.
std::string join(const std::vector<std::string>& parts, const std::string& separator);
std::string replaceAll(std::string text, const std::string& from, const std::string& to);
std::string stripLineEndings(std::string text);
std::string crlfLineEnding(std::string text);
std::string lfLineEnding(std::string text);
std::string crLineEnding(std::string text);
} // namespace StringUtility
