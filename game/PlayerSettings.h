#pragma once

#include "engine/util/SettingsFile.h"

#include <string>
#include <vector>

// What the player chose on the Options page, kept from one game to the
// next in settings.ini in the player's config folder: the volumes of the
// music and of the sounds, 0 (silent) to 10 (the mixer's loudest),
// whether the screen fills the desktop, and whether it is scaled by whole
// factors or fills what it can. The file stays the player's: a rewrite
// changes the values of its settings and nothing else.
class PlayerSettings
{
public:
    static constexpr int SILENT = 0;
    static constexpr int LOUDEST = 10;

    // Takes the settings a file gives. A setting whose value is missing or
    // not good keeps the value it had; its name is in the list returned,
    // in the order of the settings. Unknown names are passed over.
    std::vector<std::string> take(const SettingsFile::Values& values);
    // The settings as the file keeps them.
    SettingsFile::Values values() const;

    // Reads the file when there is one. A file that cannot be read, or a
    // setting without a good value, is said in one line on standard error,
    // and those settings keep their values. TARNIK_OK or an error code.
    int load(const std::string& path);
    // Writes the settings into the file as it is now, keeping the player's
    // comments, the names the game does not know and their order; whole or
    // not at all, making the player's folder when it is missing. A failure
    // is said in one line on standard error.
    int save(const std::string& path);
    // The screen was switched, by F11 or on the Options page: the setting
    // follows it and the file is written at once.
    int keepFullscreen(const bool& full, const std::string& path);
    // Gives the volumes to the mixer (now, or when it opens).
    void applyVolumes() const;

    // The mixer's volume for a level of 0 to 10.
    static int mixerVolume(const int& level);
    // settings.ini and controls.ctl in the player's config folder; "" when
    // no folder is known.
    static std::string settingsPath();
    static std::string controlMapPath();

    int music = LOUDEST;
    int sounds = LOUDEST;
    bool fullscreen = false;
    bool wholePixels = true;

private:
    // The file's text as last read or written, kept for a file that cannot
    // be read again when it is written.
    std::string text;
};
