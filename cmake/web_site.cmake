# Lays out the page in SITE (run with cmake -P after the game and its icons
# are built): copies the page's own files from WEB, then writes the offline
# worker, sw.js, naming the files it keeps and a version made from the
# contents of every file of the site, so that any change makes a new version.
#
#   cmake -DWEB=<source>/web -DSITE=<build>/site -P web_site.cmake

foreach(_file index.html manifest.webmanifest)
  configure_file("${WEB}/${_file}" "${SITE}/${_file}" COPYONLY)
endforeach()

# What the worker keeps: all the game needs to start. The large icon is
# fetched only when the game is installed, which takes a network anyway.
set(_kept index.html manifest.webmanifest ridgeline.js ridgeline.wasm ridgeline.data icon-192.png)
set(_hashes "")
set(_list "'./'")
foreach(_file ${_kept} icon-512.png)
  if(NOT EXISTS "${SITE}/${_file}")
    message(FATAL_ERROR "${SITE}/${_file} is missing")
  endif()
  file(SHA256 "${SITE}/${_file}" _hash)
  string(APPEND _hashes "${_file} ${_hash}\n")
endforeach()
foreach(_file ${_kept})
  string(APPEND _list ", '${_file}'")
endforeach()
file(READ "${WEB}/sw.js" _worker)
string(APPEND _hashes "${_worker}")
string(SHA256 _version "${_hashes}")
string(SUBSTRING "${_version}" 0 16 _version)
string(REPLACE "@VERSION@" "${_version}" _worker "${_worker}")
string(REPLACE "@FILES@" "${_list}" _worker "${_worker}")
# Written only when it changes, so that an unchanged build keeps its version.
set(_out "${SITE}/sw.js")
set(_old "")
if(EXISTS "${_out}")
  file(READ "${_out}" _old)
endif()
if(NOT _old STREQUAL _worker)
  file(WRITE "${_out}" "${_worker}")
endif()
