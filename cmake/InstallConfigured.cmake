# Runs at install time: writes the menu entry and the manual page with the
# installed paths in them, so that a prefix given to
# `cmake --install --prefix` counts as much as CMAKE_INSTALL_PREFIX.
#
# Set by the install rule that includes this file: QUINTAVEL_SOURCE_DIR,
# QUINTAVEL_STAGING_DIR, QUINTAVEL_VERSION, QUINTAVEL_APP_ID and the
# install directories (relative to the prefix, or absolute): the game's
# QUINTAVEL_BINDIR, its data's QUINTAVEL_DATADIR, the shared
# QUINTAVEL_SHAREDIR (where the menu entry goes) and QUINTAVEL_MANDIR.

get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
if(prefix MATCHES "[\"`$\\\\]")
  # The command's path is written into the menu entry's quotes, where these
  # characters would need escaping.
  message(FATAL_ERROR "The install prefix must not contain \", `, $ or \\: ${prefix}")
endif()

function(quintavel_full_dir variable dir)
  if(IS_ABSOLUTE "${dir}")
    set(${variable} "${dir}" PARENT_SCOPE)
  else()
    set(${variable} "${prefix}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

quintavel_full_dir(bindir "${QUINTAVEL_BINDIR}")
quintavel_full_dir(datadir "${QUINTAVEL_DATADIR}")
quintavel_full_dir(sharedir "${QUINTAVEL_SHAREDIR}")
quintavel_full_dir(mandir "${QUINTAVEL_MANDIR}")

set(QUINTAVEL_DATA "${datadir}")
set(QUINTAVEL_COMMAND "${bindir}/quintavel")

set(dist "${QUINTAVEL_SOURCE_DIR}/dist")
set(staging "${QUINTAVEL_STAGING_DIR}")
configure_file("${dist}/${QUINTAVEL_APP_ID}.desktop.in" "${staging}/applications/${QUINTAVEL_APP_ID}.desktop" @ONLY)
configure_file("${dist}/quintavel.6.in" "${staging}/man6/quintavel.6" @ONLY)

# file(INSTALL) puts DESTDIR in front and records the files in the manifest.
file(INSTALL "${staging}/applications/${QUINTAVEL_APP_ID}.desktop" DESTINATION "${sharedir}/applications")
file(INSTALL "${staging}/man6/quintavel.6" DESTINATION "${mandir}/man6")
