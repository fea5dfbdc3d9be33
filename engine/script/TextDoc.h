#pragma once

#include <string>
#include <vector>

// A text file held in memory as a list of lines. Lines read from a file
// keep the line feed that ended them, and the document ends at the first
// empty line; saving puts one line feed between lines and none after the
// last. The script parser and the high-score table rely on exactly this.
class TextDoc
{
public:
    // 0, or 2 when the file cannot be opened as a document (missing,
    // unreadable, or not a regular file); the lines then stay as they were.
    int load(const std::string& fileName);
    // The lines become a copy of the given ones, as they are; 0.
    int load(std::vector<std::string> newLines);
    // The lines of a file's text as load(fileName) keeps them: each with
    // its line feed, up to the first empty line.
    static std::vector<std::string> linesOf(const std::string& text);
    // 0, or 3 when the file cannot be written.
    int save(const std::string& fileName) const;
    // The document as save writes it.
    std::string text() const;
    // Adds the line unchanged: no line feed is added.
    void append(const std::string& line);
    // The line at index; past either end, the message line for code 7.
    std::string getLine(const int& index) const;
    void clear();
    // Replaces the line at index; an index past either end changes nothing.
    void editLine(const int& index, const std::string& text);
    // The index of the last line containing text, or -1.
    int search(const std::string& text) const;
    // Every line as "L:" index, a space and the line as stored.
    void print() const;

    std::vector<std::string> lines;

private:
    bool isValidIndex(const int& index) const;
};
