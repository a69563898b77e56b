# The layers, lowest first, and what each may include: the one list that the build
# (CMakeLists.txt, one library per folder) and the layer check (check_layers.cmake) read, and
# that every folder's README repeats on its "May include:" line (the check compares them).
# core/ is the game's vocabulary; checks/ (what the game shows of a seed, and the IDs a new game
# gives) builds on core/; kernels/ (the compiled window test and its kernels, and the ID kernels,
# which seed the twister of checks/) on core/ and checks/; engines/ on core/ and kernels/;
# results/ (the result files, the criteria line and the console's writes) on core/; search/ (the
# run that ties an engine to the console and the files) on engines/ and results/; dialogue/ (the
# answer readers and the questions) on results/ and core/; clock/ (moments and seeds, the nearby
# seeds and the outcome of a try, the timer's plan, the ID search over a year's seeds) on core/,
# checks/, and kernels/ and engines/ (the ID kernels, and the worker pool the search runs on).
# The two programs' folders, console/ (tarvex) and time/ (tarvex-time), sit on the libraries they
# use, and no library includes either: web/ (the browser edition) builds on every library but the
# programs'.
set(TARVEX_LAYERS core checks kernels engines results search dialogue clock console time web)
set(TARVEX_ALLOWED_core core)
set(TARVEX_ALLOWED_kernels core checks kernels)
set(TARVEX_ALLOWED_engines core kernels engines)
set(TARVEX_ALLOWED_results core results)
set(TARVEX_ALLOWED_search core engines results search)
set(TARVEX_ALLOWED_dialogue core results dialogue)
set(TARVEX_ALLOWED_checks core checks)
set(TARVEX_ALLOWED_clock core checks kernels engines clock)
set(TARVEX_ALLOWED_console core engines results search dialogue console)
set(TARVEX_ALLOWED_time core checks clock results time)
set(TARVEX_ALLOWED_web core kernels engines results search dialogue checks clock web)

# The files of a layer: every header and source in its folder and in every folder under it, the
# one list that the layer check reads and the build checks again when it changes. Extra arguments
# go to file(GLOB_RECURSE) before the patterns (the build passes CONFIGURE_DEPENDS).
function(tarvex_layer_files out root layer)
  file(GLOB_RECURSE files ${ARGN} ${root}/${layer}/*.h ${root}/${layer}/*.cpp)
  set(${out} ${files} PARENT_SCOPE)
endfunction()
