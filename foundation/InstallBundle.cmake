# `make install`: copies the built device bundle into an Application Support
# folder, where the loader finds it: PREFIX/share when a prefix is given (the
# system's folder), else the user's ($XDG_DATA_HOME, else ~/.local/share).
# An older copy of the bundle there is replaced whole.
# Called with -DBUNDLE_DIR=<built bundle folder> [-DPREFIX=<prefix>].
if(NOT IS_DIRECTORY "${BUNDLE_DIR}")
  message(FATAL_ERROR "No built bundle at ${BUNDLE_DIR}")
endif()
if(PREFIX)
  set(dest "${PREFIX}/share")
else()
  set(dest "$ENV{XDG_DATA_HOME}")
  if(NOT dest OR NOT IS_ABSOLUTE "${dest}")
    if("$ENV{HOME}" STREQUAL "")
      message(FATAL_ERROR "No home folder: give a PREFIX to install into PREFIX/share")
    endif()
    set(dest "$ENV{HOME}/.local/share")
  endif()
endif()
file(MAKE_DIRECTORY "${dest}")
file(REMOVE_RECURSE "${dest}/KorvelixCS3Foundation.bundle")
file(COPY "${BUNDLE_DIR}" DESTINATION "${dest}" USE_SOURCE_PERMISSIONS)
message(STATUS "Device bundle installed in ${dest}/KorvelixCS3Foundation.bundle")
