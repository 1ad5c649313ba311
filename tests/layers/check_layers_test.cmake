# Proves the layer check (cmake/check_layers.cmake) catches each way a file
# can include across a layer, and passes the source tree as it stands. Runs
# the check on a copy of src/ with one include added at a time.
#
# Usage: cmake -DSOURCE=<repository> -DWORK=<scratch folder> "-DGAME_FOLDERS=a;b" -P check_layers_test.cmake

set(_check "${SOURCE}/cmake/check_layers.cmake")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${SOURCE}/src" DESTINATION "${WORK}")
set(_root "${WORK}/src")

function(_run_check out_rc out_text)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DROOT=${_root}" "-DGAME_FOLDERS=${GAME_FOLDERS}" -P "${_check}"
    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  set(${out_rc} "${_rc}" PARENT_SCOPE)
  set(${out_text} "${_out}${_err}" PARENT_SCOPE)
endfunction()

_run_check(_rc _text)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "The check fails on the tree as it stands:\n${_text}")
endif()

# A game file of each kind, a platform header and a platform source to add
# an include to: the first of each found, so the test follows the tree.
list(GET GAME_FOLDERS 0 _game)
file(GLOB_RECURSE _game_sources "${_root}/${_game}/*.cpp")
file(GLOB_RECURSE _game_headers "${_root}/${_game}/*.hpp")
file(GLOB_RECURSE _platform_headers "${_root}/platform/*.hpp")
file(GLOB_RECURSE _platform_sources "${_root}/platform/*.cpp")
list(GET _game_sources 0 _game_source)
list(GET _game_headers 0 _game_header)
list(GET _platform_headers 0 _platform_header)
list(GET _platform_sources 0 _platform_source)
list(GET GAME_FOLDERS -1 _last_game)

# file | the line added | whether the check must fail
set(_cases
  "${_game_source}|#include <SDL.h>|fails"
  "${_game_source}|#include <SDL_mixer.h>|fails"
  "${_game_header}|#include <SDL2/SDL.h>|fails"
  "${_game_source}|  #  include \"SDL_ttf.h\"|fails"
  "${_game_source}|#include <box2d/box2d.h>|fails"
  "${_game_header}|#include <box2d/b2_body.h>|fails"
  "${_game_source}|#include <sqlite3.h>|fails"
  "${_game_source}|#include \"app/game.hpp\"|fails"
  "${_platform_header}|#include <box2d/box2d.h>|fails"
  "${_platform_header}|#include <sqlite3.h>|fails"
  "${_platform_source}|#include \"${_last_game}/x.hpp\"|fails"
  "${_platform_source}|#include \"app/options.hpp\"|fails"
  # What stays allowed: the platform's sources use the libraries, the game
  # uses the platform and the standard library, and a comment is no include.
  "${_platform_source}|#include <box2d/box2d.h>|passes"
  "${_platform_source}|#include <SDL.h>|passes"
  "${_game_source}|#include \"platform/x.hpp\"|passes"
  "${_game_source}|#include <string>|passes"
  "${_game_source}|// #include <SDL.h>|passes")

set(_failed "")
foreach(_case IN LISTS _cases)
  string(REPLACE "|" ";" _parts "${_case}")
  list(GET _parts 0 _file)
  list(GET _parts 1 _line)
  list(GET _parts 2 _expect)
  file(READ "${_file}" _before)
  file(APPEND "${_file}" "\n${_line}\n")
  _run_check(_rc _text)
  file(WRITE "${_file}" "${_before}")
  file(RELATIVE_PATH _rel "${WORK}" "${_file}")
  if(_expect STREQUAL "fails")
    if(_rc EQUAL 0)
      set(_failed "${_failed}\n  ${_rel} + '${_line}': the check passed")
    elseif(NOT _text MATCHES "${_rel} includes")
      set(_failed "${_failed}\n  ${_rel} + '${_line}': the message does not name the file:\n${_text}")
    endif()
  elseif(NOT _rc EQUAL 0)
    set(_failed "${_failed}\n  ${_rel} + '${_line}': the check failed:\n${_text}")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
if(_failed)
  message(FATAL_ERROR "The layer check is wrong:${_failed}")
endif()
