# The one installer. Sourced by every script and CI step:
#
#   . scripts/need.sh
#   need cmake make g++ gtest        # installs what is missing (as root on Debian), or fails
#   want groff || echo "..."         # the same, but outside CI a missing tool is only a skip
#
# Each name is a tool on the PATH or a library the build looks for; need_package maps it to the
# Debian package that brings it. Every package is named outright and installed without its
# recommendations, so what a script gets never depends on which script ran first on a bare
# machine. When something is still missing, need prints one line naming it and returns 1 (a
# script under `set -e` stops there). want does the same under CI=true, where nothing may be
# skipped in silence; elsewhere it says what it skips and returns 1 for the caller to skip it.

need_package() {
  case $1 in
    c++ | g++) echo g++ ;;
    clang++) echo clang ;;
    clang-rt) echo libclang-rt-dev ;;
    gtest) echo libgtest-dev ;;
    benchmark) echo libbenchmark-dev ;;
    ninja) echo ninja-build ;;
    x86_64-w64-mingw32-g++-posix) echo g++-mingw-w64-x86-64-posix ;;
    wine | wineserver) echo wine ;;
    emcc | emcmake) echo emscripten ;;
    wasm-dis) echo binaryen ;;
    node) echo nodejs ;;
    man) echo man-db ;;
    dpkg-shlibdeps) echo dpkg-dev ;;
    dpkg-deb) echo dpkg ;;
    apt-get) echo apt ;;
    cpack) echo cmake ;;
    x86_64-w64-mingw32-strip | x86_64-w64-mingw32-objdump) echo binutils-mingw-w64-x86-64 ;;
    strip) echo binutils ;;
    sha256sum) echo coreutils ;;
    *) echo "$1" ;;
  esac
}

# Libraries are there when their headers are where Debian's packages put them; the sanitizer and
# fuzzer runtimes when clang++ links a program with them.
need_present() {
  case $1 in
    gtest) [ -f /usr/include/gtest/gtest.h ] || [ -f /usr/local/include/gtest/gtest.h ] ;;
    benchmark) [ -f /usr/include/benchmark/benchmark.h ] || [ -f /usr/local/include/benchmark/benchmark.h ] ;;
    clang-rt)
      command -v clang++ >/dev/null &&
        need_links -fsanitize=address,undefined 'int main() {}' &&
        need_links -fsanitize=thread 'int main() {}' &&
        need_links -fsanitize=fuzzer 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' ;;
    wine) command -v wine64 >/dev/null || command -v wine >/dev/null ;;
    wineserver) command -v wineserver64 >/dev/null || command -v wineserver >/dev/null ;;
    *) command -v "$1" >/dev/null ;;
  esac
}

need_links() { echo "$2" | clang++ -x c++ "$1" -o /dev/null - 2>/dev/null; }

need_can_install() { [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; }

# apt-get update once for a whole CI run or script tree: the children inherit the mark.
need_apt_install() {
  if [ -z "${TARVEX_APT_UPDATED:-}" ]; then
    apt-get update -qq >/dev/null 2>&1 || true
    export TARVEX_APT_UPDATED=1
  fi
  local package
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" >/dev/null 2>&1 && return 0
  # One package the archive lacks fails them all: then each on its own.
  for package in "$@"; do
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$package" >/dev/null 2>&1 || true
  done
}

# need_missing NAME...: prints the names that are not there, one a line.
need_missing() {
  local name
  for name in "$@"; do
    need_present "$name" || echo "$name"
  done
}

# need_install NAME...: installs what is missing when it can; returns 1, after one line on
# standard error naming each thing still missing, when something is.
need_install() {
  local missing packages=() name
  missing=$(need_missing "$@")
  [ -z "$missing" ] && return 0
  if need_can_install; then
    for name in $missing; do packages+=("$(need_package "$name")"); done
    # shellcheck disable=SC2046
    need_apt_install $(printf '%s\n' "${packages[@]}" | sort -u) || true
    missing=$(need_missing $missing)
    [ -z "$missing" ] && return 0
  fi
  for name in $missing; do
    echo "missing: $name (Debian package $(need_package "$name"): sudo apt-get install $(need_package "$name"))" >&2
  done
  return 1
}

need() { need_install "$@"; }

want() {
  need_install "$@" && return 0
  [ "${CI:-}" = true ] && exit 1
  echo "skipped: the check that needs $* (not in CI, so it may be skipped)" >&2
  return 1
}
