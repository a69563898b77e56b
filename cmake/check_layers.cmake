# Fails when a file includes a layer above its own. Lowest first: core/ (the game's vocabulary),
# kernels/ on core/, engines/ on both, results/ on core/, search/ on engines/ and results/, the
# console on everything below it; the clock companion uses core/ only; the browser edition in
# web/ uses the console's readers and dialogue, the search and the clock. Both include forms
# count: "folder/file.h" and <folder/file.h>. Each violation is printed on a line of its own,
# unwrapped, so that the message can be matched whatever the length of the paths in it.
# Run as: cmake -DSOURCE_DIR=<project> [-DSTAMP=<file to touch>] -P check_layers.cmake
cmake_minimum_required(VERSION 3.18)
set(layers core kernels engines results search console clock web)
set(allowed_core core)
set(allowed_kernels core kernels)
set(allowed_engines core kernels engines)
set(allowed_results core results)
set(allowed_search core engines results search)
set(allowed_console core kernels engines results search console)
set(allowed_clock core clock)
set(allowed_web core kernels engines results search console clock web)

set(violations 0)
foreach(folder ${layers})
  file(GLOB files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">/]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"<]*[\"<]([^\">/]+)/.*$" "\\1" included "${line}")
      # <sys/stat.h> and the like are not folders of this project.
      if(included IN_LIST layers AND NOT included IN_LIST allowed_${folder})
        string(REPLACE ";" ", " allowed "${allowed_${folder}}")
        message(STATUS "layer violation: ${file}: includes ${included}/, but ${folder}/ may include only ${allowed}")
        math(EXPR violations "${violations} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) reach a higher layer")
endif()
if(DEFINED STAMP)
  file(TOUCH ${STAMP})
endif()
