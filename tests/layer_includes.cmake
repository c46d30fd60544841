# Holds every quoted include in the game's sources to the layout table of
# the README: a folder includes only what its row lists, and no two folders
# include each other. Run as: cmake -DSOURCE_DIR=<tree> -P layer_includes.cmake
cmake_minimum_required(VERSION 3.25)

# Each row: a folder, then what it may include. An entry ending in "/" is a
# folder, any other a single header. A row's folder sees itself; a folder
# listed here does not take in the rows nested under it (board/ is not
# board/rules/), and a file belongs to the deepest row that holds it.
set(ROWS
  "platform/|platform/"
  "platform/web/|platform/"
  "board/rules/"
  "board/|board/rules/|services/|shell/|platform/"
  "input/|board/|shell/|platform/"
  "effects/|board/board_panels.h|board/rules/board_geometry.h|shell/|platform/"
  "tutorial/|board/|board/rules/|shell/|platform/"
  "services/|shell/|platform/"
  "shell/|platform/"
  "scenes/|board/|board/rules/|input/|effects/|tutorial/|services/|shell/|platform/"
  "app/|*")

set(FOLDERS "")
foreach(row IN LISTS ROWS)
  string(REPLACE "|" ";" fields "${row}")
  list(POP_FRONT fields folder)
  list(APPEND FOLDERS "${folder}")
  string(MAKE_C_IDENTIFIER "${folder}" key)
  set(ALLOWED_${key} "${folder};${fields}")
endforeach()

# The deepest row folder that holds PATH, or "" when none does.
function(row_of path out)
  set(best "")
  foreach(folder IN LISTS FOLDERS)
    string(LENGTH "${folder}" length)
    string(LENGTH "${best}" bestLength)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL folder AND length GREATER bestLength)
      set(best "${folder}")
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

function(is_allowed from target out)
  row_of("${target}" targetRow)
  string(MAKE_C_IDENTIFIER "${from}" key)
  foreach(entry IN LISTS ALLOWED_${key})
    if(entry STREQUAL "*" OR entry STREQUAL target OR entry STREQUAL targetRow)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

set(FAULTS 0)
set(EDGES "")
set(PATTERNS "")
foreach(folder IN LISTS FOLDERS)
  list(APPEND PATTERNS "${SOURCE_DIR}/${folder}*.h" "${SOURCE_DIR}/${folder}*.cpp")
endforeach()
file(GLOB_RECURSE SOURCES RELATIVE "${SOURCE_DIR}" ${PATTERNS})
list(REMOVE_DUPLICATES SOURCES)
foreach(source IN LISTS SOURCES)
  row_of("${source}" from)
  file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*" "\\1" target "${line}")
    # An include beside its file names no folder; it is the file's own.
    row_of("${target}" targetRow)
    if(targetRow STREQUAL "")
      get_filename_component(here "${source}" DIRECTORY)
      set(target "${here}/${target}")
      row_of("${target}" targetRow)
    endif()
    is_allowed("${from}" "${target}" allowed)
    if(NOT allowed)
      message(SEND_ERROR "${source}: #include \"${target}\": ${from} may not include ${targetRow}")
      math(EXPR FAULTS "${FAULTS} + 1")
    endif()
    if(NOT targetRow STREQUAL from)
      string(MAKE_C_IDENTIFIER "${from}>${targetRow}" edge)
      list(APPEND EDGES "${from}>${targetRow}")
      set(WHERE_${edge} "${source}: #include \"${target}\"")
    endif()
  endforeach()
endforeach()

list(REMOVE_DUPLICATES EDGES)
foreach(edge IN LISTS EDGES)
  string(REPLACE ">" ";" ends "${edge}")
  list(GET ends 0 from)
  list(GET ends 1 to)
  if("${to}>${from}" IN_LIST EDGES AND from STRLESS to)
    string(MAKE_C_IDENTIFIER "${from}>${to}" there)
    string(MAKE_C_IDENTIFIER "${to}>${from}" back)
    message(SEND_ERROR "${from} and ${to} include each other: ${WHERE_${there}} and ${WHERE_${back}}")
    math(EXPR FAULTS "${FAULTS} + 1")
  endif()
endforeach()

list(LENGTH SOURCES count)
if(FAULTS GREATER 0)
  message(FATAL_ERROR "${FAULTS} include(s) break the layers")
endif()
message(STATUS "The layers hold in ${count} files")
