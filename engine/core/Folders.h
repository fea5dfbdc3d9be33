#pragma once

#include <string>
#include <vector>

// Where the program finds its files. The game's data is read relative to
// the working folder, so the program looks for its data folder once at
// the start and works there. The player's own files live in folders named
// after the application (its name in lower case) under the XDG Base
// Directory rules, wherever the program was started from.
namespace Folders
{
// How a data folder is recognised and where it is looked for.
struct DataSearch
{
    // Subfolders any one of which marks a folder as holding the data.
    std::vector<std::string> markers;
    // The way from the folder of the program's file to the data folder of
    // its installation ("../share/quintavel"), so that an installation
    // that was moved still finds its data; empty to skip that place.
    std::string fromExecutable;
    // The data folder chosen when the program was built (an absolute
    // path; anything else is skipped).
    std::string configured;
};

// The places the data is looked for, in order, each once: the working
// folder, the installation's data folder beside the program's file, the
// configured folder.
std::vector<std::string> dataFolderCandidates(const DataSearch& search, const std::string& working,
                                              const std::string& executable);
// The first candidate that holds a marker; "" when none does.
std::string findDataFolder(const DataSearch& search, const std::string& working, const std::string& executable);

// The same for this process: its working folder and its program's file.
std::vector<std::string> dataFolderCandidates(const DataSearch& search);
std::string findDataFolder(const DataSearch& search);
// Finds the data folder of this process and makes it the working folder:
// TARNIK_OK, or TARNIK_FILE_NOT_FOUND with the working folder unchanged.
int enterDataFolder(const DataSearch& search);
// The folder enterDataFolder entered; "" until it found one.
const std::string& dataFolder();

// A path typed on the command line, made fit for use after the program has
// changed folder: a relative path to something in the working folder
// becomes absolute. Any other path is returned as typed, so a relative
// one then names a file of the data folder (such as an installed control
// map).
std::string typedPath(const std::string& path);

// The player's data folder, for the high scores and what the game keeps
// about past games: $XDG_DATA_HOME/<name>, or $HOME/.local/share/<name>.
// A relative or empty variable counts as unset; "" when no absolute
// folder is known.
std::string playerDataFolder();
// The player's config folder, for settings and a control map of their own:
// $XDG_CONFIG_HOME/<name>, or $HOME/.config/<name>, by the same rules.
std::string playerConfigFolder();
} // namespace Folders
