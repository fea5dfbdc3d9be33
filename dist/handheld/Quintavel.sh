#!/bin/bash
# Starts Quintavel from the port system's ports folder on an arm64
# handheld: full screen, played with the pad, the player's files kept in
# the port's own conf/ folder so that an update of the port keeps them.
# Arguments go to the game as they are (e.g. --verify FILE).

XDG_DATA_HOME=${XDG_DATA_HOME:-$HOME/.local/share}

# The port system's control folder, where the firmware keeps it.
if [ -d "/opt/system/Tools/PortMaster/" ]; then
  controlfolder="/opt/system/Tools/PortMaster"
elif [ -d "/opt/tools/PortMaster/" ]; then
  controlfolder="/opt/tools/PortMaster"
elif [ -d "$XDG_DATA_HOME/PortMaster/" ]; then
  controlfolder="$XDG_DATA_HOME/PortMaster"
else
  controlfolder="/roms/ports/PortMaster"
fi

# ESUDO, directory, GPTOKEYB and the device's facts (DEVICE_ARCH,
# CFW_NAME), with the port system's functions.
source "$controlfolder/control.txt"
[ -f "$controlfolder/mod_${CFW_NAME}.txt" ] && source "$controlfolder/mod_${CFW_NAME}.txt"
# Fills sdl_controllerconfig; on some firmwares it also sets
# LD_LIBRARY_PATH, so the port's own libraries are added after it.
get_controls

GAMEDIR="/$directory/ports/quintavel"
cd "$GAMEDIR" || exit 1
> "$GAMEDIR/log.txt" && exec > >(tee "$GAMEDIR/log.txt") 2>&1

# The game keeps the player's files by the XDG rules: the high-score
# table and the replays under data/, settings and controls under config/.
export XDG_DATA_HOME="$GAMEDIR/conf/data"
export XDG_CONFIG_HOME="$GAMEDIR/conf/config"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"

export LD_LIBRARY_PATH="$GAMEDIR/libs.${DEVICE_ARCH:-aarch64}${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
export SDL_GAMECONTROLLERCONFIG="$sdl_controllerconfig"

# The game reads the pad itself; the pad-to-key helper runs only for the
# port system's exit hotkey (SELECT and START together).
[ -e /dev/uinput ] && $ESUDO chmod 666 /dev/uinput
$GPTOKEYB "quintavel" &
pm_platform_helper "$GAMEDIR/quintavel"
./quintavel -F "$@"
status=$?
pm_finish
exit $status
