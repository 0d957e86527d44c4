# Writes the git revision the game is built from into a small header, touched only when the
# revision changes, so a rebuild recompiles one file. Outside a git checkout the revision is
# empty. Run as a script:  cmake -DSOURCE_DIR=... -DOUT=.../BuildRevision.h -P Revision.cmake
set(revision "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" describe --always --dirty
                          --exclude "*"
                  OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    set(revision "")
  endif()
endif()
set(text "// Made by cmake/Revision.cmake at build time.\n#pragma once\n#define BW_REVISION \"${revision}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
