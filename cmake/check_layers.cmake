# The layer check: fails when a file includes across a layer.
#   - A game folder includes no SDL2, Box2D or SQLite header, and nothing of
#     src/app.
#   - A platform header includes no SDL2, Box2D or SQLite header either: the
#     game sees those headers, and through them it would see the libraries.
#   - The platform includes nothing of the game or of src/app.
#
# Usage: cmake -DROOT=<src folder> "-DGAME_FOLDERS=progress;run;..." -P check_layers.cmake
# Every fault is listed, then the script fails.

if(NOT ROOT OR NOT GAME_FOLDERS)
  message(FATAL_ERROR "usage: cmake -DROOT=<src folder> \"-DGAME_FOLDERS=a;b\" -P check_layers.cmake")
endif()

# <SDL.h>, <SDL_mixer.h>, <SDL2/SDL.h>, <box2d/box2d.h>, <sqlite3.h>, and the
# same in quotes.
set(_backend "[<\"](SDL[^>\"]*|box2d/[^>\"]*|sqlite3[^>\"]*)[>\"]")
string(REPLACE ";" "|" _game_alt "${GAME_FOLDERS}")
set(_app "\"app/[^\"]*\"")
set(_game_or_app "\"(app|${_game_alt})/[^\"]*\"")

set(_faults "")

# Appends "file includes X (why)" for every include of `file` matching `pattern`.
function(_check file pattern why)
  file(STRINGS "${file}" _lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  file(RELATIVE_PATH _rel "${ROOT}/.." "${file}")
  foreach(_line IN LISTS _lines)
    string(REGEX MATCH "[<\"][^>\"]*[>\"]" _what "${_line}")
    if(_what MATCHES "^${pattern}$")
      set(_faults "${_faults}\n  ${_rel} includes ${_what}: ${why}")
    endif()
  endforeach()
  set(_faults "${_faults}" PARENT_SCOPE)
endfunction()

foreach(_dir IN LISTS GAME_FOLDERS)
  file(GLOB_RECURSE _files "${ROOT}/${_dir}/*.cpp" "${ROOT}/${_dir}/*.hpp")
  foreach(_file IN LISTS _files)
    _check("${_file}" "${_backend}" "only src/platform may use SDL2, Box2D and SQLite")
    _check("${_file}" "${_app}" "the game does not reach up into src/app")
  endforeach()
endforeach()

file(GLOB_RECURSE _headers "${ROOT}/platform/*.hpp")
foreach(_file IN LISTS _headers)
  _check("${_file}" "${_backend}" "a platform header is seen by the game; keep SDL2, Box2D and SQLite in the .cpp")
endforeach()
file(GLOB_RECURSE _files "${ROOT}/platform/*.cpp" "${ROOT}/platform/*.hpp")
foreach(_file IN LISTS _files)
  _check("${_file}" "${_game_or_app}" "the platform knows nothing of the game")
endforeach()

if(_faults)
  message(FATAL_ERROR "Includes across a layer:${_faults}")
endif()
