/*
 * Turns script text into queued Commands and writes keywords and commands back, with every load
 * and save going through the one TextDoc member. keyWords must be filled first by
 * readParserConfig. readCommandList then looks up each line's name among them, and a FieldReader
 * hands out the line's fields, text arguments before numeric ones. Both readers stop at the first
 * bad line and keep what they read above it. The saves rebuild the document from keyWords or from
 * the queue, replacing what it held, and write it.
 */
#include "engine/script/Parser.h"

#include "engine/core/ErrorHandler.h"
#include "engine/util/StringUtility.h"

#include <algorithm>

namespace
{
bool isComment(const std::string& line)
{
    // Only a ';' in the first column counts; a line with leading spaces is read as a statement.
    return !line.empty() && line[0] == ';';
}

std::string statementName(const std::string& line)
{
    // For example, "MOVE" from "MOVE:1,2;\n"; with no ':' it is the whole line, cut to
    // MAX_FIELD_LENGTH.
    return line.substr(0, std::min(line.find(':'), Parser::MAX_FIELD_LENGTH));
}

// The text after the first ':' up to and including the first ';' after
// it; what follows that ';' (usually the line feed) is not part of it.
std::string statementFields(const std::string& line)
{
    std::string fields = line.substr(line.find(':') + 1, Parser::MAX_FIELD_LENGTH);
    // Without a ';' the line feed stays, so "MOVE:a,b\n" yields the field "b\n".
    const std::size_t end = fields.find(';');
    if (end != std::string::npos)
        fields.erase(end + 1);
    return fields;
}

// Hands out the fields of a statement one by one: a field runs up to the
// next ',' or ';'. Past the last field it hands out empty ones.
class FieldReader
{
public:
    explicit FieldReader(std::string fields) : text(std::move(fields)), position(0) {}

    // Whether a field remains before the closing ';' or the end of text.
    bool hasMore() const { return position < text.size() && text[position] != ';'; }

    std::string next()
    {
        if (position >= text.size())
            return "";
        // In "1,2;" the reads give "1", then "2" with position left at 4, past the ';', then empty
        // fields.
        const std::size_t end = std::min(text.find_first_of(",;", position), text.size());
        std::string field = text.substr(position, end - position);
        position = end + 1;
        return field;
    }

private:
    std::string text;
    std::size_t position;
};

// A line holds at most MAX_FIELD_LENGTH fields, so larger declared counts
// could only add empty arguments; counts below -1 declare none.
int usableCount(const int& declared)
{
    if (declared < KeyWord::ALL_REMAINING)
        return 0;
    return std::min(declared, static_cast<int>(Parser::MAX_FIELD_LENGTH));
}

template <typename MakeArgument>
void readArguments(FieldReader& fields, const int& declared, std::vector<Variable>& params,
                   MakeArgument makeArgument)
{
    const int count = usableCount(declared);
    // ALL_REMAINING reads up to the closing ';', so a text count of -1 leaves only empty fields
    // for a fixed numeric count.
    if (count == KeyWord::ALL_REMAINING)
    {
        while (fields.hasMore())
            params.push_back(makeArgument(fields.next()));
        return;
    }
    // Fields missing from the line come back empty, so a fixed count always adds that many
    // arguments.
    for (int n = 0; n < count; ++n)
        params.push_back(makeArgument(fields.next()));
}

Variable textArgument(const std::string& field)
{
    Variable argument;
    argument.setString(field);
    return argument;
}

Variable numberArgument(const std::string& field)
{
    Variable argument;
    argument.setFloat(StringUtility::stringToFloat(field));
    return argument;
}

std::string argumentText(const Variable& argument)
{
    // Text wins when both are held; a Variable holding neither adds nothing, not even a comma.
    if (argument.hasString)
        return argument.stringValue + ",";
    if (argument.hasFloat)
        return StringUtility::floatToString(argument.floatValue) + ",";
    return "";
}
} // namespace

Parser::Parser() : commands(), keyWords(), document(), errorLine(0) {}

int Parser::loadParserConfig(const std::string& fileName)
{
    const int loaded = document.load(fileName);
    // A missing file returns before readParserConfig clears keyWords, so the old keywords stay.
    return loaded == TARNIK_OK ? readParserConfig() : loaded;
}

int Parser::loadParserConfig(std::vector<std::string> lines)
{
    document.load(std::move(lines));
    return readParserConfig();
}

int Parser::readParserConfig()
{
    keyWords.clear();
    for (const std::string& line : document.lines)
    {
        if (isComment(line))
            continue;
        if (line.find(':') != std::string::npos)
        {
            const std::string name = statementName(line);
            if (name.empty())
                return TARNIK_PARSE_ERROR;
            FieldReader fields(statementFields(line));
            // The first field is the text count and the second the numeric one, in the order
            // saveParserConfig writes them; later fields are ignored.
            const int textArgs = StringUtility::stringToInt(fields.next());
            const int numberArgs = StringUtility::stringToInt(fields.next());
            // Ids are positions, which lets saveCommandList index keyWords by a command's type.
            keyWords.emplace_back(static_cast<int>(keyWords.size()), name, numberArgs, textArgs);
        }
        else if (line.find(';') == std::string::npos)
            return TARNIK_PARSE_ERROR;
    }
    return TARNIK_OK;
}

