#include "game/PlayerSettings.h"

#include "engine/audio/SoundClass.h"
#include "engine/core/ErrorHandler.h"
#include "engine/core/Folders.h"
#include "engine/core/Tarnik.h"

#include <filesystem>
#include <iostream>

namespace
{
const char* const MUSIC = "music";
const char* const SOUNDS = "sounds";
const char* const FULLSCREEN = "fullscreen";
const char* const SCALING = "scaling";
const char* const WHOLE = "whole";
const char* const FILL = "fill";
const int MIXER_LOUDEST = 128;

// A whole number written as digits alone, within the range.
bool readLevel(const std::string& text, const int& lowest, const int& highest, int& level)
{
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
        text += i == 0 ? "" : i + 1 == names.size() ? " and " : ", ";
        text += names[i] + " (" + goodValues(names[i]) + ")";
    }
    return text;
}

std::ostream& say()
{
    return std::cerr << Tarnik::getApplicationName() << ": ";
}

std::string inConfigFolder(const std::string& name)
{
    const std::string folder = Folders::playerConfigFolder();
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
    SettingsFile::Values read;
    std::string why;
    const int result = SettingsFile::read(path, read, why);
    if (result == TARNIK_ERROR)
        say() << "settings " << path << " cannot be read (" << why << "); the defaults are used.\n";
    if (result != TARNIK_OK)
        return result;
    const std::vector<std::string> bad = take(read);
    if (!bad.empty())
        say() << "settings " << path << ": no good value for " << listed(bad) << "; "
              << (bad.size() == 1 ? "its default is" : "their defaults are") << " used.\n";
    return bad.empty() ? TARNIK_OK : TARNIK_PARSE_ERROR;
}

int PlayerSettings::save(const std::string& path) const
{
    if (path.empty())
    {
        say() << "the settings cannot be kept: there is no folder for them (HOME is not set); "
              << "they last until the game ends.\n";
        return TARNIK_UNABLE_TO_SAVE;
    }
    std::string why = "its folder cannot be made";
    int result = Folders::createPlayerFolder(std::filesystem::path(path).parent_path().string());
    if (result == TARNIK_OK)
        result = SettingsFile::write(path, values(), why);
    if (result != TARNIK_OK)
        say() << "settings " << path << " cannot be written (" << why << "); they last until the game ends.\n";
    return result;
}

void PlayerSettings::applyVolumes() const
{
    SoundClass::setMusicVolume(mixerVolume(music));
    SoundClass::setVolume(mixerVolume(sounds));
}

int PlayerSettings::mixerVolume(const int& level)
{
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
