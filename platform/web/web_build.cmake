# The browser build: the game as tessarune.js/.wasm/.data, and the page that
# loads it, gathered in dist/ with its manifest, icons and service worker, each
# file beside its precompressed copies.
set(TESSARUNE_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where the packaged fonts are taken from")
set(WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/platform/web)
set(WEB_ASSETS ${CMAKE_BINARY_DIR}/assets)
set(WEB_DIST ${CMAKE_SOURCE_DIR}/build-web/dist CACHE PATH "Where the page and its files are gathered")

# The build-time tools run under node, on the real file system.
find_program(NODE node REQUIRED)
add_executable(tessarune-web-icon app/web_icon_main.cpp)
target_link_libraries(tessarune-web-icon PRIVATE tessarune_sdl tessarune_core)
foreach(tool tessarune-share-picture tessarune-web-icon)
  target_link_options(${tool} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1)
  # This emcc's loader prefers fetch() where it exists, which cannot read files.
  set_target_properties(${tool} PROPERTIES CROSSCOMPILING_EMULATOR "${NODE};--no-experimental-fetch")
endforeach()
set(ICONS icon-192.png icon-512.png icon-maskable-192.png icon-maskable-512.png)
list(TRANSFORM ICONS PREPEND ${CMAKE_BINARY_DIR}/ OUTPUT_VARIABLE ICON_FILES)
add_custom_command(OUTPUT ${ICON_FILES}
  COMMAND tessarune-web-icon ${CMAKE_BINARY_DIR}
  DEPENDS tessarune-web-icon
  COMMENT "Drawing the app icons")

# The fonts keep only the glyphs the game draws, and no hinting: the game
# scales its text itself.
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(ASSET_FILES ${WEB_ASSETS}/share.png)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  add_custom_command(OUTPUT ${WEB_ASSETS}/${font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_ASSETS}
    COMMAND ${PYFTSUBSET} ${TESSARUNE_FONT_DIR}/${font} --text-file=${FONT_CHARACTERS}
            --output-file=${WEB_ASSETS}/${font} --no-hinting --layout-features= --drop-tables+=GSUB,GPOS,GDEF,MATH,FFTM
    DEPENDS ${FONT_CHARACTERS} ${TESSARUNE_FONT_DIR}/${font}
    COMMENT "Keeping the drawn glyphs of ${font}")
  list(APPEND ASSET_FILES ${WEB_ASSETS}/${font})
endforeach()
add_custom_command(OUTPUT ${WEB_ASSETS}/share.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/share.png ${WEB_ASSETS}/
  DEPENDS ${CMAKE_BINARY_DIR}/share.png)
add_custom_target(web_assets DEPENDS ${ASSET_FILES})

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${WEB_DIR}/*.cpp)
add_executable(tessarune app/web_main.cpp ${WEB_SOURCES})
target_link_libraries(tessarune PRIVATE tessarune_sdl tessarune_scenario)
add_dependencies(tessarune web_assets)
target_link_options(tessarune PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -lidbfs.js
  # SDL's renderer needs no WebGL extension, and asking the browser for every
  # one it has took a third of the page's start.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  "SHELL:--pre-js ${WEB_DIR}/data_folder.js"
  "SHELL:--pre-js ${WEB_DIR}/page_services.js"
  "SHELL:--pre-js ${WEB_DIR}/page_layer.js"
  "SHELL:--preload-file ${WEB_ASSETS}@/assets"
  -sEXPORTED_FUNCTIONS=_main,_tessarune_dump,_tessarune_finger_for,_tessarune_leave_tab,_tessarune_share_answered,_tessarune_set
  -sEXPORTED_RUNTIME_METHODS=ccall
  # SDL's sound resumes the page's audio on the first touch with this helper.
  # (Read from a file: their names start with a dollar sign.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_DIR}/library_functions.json)
set_target_properties(tessarune PROPERTIES LINK_DEPENDS "${WEB_DIR}/data_folder.js;${WEB_DIR}/page_services.js;${WEB_DIR}/page_layer.js;${ASSET_FILES}")

set(PAGE_FILES ${WEB_DIR}/index.html ${WEB_DIR}/manifest.webmanifest ${WEB_DIR}/sw.js.in
  ${WEB_DIR}/make_dist.cmake ${WEB_DIR}/precompress.mjs)
add_custom_target(web_dist ALL
  COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DPAGE=${WEB_DIR} -DDIST=${WEB_DIST}
          -P ${WEB_DIR}/make_dist.cmake
  COMMAND ${NODE} ${WEB_DIR}/precompress.mjs ${WEB_DIST}
  DEPENDS tessarune ${ICON_FILES} ${PAGE_FILES}
  COMMENT "Gathering the page in ${WEB_DIST}")
