# Cross-builds for 64-bit ARM Linux with Debian's cross compiler, against
# the arm64 libraries Debian's multiarch installs next to the native ones
# (/usr/lib/aarch64-linux-gnu). Programs built here run under
# qemu-aarch64-static, which CTest and test discovery put in front of them.
#
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# pkg-config must describe the arm64 libraries, never the host's; the
# folder beside this file describes those that have no arm64 development
# package installed.
set(ENV{PKG_CONFIG_LIBDIR}
    "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig:${CMAKE_CURRENT_LIST_DIR}/aarch64-linux-gnu")
unset(ENV{PKG_CONFIG_PATH})

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(QUINTAVEL_AARCH64_EMULATOR NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${QUINTAVEL_AARCH64_EMULATOR}")
endif()