int Parser::saveParserConfig(const std::string& fileName)
{
    if (keyWords.empty())
        return TARNIK_ERROR;
    document.clear();
    document.append(";   Parser configuration File.");
    document.append(";   Saved by Tarnik Parser::saveParserConfigFile(CRstring fileName)");
    for (const KeyWord& keyWord : keyWords)
        document.append(keyWord.name + ":" + StringUtility::intToString(keyWord.textArgs) + "," +
                        StringUtility::intToString(keyWord.numberArgs) + ";");
    return document.save(fileName);
}

int Parser::loadCommandList(const std::string& fileName)
{
    errorLine = 0;
    if (keyWords.empty())
        return TARNIK_PARSE_ERROR;
    const int loaded = document.load(fileName);
    return loaded == TARNIK_OK ? readCommandList() : loaded;
}

int Parser::loadCommandList(std::vector<std::string> lines)
{
    errorLine = 0;
    if (keyWords.empty())
        return TARNIK_PARSE_ERROR;
    document.load(std::move(lines));
    return readCommandList();
}

int Parser::readCommandList()
{
    for (std::size_t index = 0; index < document.lines.size(); ++index)
    {
        const std::string& line = document.lines[index];
        if (isComment(line))
            continue;
        const KeyWord* keyWord = nullptr;
        // Exactly one ':' is required, so text arguments cannot contain one; an empty line,
        // reachable only through the vector overload, fails too.
        if (!line.empty() && std::count(line.begin(), line.end(), ':') == 1)
            keyWord = findKeyWord(statementName(line));
        if (!keyWord)
        {
            // Counts every document line, comments included: a bad third line gives 3.
            errorLine = static_cast<int>(index) + 1;
            return TARNIK_PARSE_ERROR;
        }

        Command command(keyWord->id);
        FieldReader fields(statementFields(line));
        // One FieldReader serves both reads, so the numeric arguments take the fields after the
        // text ones.
        readArguments(fields, keyWord->textArgs, command.params, textArgument);
        readArguments(fields, keyWord->numberArgs, command.params, numberArgument);
        // The queue is never cleared here: commands from earlier loads stay ahead of these.
        commands.push_back(std::move(command));
    }
    return TARNIK_OK;
}

const KeyWord* Parser::findKeyWord(const std::string& name) const
{
    // With duplicate names, the first declared keyword is the one found.
    for (const KeyWord& keyWord : keyWords)
        if (keyWord.name == name)
            return &keyWord;
    return nullptr;
}

int Parser::saveCommandList(const std::string& fileName)
{
    // Every type is checked before the document is cleared, so a bad command writes nothing and
    // leaves the document as it was.
    for (const Command& command : commands)
        if (command.type < 0 || static_cast<std::size_t>(command.type) >= keyWords.size())
            return TARNIK_ERROR;
    document.clear();
    document.append(";   Parser command list File.");
    document.append(";   Saved by Tarnik Parser::saveCommandList(CRstring fileName)");
    for (const Command& command : commands)
    {
        std::string line = keyWords[static_cast<std::size_t>(command.type)].name + ":";
        for (const Variable& argument : command.params)
            line += argumentText(argument);
        // The final ',' becomes the ';': a single text argument "a" gives "MOVE:a;", and no
        // arguments give "MOVE:;".
        if (line.back() == ',')
            line.back() = ';';
        else
            line += ";";
        document.append(line);
    }
    return document.save(fileName);
}

Command Parser::getNextCommand()
{
    if (commands.empty())
        return Command();
    Command next = std::move(commands.front());
    commands.pop_front();
    return next;
}

std::string Parser::getExtension(std::string path) const
{
    // index runs from the last character down to 1, so a '.' at position 0 never counts: ".cfg"
    // has no extension, and "a.tar.gz" gives "gz".
    for (std::size_t index = path.size(); index-- > 1;)
    {
        if (path[index] != '.')
            continue;
        std::string extension = path.substr(index + 1);
        // For example, "map.textures" has eight characters after the '.' and yields empty.
        return extension.size() <= MAX_EXTENSION_LENGTH ? extension : "";
    }
    return "";
}

std::string Parser::getParentDirectory(std::string path) const
{
    const std::size_t separator = path.find_last_of("/\\");
    if (separator == std::string::npos)
        return "";
    // For example, "data/maps/one.txt" gives "data/maps/".
    return path.substr(0, std::min(separator + 1, MAX_DIRECTORY_LENGTH));
}
