#!/usr/bin/env bash
# Builds the port of Quintavel for arm64 handhelds (the port system of
# ROCKNIX, muOS, Knulli, AmberELEC, dArkOS) into OUT/quintavel.zip, OUT
# being build-handheld/ unless given:
#
#   scripts/package-handheld.sh [OUT]
#
# The zip holds the launcher Quintavel.sh, port.json, README.md,
# gameinfo.xml, screenshot.png and the folder quintavel/: the arm64
# program, its data, the control maps, licenses/, and in libs.aarch64/ the
# libraries a firmware does not have. Those come from Debian's arm64
# packages, except three built here from Debian's source packages: a lean
# SDL_mixer (modules through libmodplug, Ogg Vorbis, WAV; Debian's pulls in
# FluidSynth and some thirty libraries), libmodplug (linked into it), and a
# libtiff without codecs (SDL_image needs one; Debian's pulls in a C++
# library). The C++ runtime is linked into the program and SDL_mixer.
# Never carried: glibc, SDL 2, ALSA, and what SDL 2 brings of the
# firmware's display, sound and input.
#
# The same sources and Debian packages give the same zip: files are dated
# at the last commit, in name order. Downloads and builds are kept in
# OUT/cache and OUT/work; the packages are fetched again when Debian has a
# newer version.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build-handheld}")
cache=$out/cache
work=$out/work
sysroot=$work/sysroot
made=$work/made
port=$work/port
game=$port/quintavel
triplet=aarch64-linux-gnu
jobs=$(nproc)
epoch=$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 315532800)

# Debian's arm64 packages whose libraries go into the port as they are.
binary_packages=(
  libsdl1.2-compat libsdl-image1.2 libsdl-ttf2.0-0 libsdl-gfx1.2-5
  libpng16-16 libjpeg62-turbo libwebp7 zlib1g libfreetype6 libbrotli1
  libvorbisfile3 libvorbis0a libogg0
)
# Headers for the libraries built here.
header_packages=(libsdl1.2-compat-dev libvorbis-dev libogg-dev)
# Debian's source packages built here.
source_packages=(sdl-mixer1.2 libmodplug tiff)
# The libraries of the port, by the names programs ask for.
port_libraries=(
  libSDL-1.2.so.0 libSDL_image-1.2.so.0 libSDL_ttf-2.0.so.0 libSDL_gfx.so.15 libSDL_mixer-1.2.so.0
  libpng16.so.16 libjpeg.so.62 libtiff.so.6 libwebp.so.7 libz.so.1 libfreetype.so.6
  libbrotlidec.so.1 libbrotlicommon.so.1 libvorbisfile.so.3 libvorbis.so.0 libogg.so.0
)

install_tools() {
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo dpkg --add-architecture arm64
  fi
  # The game's own cross build needs the arm64 development packages, as
  # scripts/test-arm64.sh installs them.
  "$root/scripts/install-packages.sh" \
    cmake make pkg-config crossbuild-essential-arm64 dpkg-dev python3 \
    libsdl1.2-compat-dev:arm64 libsdl-image1.2-dev:arm64 libsdl-ttf2.0-dev:arm64 \
    libsdl-mixer1.2:arm64 libsdl-mixer1.2-dev libsdl-gfx1.2-dev:arm64
}

# Each arm64 package's candidate version, asked of apt once.
declare -A candidate
find_candidates() {
  local name version
  while read -r name version; do
    candidate[$name]=$version
  done < <(apt-cache policy "${@/%/:arm64}" |
             awk '/^[^ ].*:$/ {name = $1; sub(/:arm64:$/, "", name)} /Candidate:/ {print name, $2}')
}

# apt-get download of a package's candidate version, unless the cache has it.
download_binary() {
  local package=$1 version file
  version=${candidate[$package]:-}
  [ -n "$version" ] && [ "$version" != "(none)" ] || { echo "no arm64 package $package" >&2; exit 1; }
  file="${package}_${version/:/%3a}_arm64.deb"
  if [ ! -f "$cache/debs/$file" ]; then
    rm -f "$cache/debs/${package}_"*_arm64.deb
    (cd "$cache/debs" && apt-get download -q -o APT::Sandbox::User=root "$package:arm64=$version")
  fi
  echo "$package $version (arm64)" >>"$work/packages.txt"
  rm -rf "$work/pkg/$package"
  dpkg-deb -x "$cache/debs/$file" "$work/pkg/$package"
  cp -a "$work/pkg/$package/." "$sysroot/"
}

