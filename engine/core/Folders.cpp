/*
 * Finds the game's data folder as the first candidate holding a marker subfolder, and can make it
 * the working folder for dataFolder to report. It also names the player's folders by joining the
 * lower-cased application name to an XDG variable or to a folder under HOME. Filesystem queries
 * pass an error_code, so failures give "" or TARNIK_FILE_NOT_FOUND rather than exceptions.
 */
#include "engine/core/Folders.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/Tarnik.h"
#include "engine/util/StringUtility.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Folders
{
namespace
{
// Set only by a successful enterDataFolder; a later failure leaves it as it was.
std::string enteredDataFolder;

bool holdsMarker(const std::string& folder, const std::vector<std::string>& markers)
{
    std::error_code error;
    // A marker that cannot be checked counts as absent, and the search stops at the first marker
    // found.
    return std::any_of(markers.begin(), markers.end(),
                       [&](const std::string& marker) { return fs::is_directory(fs::path(folder) / marker, error); });
}

void addOnce(std::vector<std::string>& folders, const fs::path& folder)
{
    fs::path normalPath = folder.lexically_normal();
    // "/opt/game/." is normalised to "/opt/game/".
    if (!normalPath.has_filename() && normalPath.has_relative_path())
        normalPath = normalPath.parent_path();
    // Paths compare as strings after lexical normalising, so two spellings that reach one folder
    // through links still both count.
    const std::string normal = normalPath.string();
    if (std::find(folders.begin(), folders.end(), normal) == folders.end())
        folders.push_back(normal);
}

std::string workingFolder()
{
    std::error_code error;
    const fs::path folder = fs::current_path(error);
    // Empty when the working folder cannot be read; dataFolderCandidates then skips it.
    return error ? std::string() : folder.string();
}

// The link names the program's file even when it was started through
// another link or by a relative name.
std::string executableFile()
{
    std::error_code error;
    const fs::path file = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : file.string();
}

// Relative values are to be ignored: the program changes folder, so they
// would name a different place over time.
const char* absoluteVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : nullptr;
}

std::string playerFolder(const char* variable, const char* underHome)
{
    const std::string name = StringUtility::lower(Tarnik::getApplicationName());
    if (name.empty())
        return std::string();
    // The XDG variable wins over HOME: with XDG_DATA_HOME=/data and the name "Game", the folder is
    // /data/game.
    if (const char* base = absoluteVariable(variable))
        return (fs::path(base) / name).lexically_normal().string();
    if (const char* home = absoluteVariable("HOME"))
        return (fs::path(home) / underHome / name).lexically_normal().string();
    return std::string();
}
} // namespace

std::vector<std::string> dataFolderCandidates(const DataSearch& search, const std::string& working,
                                              const std::string& executable)
{
    std::vector<std::string> folders;
    if (!working.empty())
        addOnce(folders, working);
    // A failed link read gives "", which is not absolute and is skipped. With /usr/bin/game and
    // "../share/game", the candidate normalises to /usr/share/game.
    if (fs::path(executable).is_absolute() && !search.fromExecutable.empty())
        addOnce(folders, fs::path(executable).parent_path() / search.fromExecutable);
    if (fs::path(search.configured).is_absolute())
        addOnce(folders, search.configured);
    return folders;
}

std::string findDataFolder(const DataSearch& search, const std::string& working, const std::string& executable)
{
    // Candidates are tried in order, so a working folder holding a marker wins over the installed
    // data.
    for (const std::string& folder : dataFolderCandidates(search, working, executable))
        if (holdsMarker(folder, search.markers))
            return folder;
    return std::string();
}

std::vector<std::string> dataFolderCandidates(const DataSearch& search)
{
    return dataFolderCandidates(search, workingFolder(), executableFile());
}

std::string findDataFolder(const DataSearch& search)
{
    return findDataFolder(search, workingFolder(), executableFile());
}

int enterDataFolder(const DataSearch& search)
{
    const std::string found = findDataFolder(search);
    if (found.empty())
        return TARNIK_FILE_NOT_FOUND;
    std::error_code error;
    fs::current_path(found, error);
    // A found folder that cannot be entered gives the same code as finding none.
    if (error)
        return TARNIK_FILE_NOT_FOUND;
    enteredDataFolder = found;
    return TARNIK_OK;
}

const std::string& dataFolder()
{
    return enteredDataFolder;
}

std::string typedPath(const std::string& path)
{
    std::error_code error;
    // Existence is checked against the current folder, so a relative path is only made absolute if
    // this runs before enterDataFolder changes folder.
    if (path.empty() || fs::path(path).is_absolute() || !fs::exists(path, error))
        return path;
    const fs::path absolute = fs::absolute(path, error);
    // If the absolute path cannot be formed, the typed path is kept.
    return error ? path : absolute.string();
}

std::string playerDataFolder()
{
    return playerFolder("XDG_DATA_HOME", ".local/share");
}

std::string playerConfigFolder()
{
    return playerFolder("XDG_CONFIG_HOME", ".config");
}

} // namespace Folders
