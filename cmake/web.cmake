# The browser build, under emscripten (emcmake cmake). The libraries come
# from scripts/web/build-libs.sh, which builds them from Debian's source
# packages; they are linked by path, never found in emscripten's sysroot,
# whose SDL2 package files point at emscripten's own download-on-demand port.
#
# Defines the same targets the desktop build gets from find_package, and
# ridgeline_web_executable(), which makes the page: site/ in the build
# folder holds index.html, ridgeline.js, ridgeline.wasm and ridgeline.data,
# the web app manifest with its icons, and the offline worker sw.js.

set(RIDGELINE_WEB_LIBS "${CMAKE_SOURCE_DIR}/build-web/libs/prefix" CACHE PATH
    "Where scripts/web/build-libs.sh installed the libraries")
set(_web_lib "${RIDGELINE_WEB_LIBS}/lib")
set(_web_inc "${RIDGELINE_WEB_LIBS}/include")
foreach(_lib SDL2 SDL2_ttf SDL2_mixer SDL2_image freetype box2d sqlite3)
  if(NOT EXISTS "${_web_lib}/lib${_lib}.a")
    message(FATAL_ERROR "${_web_lib}/lib${_lib}.a is missing: run scripts/web/build-libs.sh first")
  endif()
endforeach()

# The game includes <SDL.h>, <SDL_ttf.h>, ... as with pkg-config on the desktop.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${_web_inc}/SDL2")
# Users before what they use: the static linker resolves left to right.
target_link_libraries(PkgConfig::SDL2 INTERFACE
  "${_web_lib}/libSDL2_ttf.a" "${_web_lib}/libfreetype.a"
  "${_web_lib}/libSDL2_mixer.a" "${_web_lib}/libSDL2_image.a" "${_web_lib}/libSDL2.a")

add_library(box2d::box2d INTERFACE IMPORTED)
target_include_directories(box2d::box2d INTERFACE "${_web_inc}")
target_link_libraries(box2d::box2d INTERFACE "${_web_lib}/libbox2d.a")

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE "${_web_inc}")
target_link_libraries(SQLite::SQLite3 INTERFACE "${_web_lib}/libsqlite3.a")

# CLI11 and nlohmann-json are header-only: Debian's own headers serve, seen
# through a folder of their own (all of /usr/include would hide the wasm libc).
set(_web_hdr "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${_web_hdr}")
foreach(_dir CLI nlohmann)
  if(NOT EXISTS "/usr/include/${_dir}")
    message(FATAL_ERROR "/usr/include/${_dir} is missing: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK "/usr/include/${_dir}" "${_web_hdr}/${_dir}" SYMBOLIC)
endforeach()
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE "${_web_hdr}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${_web_hdr}")

# The page runs on one thread.
add_library(Threads::Threads INTERFACE IMPORTED)

# The store reports bad files by exception: catching must work. WebAssembly's
# own exceptions, not emscripten's JavaScript ones, which wrap every call that
# may throw in a trip through JavaScript: some 40 kB less to download.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

function(ridgeline_web_executable)
  set(site "${CMAKE_BINARY_DIR}/site")
  set(font "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
  set(small_font "${CMAKE_BINARY_DIR}/font/DejaVuSans-Bold.ttf")
  add_custom_command(OUTPUT "${small_font}"
    COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/web/subset-font.sh" "${font}" "${small_font}"
    DEPENDS "${font}" "${CMAKE_SOURCE_DIR}/scripts/web/subset-font.sh"
    COMMENT "Cutting the font down to the letters the game shows"
    VERBATIM)
  add_custom_target(ridgeline_font DEPENDS "${small_font}")
  add_executable(ridgeline src/app/web_main.cpp src/app/web_page.cpp src/app/web_saves.cpp src/app/web_status.cpp)
  target_link_libraries(ridgeline PRIVATE ridgeline_app)
  set_target_properties(ridgeline PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${site}")
  target_link_options(ridgeline PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -lidbfs.js
    # SDL2's audio calls these from its JavaScript side. From a file: CMake
    # cannot pass a "$" through to the linker unmangled.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-audio-funcs.txt"
    "--pre-js=${CMAKE_SOURCE_DIR}/web/page.js"
    "--pre-js=${CMAKE_SOURCE_DIR}/web/saves.js"
    # The font, cut down to the letters the game shows, at the path the
    # desktop reads it from.
    "--preload-file=${small_font}@${font}")
  add_dependencies(ridgeline ridgeline_font)
  set_property(TARGET ridgeline APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/page.js"
    "${CMAKE_SOURCE_DIR}/web/saves.js" "${small_font}")

  # The icons, drawn by the game's own art code: a small tool built to run
  # under Node, on the machine's own files.
  find_program(RIDGELINE_NODE node REQUIRED)
  find_program(RIDGELINE_PNGQUANT pngquant REQUIRED)
  find_program(RIDGELINE_OPTIPNG optipng REQUIRED)
  add_executable(ridgeline-icons src/app/web_icons_main.cpp)
  target_link_libraries(ridgeline-icons PRIVATE ridgeline_game)
  set_target_properties(ridgeline-icons PROPERTIES SUFFIX ".js")
  target_link_options(ridgeline-icons PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=1)
  add_custom_command(OUTPUT "${site}/icon-192.png" "${site}/icon-512.png"
    # Node's own fetch would take the wasm file for a URL.
    COMMAND "${RIDGELINE_NODE}" --no-experimental-fetch "$<TARGET_FILE:ridgeline-icons>" "${site}"
    # To 256 colours, dithered (nothing a launcher's icon shows changes):
    # half the bytes. Then optipng filters the rows, which the browser
    # build's PNG writer does not.
    COMMAND "${RIDGELINE_PNGQUANT}" --speed 1 --strip --force --ext .png "${site}/icon-192.png" "${site}/icon-512.png"
    COMMAND "${RIDGELINE_OPTIPNG}" -quiet -o2 "${site}/icon-192.png" "${site}/icon-512.png"
    DEPENDS ridgeline-icons
    COMMENT "Drawing the page's icons"
    VERBATIM)

  # The page around the game, and the offline worker that names this build.
  add_custom_target(ridgeline_site ALL
    COMMAND ${CMAKE_COMMAND} "-DWEB=${CMAKE_SOURCE_DIR}/web" "-DSITE=${site}"
      -P "${CMAKE_SOURCE_DIR}/cmake/web_site.cmake"
    DEPENDS "${site}/icon-192.png" "${site}/icon-512.png"
    COMMENT "Laying out the page in ${site}"
    VERBATIM)
  add_dependencies(ridgeline_site ridgeline)
endfunction()