# Debian's source packages come through an apt configuration of their own,
# made from the machine's Debian archives, so the machine's stays as it is.
source_apt() {
  local apt=$cache/apt
  mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$apt/sources.list.d"
  /usr/bin/python3 - "$apt/sources.list.d/debian-src.list" <<'EOF'
import glob, re, sys
lines = set()
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*")):
    try:
        text = open(path).read()
    except OSError:
        continue
    if path.endswith(".sources"):
        for stanza in re.split(r"\n\s*\n", text):
            fields = dict(re.findall(r"^(\S+):\s*(.*)$", stanza, re.M))
            if "deb" not in fields.get("Types", "").split():
                continue
            for uri in fields.get("URIs", "").split():
                if uri.rstrip("/").endswith("/debian"):
                    for suite in fields.get("Suites", "").split():
                        lines.add("deb-src %s %s %s" % (uri, suite, fields.get("Components", "main")))
    else:
        for line in text.splitlines():
            words = line.split()
            if words[:1] == ["deb"] and not words[1].startswith("[") and words[1].rstrip("/").endswith("/debian"):
                lines.add("deb-src " + " ".join(words[1:]))
if not lines:
    sys.exit("no Debian archive in the machine's apt sources")
open(sys.argv[1], "w").write("\n".join(sorted(lines)) + "\n")
EOF
  apt_source=(-q -o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt" -o "APT::Sandbox::User=root")
  apt-get "${apt_source[@]}" update >/dev/null
}

download_source() {
  local package=$1 version dsc
  version=$(apt-cache "${apt_source[@]}" showsrc "$package" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1)
  [ -n "$version" ] || { echo "no source package $package" >&2; exit 1; }
  dsc="${package}_${version#*:}.dsc"
  if [ ! -f "$cache/src/$dsc" ]; then
    (cd "$cache/src" && apt-get "${apt_source[@]}" source --download-only "$package=$version")
  fi
  echo "$package $version (source, built here)" >>"$work/packages.txt"
  rm -rf "$work/src/$package"
  dpkg-source --no-check -x "$cache/src/$dsc" "$work/src/$package" >/dev/null
}

# What a compiler writes must not depend on where the tree is.
reproducible_flags="-O2 -ffile-prefix-map=$work=. -ffile-prefix-map=$root=."

build_libmodplug() {
  # Only for SDL_mixer, into which it is linked with its C++ runtime.
  (cd "$work/src/libmodplug" &&
    ./configure -q --host=$triplet --disable-shared --enable-static --with-pic \
      CXXFLAGS="$reproducible_flags" >/dev/null &&
    make -s -j "$jobs" >/dev/null)
}

build_sdl_mixer() {
  local source=$work/src/sdl-mixer1.2 objects=$work/sdl-mixer
  rm -rf "$objects" && mkdir -p "$objects"
  local files=(mixer music effects_internal effect_position effect_stereoreverse load_aiff load_voc
               load_ogg wavestream dynamic_ogg music_ogg music_modplug)
  for file in "${files[@]}"; do
    $triplet-gcc $reproducible_flags -fPIC -D_GNU_SOURCE=1 -D_REENTRANT \
      -DWAV_MUSIC -DOGG_MUSIC -DMODPLUG_MUSIC \
      -I"$sysroot/usr/include/SDL" -I"$sysroot/usr/include" -I"$work/src/libmodplug/src" \
      -c "$source/$file.c" -o "$objects/$file.o"
  done
  local lib=$sysroot/usr/lib/$triplet
  $triplet-g++ -shared -Wl,-soname,libSDL_mixer-1.2.so.0 -o "$made/libSDL_mixer-1.2.so.0" \
    "$objects"/*.o "$work/src/libmodplug/src/.libs/libmodplug.a" \
    -static-libstdc++ -static-libgcc -Wl,--exclude-libs,ALL -Wl,--as-needed \
    -L"$lib" -Wl,-rpath-link,"$lib" "$lib/sdl12-compat/libSDL-1.2.so.0" -lvorbisfile -lvorbis -logg -lm
  $triplet-strip --strip-unneeded "$made/libSDL_mixer-1.2.so.0"
}

build_tiff() {
  # SDL_image links libtiff; the game has no TIFF pictures, so no codec
  # library comes along.
  local options=(-Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF -Dcxx=OFF
                 -Dzlib=OFF -Dlibdeflate=OFF -Dpixarlog=OFF -Djpeg=OFF -Dold-jpeg=OFF -Djbig=OFF
                 -Dlerc=OFF -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF -Dtiff-opengl=OFF)
  cmake -S "$work/src/tiff" -B "$work/tiff" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$reproducible_flags" "${options[@]}" >/dev/null
  cmake --build "$work/tiff" --target tiff -j "$jobs" >/dev/null
  cp "$(realpath "$work/tiff/libtiff/libtiff.so.6")" "$made/libtiff.so.6"
  $triplet-strip --strip-unneeded "$made/libtiff.so.6"
}

build_game() {
  # RelWithDebInfo as the arm64 build the tests check, stripped; the data
  # beside the program, which the launcher starts in its folder.
  cmake -S "$root" -B "$work/game" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUINTAVEL_TESTS=OFF -DQUINTAVEL_STATIC_CXX_RUNTIME=ON \
    -DQUINTAVEL_INSTALL_BINDIR=. -DQUINTAVEL_INSTALL_DATADIR=. -DQUINTAVEL_DEFAULT_DATADIR=/nonexistent \
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$root=. -ffile-prefix-map=$work=." >/dev/null
  cmake --build "$work/game" --target quintavel -j "$jobs"
}

# Where Debian's packages put a library: /usr/lib or /lib of the triplet,
# the SDL 1.2 layer in a folder of its own.
library_folders=(usr/lib/$triplet lib/$triplet usr/lib/$triplet/sdl12-compat)

library_file() {
  local name=$1 folder
  if [ -f "$made/$name" ]; then
    echo "$made/$name"
    return
  fi
  for folder in "${library_folders[@]}"; do
    if [ -e "$sysroot/$folder/$name" ]; then
      realpath "$sysroot/$folder/$name"
      return
    fi
  done
  echo "no package holds $name" >&2
  exit 1
}

assemble() {
  rm -rf "$port" && mkdir -p "$game/libs.aarch64" "$game/licenses" "$game/conf"
  install -m 644 "$root"/dist/handheld/{README.md,gameinfo.xml} "$port/"
  install -m 755 "$root/dist/handheld/Quintavel.sh" "$port/"
  # The port system's screenshot: the README's picture of the demo, made
  # by tools/screenshots, the game's screen doubled to 640x480.
  install -m 644 "$root/docs/play.png" "$port/screenshot.png"
  install -m 644 "$root/docs/play.png" "$game/screenshot.png"
  install -m 755 "$work/game/quintavel" "$game/quintavel"
  $triplet-strip --strip-all "$game/quintavel"
  cp -r "$root"/data/{images,sounds,music,font} "$game/"
  mkdir -p "$game/maps" && cp "$root"/maps/*.ctl "$root/maps/README.md" "$game/maps/"
  for name in "${port_libraries[@]}"; do
    install -m 644 "$(library_file "$name")" "$game/libs.aarch64/$name"
  done
  # Player files live in conf/; an empty folder keeps its place in the zip.
  echo "The player's high-score table, replays, settings and controls are kept here." >"$game/conf/README.txt"
  licenses
  find "$port" -type d -exec chmod 755 {} +
  find "$port" -type f ! -perm -u+x -exec chmod 644 {} +
}

licenses() {
  local dir=$game/licenses package
  cp "$root/LICENSE" "$dir/quintavel.txt"
  : >"$dir/libraries.txt"
  for package in "${binary_packages[@]}"; do
    cp "$sysroot/usr/share/doc/$package/copyright" "$dir/$package.copyright"
  done
  for package in "${source_packages[@]}"; do
    cp "$work/src/$package/debian/copyright" "$dir/$package.copyright"
  done
  # The C++ runtime linked into the program and SDL_mixer: GCC's runtime
  # library exception.
  local runtime
  runtime=$(dpkg-query -S "/usr/$triplet/lib/libstdc++.a" 2>/dev/null | cut -d: -f1 | head -1 || true)
  if [ -n "$runtime" ] && [ -f "/usr/share/doc/$runtime/copyright" ]; then
    cp "/usr/share/doc/$runtime/copyright" "$dir/gcc-runtime.copyright"
    echo "$runtime $(dpkg-query -W -f='${Version}' "$runtime") (C++ runtime, linked in)" >>"$work/packages.txt"
  else
    cp /usr/share/doc/gcc-12-base/copyright "$dir/gcc-runtime.copyright"
  fi
  sort "$work/packages.txt" >"$dir/debian-packages.txt"
  # Which licences cover each library of the port.
  local name origin
  for name in "${port_libraries[@]}"; do
    case $name in
      libSDL_mixer-1.2.so.0) origin="sdl-mixer1.2.copyright libmodplug.copyright gcc-runtime.copyright" ;;
      libtiff.so.6) origin="tiff.copyright" ;;
      *)
        origin=$(cd "$work/pkg" && for folder in "${library_folders[@]}"; do ls -d */"$folder/$name" || true; done \
                   2>/dev/null | head -1 | cut -d/ -f1)
        [ -n "$origin" ] || { echo "no package holds $name" >&2; exit 1; }
        origin="$origin.copyright" ;;
    esac
    echo "$name: $origin" >>"$dir/libraries.txt"
  done
}

install_tools
mkdir -p "$cache/debs" "$cache/src" "$work/src" "$work/pkg" "$made"
rm -rf "$sysroot" && mkdir -p "$sysroot"
: >"$work/packages.txt"
find_candidates "${binary_packages[@]}" "${header_packages[@]}"
for package in "${binary_packages[@]}" "${header_packages[@]}"; do
  download_binary "$package"
done
source_apt
for package in "${source_packages[@]}"; do
  download_source "$package"
done
build_libmodplug
build_sdl_mixer
build_tiff
build_game
assemble
rm -f "$out/quintavel.zip"
/usr/bin/python3 "$root/tools/handheld/portfiles.py" finish "$port" "$out/quintavel.zip" "$epoch"
