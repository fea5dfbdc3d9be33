#pragma once

#include "engine/script/Command.h"
#include "engine/script/KeyWord.h"
#include "engine/script/TextDoc.h"

#include <deque>
#include <string>
#include <vector>

// Reads and writes the engine's line-oriented script language. A parser
// configuration declares keywords (NAME:T,N; for T text and N numeric
// arguments); a command list is a sequence of KEYWORD:ARG,ARG,...; lines,
// each queued as a Command for the caller to take with getNextCommand().
// Lines starting with ';' are comments. There is no quoting: spaces belong
// to fields. A name, the text after the colon and so every field are cut
// to their first MAX_FIELD_LENGTH characters.
class Parser
{
public:
    static constexpr std::size_t MAX_FIELD_LENGTH = 1003;
    static constexpr std::size_t MAX_EXTENSION_LENGTH = 7;
    static constexpr std::size_t MAX_DIRECTORY_LENGTH = 1023;

    Parser();

    // Replace the keywords: 0, 2 when the file is missing (the old keywords
    // stay), 1 on a bad line (the keywords read before it stay).
    int loadParserConfig(const std::string& fileName);
    int loadParserConfig(std::vector<std::string> lines);
    // -1 when there are no keywords, else 0 or 3.
    int saveParserConfig(const std::string& fileName);
    // Append commands to the queue: 0, 2 when the file is missing, 1 on a
    // bad line or when no keywords are loaded. Commands read before a bad
    // line stay queued.
    int loadCommandList(const std::string& fileName);
    int loadCommandList(std::vector<std::string> lines);
    // Writes the queue, which stays as it is: 0, 3, or -1 when a queued
    // command names no keyword.
    int saveCommandList(const std::string& fileName);
    // The oldest command, removed from the queue; type -1 when it is empty.
    Command getNextCommand();

    // The text after the last '.' past the first character; empty when
    // there is none or when it is longer than MAX_EXTENSION_LENGTH.
    std::string getExtension(std::string path) const;
    // The path up to and including its last '/' or '\', cut to
    // MAX_DIRECTORY_LENGTH characters; empty without a separator.
    std::string getParentDirectory(std::string path) const;

    std::deque<Command> commands;
    std::vector<KeyWord> keyWords; // ids equal positions
    TextDoc document;              // the working document of every load and save
    // The line, counted from 1, at which the last load of a command list
    // stopped on a bad line; 0 when it read every line.
    int errorLine;

private:
    int readParserConfig();
    int readCommandList();
    const KeyWord* findKeyWord(const std::string& name) const;
};
