# Copies the built bundle into the user's Application Support folder
# ($XDG_DATA_HOME, else ~/.local/share), where the loader finds it.
# Called with -DBUNDLE_DIR=<built bundle folder>.
set(dest "$ENV{XDG_DATA_HOME}")
if(NOT dest OR NOT IS_ABSOLUTE "${dest}")
  if(NOT DEFINED ENV{HOME} OR "$ENV{HOME}" STREQUAL "")
    message(STATUS "No home folder: the device bundle stays in the build folder")
    return()
  endif()
  set(dest "$ENV{HOME}/.local/share")
endif()
file(MAKE_DIRECTORY "${dest}")
file(REMOVE_RECURSE "${dest}/KorvelixCS3Foundation.bundle")
file(COPY "${BUNDLE_DIR}" DESTINATION "${dest}")
message(STATUS "Device bundle installed in ${dest}/KorvelixCS3Foundation.bundle")
