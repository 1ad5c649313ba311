#!/usr/bin/env bash
# Builds the libraries of the browser build once, from Debian's source
# packages, into static WebAssembly libraries:
#
#   build-web/libs/src/     the unpacked source packages (apt-get source)
#   build-web/libs/prefix/  include/, lib/ and the CMake package files
#   build-web/libs/stamps/  one file per library: what it was built from
#
# A library whose stamp names this recipe is skipped, so a second run does
# nothing and needs no network. Changing this script rebuilds them all.
# emscripten's own "ports" fetch their sources from the net, so none is used.
#
# Usage: scripts/web/build-libs.sh [LIBS_DIR]   (default: build-web/libs)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
libs=$(realpath -m "${1:-$root/build-web/libs}")
src=$libs/src
work=$libs/build
prefix=$libs/prefix
stamps=$libs/stamps
mkdir -p "$src" "$work" "$prefix" "$stamps"

# Debian's emscripten finds its Node modules (acorn) only through NODE_PATH
# when the node on PATH is not Debian's own.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8

# Size over speed: what the libraries do each frame (SDL hands the drawing to
# WebGL) is a small part of a frame, and -Oz takes some 180 kB off the
# download. The physics is the exception: Box2D keeps -O2 (build_box2d).
opt="-Oz"
recipe=$(sha256sum "$0" | cut -c1-16)

# Sets source_dir to the folder `apt-get source PKG` unpacks to, and
# source_version to its Debian version, fetching the source when missing.
fetch_source() {
  local pkg=$1 dsc version upstream dir
  # Asked in an empty folder: files already there would be skipped unnamed.
  dsc=$(cd "$work" && apt-get source --print-uris "$pkg" 2>/dev/null |
        sed -n "s/^'[^']*' \(${pkg}_[^ ]*\.dsc\) .*/\1/p" | head -1)
  if [ -z "$dsc" ]; then
    echo "error: apt knows no source package $pkg (is there a deb-src entry? run scripts/web/install-deps.sh)" >&2
    return 1
  fi
  version=${dsc#"${pkg}"_}
  version=${version%.dsc}
  upstream=${version#*:}
  upstream=${upstream%-*}
  dir=$src/$pkg-$upstream
  if [ ! -f "$src/$dsc" ] || [ ! -d "$dir" ]; then
    echo "== fetching the source of $pkg $version" >&2
    rm -rf "$dir"
    (cd "$src" && apt-get source -q "$pkg" >"$work/$pkg.fetch.log" 2>&1) ||
      { cat "$work/$pkg.fetch.log" >&2; return 1; }
  fi
  [ -d "$dir" ] || { echo "error: apt-get source $pkg did not unpack to $dir" >&2; return 1; }
  source_dir=$dir
  source_version=$version
}

# The CMake set-up every library shares: emscripten's toolchain, static,
# installed into the prefix, and found there (never in the sysroot, whose
# SDL2 package files point at the port).
cmake_lib() {
  local name=$1 dir=$2
  shift 2
  rm -rf "${work:?}/$name"
  emcmake cmake -S "$dir" -B "$work/$name" -G "Unix Makefiles" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$opt -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$opt -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    "$@" >"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log" >&2; return 1; }
  cmake --build "$work/$name" -j"$jobs" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log" >&2; return 1; }
  cmake --install "$work/$name" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log" >&2; return 1; }
}

build_sdl2() {
  cmake_lib sdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
}

build_freetype() {
  cmake_lib freetype "$1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2_ttf() {
  cmake_lib sdl2_ttf "$1" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -Dfreetype_DIR="$prefix/lib/cmake/freetype" \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}

# The built-in decoders only (WAV, and OGG through stb_vorbis): every other
# one needs a library of its own.
build_sdl2_mixer() {
  cmake_lib sdl2_mixer "$1" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}

# stb_image for reading and miniz for writing PNG (screenshots); no other format.
build_sdl2_image() {
  cmake_lib sdl2_image "$1" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
    -DSDL2IMAGE_XV=OFF
}

build_box2d() {
  local opt="-O2"
  cmake_lib box2d "$1" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

# Debian's source is SQLite's own tree, without the one-file amalgamation:
# that is generated (by tcl scripts and host tools built with the host
# compiler), then compiled with emcc. One connection on one thread: no mutexes.
build_sqlite3() {
  local dir=$1 b=$work/sqlite3
  rm -rf "$b"
  mkdir -p "$b"
  (cd "$b" && "$dir/configure" --disable-tcl >"$b.log" 2>&1 && make sqlite3.c >>"$b.log" 2>&1) ||
    { tail -30 "$b.log" >&2; return 1; }
  emcc $opt -DNDEBUG -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$b/sqlite3.c" -o "$b/sqlite3.o" >>"$b.log" 2>&1 || { tail -30 "$b.log" >&2; return 1; }
  mkdir -p "$prefix/lib" "$prefix/include"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/"
}

# In the order they depend on each other.
built=0
for entry in sdl2:libsdl2 freetype:freetype sdl2_ttf:libsdl2-ttf sdl2_mixer:libsdl2-mixer \
             sdl2_image:libsdl2-image box2d:box2d sqlite3:sqlite3; do
  name=${entry%%:*}
  pkg=${entry#*:}
  stamp=$stamps/$name
  if [ -f "$stamp" ] && grep -q "^recipe $recipe\$" "$stamp"; then
    continue
  fi
  fetch_source "$pkg"
  echo "== building $name from $pkg $source_version"
  start=$(date +%s%N)
  rm -f "$stamp"
  "build_$name" "$source_dir"
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  printf 'package %s %s\nrecipe %s\nmilliseconds %s\n' "$pkg" "$source_version" "$recipe" "$ms" >"$stamp"
  built=$((built + 1))
done
[ "$built" -gt 0 ] && echo "== libraries ready in $prefix"
exit 0
