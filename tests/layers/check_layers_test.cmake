# The layer check's own test: the fixture of this folder, copied under paths of several lengths
# (CMake wraps long messages, so a path's length once decided whether a violation could be read),
# must fail with one line per violation, for both include forms, for a file two folders below
# the layer's own and for a README whose "May include:" paragraph names a folder the layer may
# not include; the same tree without them must pass.
# Run as: cmake -DCHECK=<check_layers.cmake> -DFIXTURE=<this folder> -DWORK=<scratch folder> -P ...
cmake_minimum_required(VERSION 3.18)
set(expected
  "reaches_up.h: includes results/, but core/ may include only core"
  "reaches_up_angled.h: includes search/, but core/ may include only core"
  "nested/deeper/reaches_up_nested.cpp: includes engines/, but core/ may include only core"
  "core/README.md: says core/ may include core, results, but layers.cmake lets it include core")
set(failures 0)
file(REMOVE_RECURSE ${WORK})
foreach(length 1 17 64 150)
  string(REPEAT "d" ${length} name)
  set(tree ${WORK}/${name})
  file(MAKE_DIRECTORY ${tree})
  file(COPY ${FIXTURE}/core DESTINATION ${tree})
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(status EQUAL 0)
    message(SEND_ERROR "a folder name of ${length} characters: the check passed a tree that reaches up")
    math(EXPR failures "${failures} + 1")
  endif()
  foreach(line ${expected})
    string(FIND "${out}${err}" "${line}" at)
    if(at EQUAL -1)
      message(SEND_ERROR "a folder name of ${length} characters: no line says '${line}':\n${out}${err}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
  file(REMOVE ${tree}/core/reaches_up.h ${tree}/core/reaches_up_angled.h
              ${tree}/core/nested/deeper/reaches_up_nested.cpp)
  file(WRITE ${tree}/core/README.md "# core/\n\nMay include: `core/`.\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "a folder name of ${length} characters: a clean tree failed:\n${out}${err}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} failure(s)")
endif()
