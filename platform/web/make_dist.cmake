# Gathers the page in DIST: the game's files from BUILD under names that carry
# their content's hash, the page's own from PAGE, and a service worker that
# lists them. A hashed file never changes under its name, so it may be cached
# for good, and a page can only ever load the files of its own build.
set(ICONS icon-192.png icon-512.png icon-maskable-192.png icon-maskable-512.png)
set(PAGE_FILES index.html manifest.webmanifest)
file(REMOVE_RECURSE ${DIST})
file(MAKE_DIRECTORY ${DIST})

# NAME with HASH's first 16 digits before its extension: tessarune.1a2b....wasm.
function(hashed_name variable name hash)
  string(SUBSTRING ${hash} 0 16 hash)
  string(REGEX REPLACE "^([^.]+)\\." "\\1.${hash}." name ${name})
  set(${variable} ${name} PARENT_SCOPE)
endfunction()

# TEXT with every FROM replaced by TO; a FROM that is not there is a build
# whose loader no longer names its files as this script expects.
function(replace_name variable text from to)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "'${from}' not found where the page's files are named")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# The loader names the wasm and the data; the page names the loader.
file(READ ${BUILD}/tessarune.js loader)
foreach(name tessarune.wasm tessarune.data)
  file(SHA256 ${BUILD}/${name} hash)
  hashed_name(hashed ${name} ${hash})
  file(COPY_FILE ${BUILD}/${name} ${DIST}/${hashed})
  replace_name(loader "${loader}" ${name} ${hashed})
  list(APPEND HASHED ${hashed})
endforeach()
string(SHA256 hash "${loader}")
hashed_name(script tessarune.js ${hash})
file(WRITE ${DIST}/${script} "${loader}")
list(APPEND HASHED ${script})
# The page asks for the wasm and the data beside the loader, not once the
# loader has come and run: the three downloads overlap.
file(READ ${PAGE}/index.html page)
list(GET HASHED 0 wasm)
list(GET HASHED 1 data)
replace_name(page "${page}" "'tessarune.js'" "'${script}'")
replace_name(page "${page}" "'tessarune.wasm'" "'${wasm}'")
replace_name(page "${page}" "'tessarune.data'" "'${data}'")
file(WRITE ${DIST}/index.html "${page}")

foreach(name ${ICONS})
  file(COPY ${BUILD}/${name} DESTINATION ${DIST})
endforeach()
file(COPY ${PAGE}/manifest.webmanifest DESTINATION ${DIST})

# The cache is named after the page and every file it loads.
set(fingerprint "")
set(CACHED "\"./\"")
foreach(name ${PAGE_FILES} ${ICONS} ${HASHED})
  file(SHA256 ${DIST}/${name} hash)
  string(APPEND fingerprint "${name}:${hash}\n")
  string(APPEND CACHED ", \"./${name}\"")
endforeach()
string(SHA256 fingerprint "${fingerprint}")
string(SUBSTRING ${fingerprint} 0 16 BUILD_ID)
set(CACHE_NAME "tessarune-${BUILD_ID}")
configure_file(${PAGE}/sw.js.in ${DIST}/sw.js @ONLY)
