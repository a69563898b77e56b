# Fails when a file includes a layer above its own, or when a folder's README says on its "May
# include:" line (up to the paragraph's end) that it may include other folders than layers.cmake
# lets it; the layers, what each may include and which files belong to each (all under its
# folder, sub-folders included) are in layers.cmake, beside this file. Both include forms count: "folder/file.h" and <folder/file.h>. Each violation is
# printed on a line of its own, unwrapped, so that the message can be matched whatever the length
# of the paths in it.
# Run as: cmake -DSOURCE_DIR=<project> [-DSTAMP=<file to touch>] -P check_layers.cmake
cmake_minimum_required(VERSION 3.18)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)
set(layers ${TARVEX_LAYERS})

set(violations 0)
foreach(folder ${layers})
  tarvex_layer_files(files ${SOURCE_DIR} ${folder})
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">/]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"<]*[\"<]([^\">/]+)/.*$" "\\1" included "${line}")
      # <sys/stat.h> and the like are not folders of this project.
      if(included IN_LIST layers AND NOT included IN_LIST TARVEX_ALLOWED_${folder})
        string(REPLACE ";" ", " allowed "${TARVEX_ALLOWED_${folder}}")
        message(STATUS "layer violation: ${file}: includes ${included}/, but ${folder}/ may include only ${allowed}")
        math(EXPR violations "${violations} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
# The README's line names the folders as `name/`, in any order; a folder without a README (the
# check's own fixture) has nothing to compare.
foreach(folder ${layers})
  set(readme ${SOURCE_DIR}/${folder}/README.md)
  if(NOT EXISTS ${readme})
    continue()
  endif()
  file(READ ${readme} text)
  string(REGEX MATCH "May include:[^\n]*(\n[^\n]+)*" paragraph "${text}")
  string(REGEX MATCHALL "`[a-z_]+/`" named "${paragraph}")
  list(TRANSFORM named REPLACE "`([a-z_]+)/`" "\\1")
  list(SORT named)
  set(allowed ${TARVEX_ALLOWED_${folder}})
  list(SORT allowed)
  if(NOT named STREQUAL allowed)
    string(REPLACE ";" ", " said "${named}")
    string(REPLACE ";" ", " allowed "${allowed}")
    message(STATUS "layer violation: ${readme}: says ${folder}/ may include ${said}, but layers.cmake lets it include ${allowed}")
    math(EXPR violations "${violations} + 1")
  endif()
endforeach()
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) or README(s) disagree with the layers")
endif()
if(DEFINED STAMP)
  file(TOUCH ${STAMP})
endif()
