/*
 * Keeps a text file in memory as a vector of lines. Loading from a file reads the whole text in
 * binary mode and splits it with linesOf, while the vector overload takes the lines as given.
 * text() joins the lines for save, and getLine and editLine check indices with isValidIndex.
 */
#include "engine/script/TextDoc.h"

#include "engine/core/ErrorHandler.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

int TextDoc::load(const std::string& fileName)
{
    // Only regular files: a directory reads as nothing, and a pipe or a
    // device such as /dev/zero could block or never end.
    std::error_code error;
    // The error_code overload reports a failure as false instead of throwing.
    if (!std::filesystem::is_regular_file(fileName, error))
        return TARNIK_FILE_NOT_FOUND;
    // Binary mode keeps carriage returns, so a line ending in "\r\n" is stored with "\r\n".
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        return TARNIK_FILE_NOT_FOUND;
    std::ostringstream text;
    text << file.rdbuf();
    lines = linesOf(text.str());
    return TARNIK_OK;
}

std::vector<std::string> TextDoc::linesOf(const std::string& text)
{
    std::vector<std::string> found;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
    {
        // "A\n\nB\n" gives only "A\n"; "A\nB" gives "A\n" and "B\n", the last line feed being
        // added.
        if (line.empty())
            break;
        found.push_back(line + "\n");
    }
    return found;
}

int TextDoc::load(std::vector<std::string> newLines)
{
    lines = std::move(newLines);
    return TARNIK_OK;
}

int TextDoc::save(const std::string& fileName) const
{
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    if (!file)
        return TARNIK_UNABLE_TO_SAVE;
    file << text();
    file.close();
    // Checked after close, so a failed flush of the written text also reports an error.
    return file ? TARNIK_OK : TARNIK_UNABLE_TO_SAVE;
}

std::string TextDoc::text() const
{
    std::string joined;
    for (std::size_t index = 0; index < lines.size(); ++index)
    {
        if (index > 0)
            joined += '\n';
        joined += lines[index];
    }
    return joined;
}

void TextDoc::append(const std::string& line)
{
    lines.push_back(line);
}

std::string TextDoc::getLine(const int& index) const
{
    if (!isValidIndex(index))
        return ErrorHandler("Tarnik says: ").getErrorString(TARNIK_INVALID_INDEX);
    return lines[static_cast<std::size_t>(index)];
}

void TextDoc::clear()
{
    lines.clear();
}

void TextDoc::editLine(const int& index, const std::string& text)
{
    if (isValidIndex(index))
        lines[static_cast<std::size_t>(index)] = text;
}

int TextDoc::search(const std::string& text) const
{
    // Searches from the end, so the last match wins; an empty text matches any line and returns
    // the last index.
    for (std::size_t index = lines.size(); index-- > 0;)
        if (lines[index].find(text) != std::string::npos)
            return static_cast<int>(index);
    return -1;
}

void TextDoc::print() const
{
    for (std::size_t index = 0; index < lines.size(); ++index)
        std::cout << "L:" << index << " " << lines[index] << "\n";
}

bool TextDoc::isValidIndex(const int& index) const
{
    // The negative check comes before the cast, which would turn -1 into a huge size.
    return index >= 0 && static_cast<std::size_t>(index) < lines.size();
}
