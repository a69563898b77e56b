# shellcheck shell=bash disable=SC2034  # the names it defines are used by the scripts
# What the scripts and CI steps share beside the installer (scripts/need.sh). Sourced from the
# project's root, after need.sh where a tool must be installed first:
#
#   . scripts/common.sh
#
# It defines functions and a few names, and runs nothing itself.

# The project's version, as CMakeLists.txt's project() gives it: the one the programs print.
project_version() { sed -n 's/^project(Tarvex VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt; }

# version_mismatch DIR: one line for each of DIR's tarvex and tarvex-time that does not give the
# project's version (tarvex in its banner, tarvex-time for --version); nothing when both do.
version_mismatch() {
  local version banner said
  version=$(project_version)
  banner=$("$1/tarvex" </dev/null | head -1)
  [ "$banner" = "Tarvex version $version - by Zintho" ] ||
    echo "$1/tarvex starts with '$banner', not the banner of version $version"
  said=$("$1/tarvex-time" --version </dev/null)
  [ "$said" = "tarvex-time $version" ] || echo "$1/tarvex-time --version says '$said', not 'tarvex-time $version'"
}

# configure_mingw BUILD: the Windows cross build (MinGW-w64, statically linked, Release, without
# the tests), the one configuration that the Windows check and the release both make, so that
# either reuses the other's build. CMake's own output goes to standard output.
configure_mingw() {
  cmake -S . -B "$1" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTARVEX_WARNINGS_AS_ERRORS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
}

# uses_mingw_dlls PROGRAM: true when the .exe needs a MinGW runtime DLL beside it (a Windows
# player has none: every program must be linked statically).
uses_mingw_dlls() {
  x86_64-w64-mingw32-objdump -p "$1" | grep -qiE 'DLL Name: (libstdc|libgcc|libwinpthread)'
}

# configure_sanitized BUILD SANITIZERS [CMAKE_ARGUMENT...]: a Clang build of everything with the
# sanitizers (a -fsanitize= list) stopping at their first report, at -O1 with line tables
# (optimised tests, readable reports, a shorter build than -O2 -g), without the benchmarks.
# Installs CMake, Clang and its sanitizer runtimes first where they are missing (need.sh).
configure_sanitized() {
  local build=$1 sanitizers=$2
  shift 2
  need cmake make clang++ clang-rt
  cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=$sanitizers -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$sanitizers" \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON "$@" >/dev/null
}

# start_wine WORK: sets wine and wineserver to Wine's launcher and server as its packages put them
# on the PATH (`wine64` where a 64-bit loader of its own is installed, else `wine`: Debian's
# package, which runs the 64-bit loader when it is the one installed, and the only name in newer
# releases), points Wine at a prefix of its own in WORK/prefix, quiet and without Mono or Gecko,
# and makes that prefix in the background (the first start takes some seconds; its output goes
# to WORK/wineboot.log). wine_ready waits until it is made; stop_wine, for a trap, ends its server.
start_wine() {
  wine=$(command -v wine64 || command -v wine)
  wineserver=$(command -v wineserver64 || command -v wineserver)
  export WINEDEBUG=-all WINEPREFIX="$1/prefix" WINEDLLOVERRIDES="mscoree,mshtml="
  "$wine" wineboot --init </dev/null >"$1/wineboot.log" 2>&1 &
  wine_booting=$!
}
wine_ready() {
  wait "$wine_booting" || true
  "$wineserver" -w || true
}
stop_wine() { [ -z "${wineserver:-}" ] || "$wineserver" -k 2>/dev/null || true; }

# run_in DIR SETUP ANSWERS PROGRAM...: PROGRAM (with its arguments) on the answer file ANSWERS,
# started in DIR (made when missing) after the shell command SETUP has run there; its standard
# output goes to DIR/console.out, its standard error to DIR/console.err, its exit status to
# DIR/status.
run_in() {
  local dir=$1 setup=$2 input=$3
  shift 3
  mkdir -p "$dir"
  (cd "$dir" && eval "$setup")
  local status=0
  (cd "$dir" && "$@" <"$input" >console.out 2>console.err) || status=$?
  echo "$status" >"$dir/status"
}

# fail CASE WHY: one line naming the failed case and why, counted in `failures`; a check goes
# on after it and ends with a count (end_of_checks).
failures=0
fail() {
  echo "FAIL [$1]: $2"
  failures=$((failures + 1))
}

# end_of_checks NAME PASSED: exits with 1 after "NAME: N failure(s)" when any case failed, else
# prints "NAME: PASSED".
end_of_checks() {
  if [ "$failures" -gt 0 ]; then
    echo "$1: $failures failure(s)"
    exit 1
  fi
  echo "$1: $2"
}

# Answer files (printf formats, one answer a line) that the Windows check and the release step
# run both programs on, whose files must then be the same.
# A narrow search, solved from the IV targets (a second under Wine): any nature, not shiny, no
# Hidden Power, IVs at least 31 in all stats but Speed, default delays.
narrow_search_answers='\nn\n\nn\n31\n31\n31\n31\n31\n0\n\n\n'
# A loose one, which the vector kernels sweep over the whole cycle on worker threads: TIMID,
# shiny for TID 12345 and SID 54321, no Hidden Power, IVs at least 24 in four stats.
loose_search_answers='timid\ny\n12345\n54321\n\nn\n24\n0\n24\n24\n0\n24\n\n\n'
