/*
 * Keeps the player's options in a small text file of name and value lines. load reads the file
 * through PlayerFiles, parses it with SettingsFile, and lets take copy each good value into the
 * fields while naming the bad ones. save reads the file again, has SettingsFile rewrite only the
 * values, and writes the result. The last text read or written stays in text, so a rewrite has
 * something to start from when the file cannot be read again. applyVolumes turns the 0 to 10
 * levels into the mixer's range.
 */
#include "game/PlayerSettings.h"

#include "engine/audio/SoundClass.h"
#include "engine/core/ErrorHandler.h"
#include "engine/core/Folders.h"
#include "engine/core/PlayerFiles.h"

#include <filesystem>

namespace
{
const char* const MUSIC = "music";
const char* const SOUNDS = "sounds";
const char* const FULLSCREEN = "fullscreen";
const char* const SCALING = "scaling";
const char* const WHOLE = "whole";
const char* const FILL = "fill";
// The mixer's full volume, which mixerVolume gives for level LOUDEST.
const int MIXER_LOUDEST = 128;
// What the messages call the file.
const char* const WHAT = "settings";
// A settings file is a few lines; anything this long is something else.
const std::size_t LONGEST_FILE = 64 * 1024;

// A whole number written as digits alone, within the range.
bool readLevel(const std::string& text, const int& lowest, const int& highest, int& level)
{
    // At most two digits, so stoi can neither overflow nor throw here; signs, spaces and an empty
    // value are refused before it is called.
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int value = std::stoi(text);
    if (value < lowest || value > highest)
        return false;
    level = value;
    return true;
}

// What a good value of the setting looks like, for the player.
std::string goodValues(const std::string& name)
{
    if (name == SCALING)
        return std::string(WHOLE) + " or " + FILL;
    return name == FULLSCREEN ? "0 or 1" : "0 to 10";
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        // No separator before the first name, " and " before the last, ", " between the others:
        // music and scaling give "music (0 to 10) and scaling (whole or fill)".
        text += i == 0 ? "" : i + 1 == names.size() ? " and " : ", ";
        text += names[i] + " (" + goodValues(names[i]) + ")";
    }
    return text;
}

std::string inConfigFolder(const std::string& name)
{
    const std::string folder = Folders::playerConfigFolder();
    // With no known folder the path is "", which load answers with TARNIK_FILE_NOT_FOUND.
    return folder.empty() ? std::string() : (std::filesystem::path(folder) / name).string();
}
} // namespace

std::vector<std::string> PlayerSettings::take(const SettingsFile::Values& values)
{
    std::vector<std::string> bad;
    const auto takeLevel = [&](const char* name, const int& lowest, const int& highest, int& level) {
        const std::string* value = SettingsFile::find(values, name);
        if (!value || !readLevel(*value, lowest, highest, level))
            bad.push_back(name);
    };
    takeLevel(MUSIC, SILENT, LOUDEST, music);
    takeLevel(SOUNDS, SILENT, LOUDEST, sounds);
    // The flag goes through an int that holds its current value, so a bad value leaves fullscreen
    // as it was.
    int full = fullscreen ? 1 : 0;
    takeLevel(FULLSCREEN, 0, 1, full);
    fullscreen = full == 1;
    // Files from before the setting existed have no line for it: they keep
    // the default and say nothing.
    if (const std::string* scaling = SettingsFile::find(values, SCALING))
    {
        if (*scaling == WHOLE || *scaling == FILL)
            wholePixels = *scaling == WHOLE;
        else
            bad.push_back(SCALING);
    }
    return bad;
}

SettingsFile::Values PlayerSettings::values() const
{
    return {{MUSIC, std::to_string(music)},
            {SOUNDS, std::to_string(sounds)},
            {FULLSCREEN, fullscreen ? "1" : "0"},
            {SCALING, wholePixels ? WHOLE : FILL}};
}

int PlayerSettings::load(const std::string& path)
{
    if (path.empty())
        return TARNIK_FILE_NOT_FOUND;
    std::string read;
    const int result = PlayerFiles::load(WHAT, path, LONGEST_FILE, read, "the defaults are used");
    if (result != TARNIK_OK)
        return result;
    // Kept before parsing, so that save has the player's text even when the values in it are bad.
    text = read;
    const std::vector<std::string> bad = take(SettingsFile::parse(text));
    if (!bad.empty())
        PlayerFiles::tell(WHAT, path,
                          "has no good value for " + listed(bad) + "; " +
                              (bad.size() == 1 ? "its default is" : "their defaults are") + " used");
    // The good settings were taken all the same; the error code only reports that some were not.
    return bad.empty() ? TARNIK_OK : TARNIK_PARSE_ERROR;
}

// What the player wrote since the game read the file is kept too.
int PlayerSettings::save(const std::string& path)
{
    std::string current;
    std::string why;
    // The file is read again so that lines the player edited while the game ran survive. A missing
    // file starts from empty text, and any other failure falls back on the text last held.
    const int read = path.empty() ? TARNIK_FILE_NOT_FOUND : PlayerFiles::read(path, LONGEST_FILE, current, why);
    if (read == TARNIK_OK)
        text = current;
    else if (read == TARNIK_FILE_NOT_FOUND)
        text.clear();
    const std::string rewritten = SettingsFile::rewrite(text, values());
    const int result = PlayerFiles::save(WHAT, path, rewritten, "they last until the game ends");
    // Only a written file becomes the text held, so a failed save leaves text as it was.
    if (result == TARNIK_OK)
        text = rewritten;
    return result;
}

int PlayerSettings::keepFullscreen(const bool& full, const std::string& path)
{
    fullscreen = full;
    return save(path);
}

void PlayerSettings::applyVolumes() const
{
    SoundClass::setMusicVolume(mixerVolume(music));
    SoundClass::setVolume(mixerVolume(sounds));
}

int PlayerSettings::mixerVolume(const int& level)
{
    // Rounds to the nearest value: level 5 gives (640 + 5) / 10 = 64, level 1 gives 133 / 10 = 13,
    // and level 10 gives 128.
    return (level * MIXER_LOUDEST + LOUDEST / 2) / LOUDEST;
}

std::string PlayerSettings::settingsPath()
{
    return inConfigFolder("settings.ini");
}

std::string PlayerSettings::controlMapPath()
{
    return inConfigFolder("controls.ctl");
}
