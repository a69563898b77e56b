# Sourced by the CI steps that build with clang: need_clang FLAGS... makes sure that clang++ can
# link a program with those flags (its sanitizer and fuzzer runtimes), installing clang and its
# runtime with apt-get when it cannot and this is root on Debian.
need_clang() {
  local probe='int main() {}'
  case " $* " in *fuzzer*) probe='extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' ;; esac
  links() { command -v clang++ >/dev/null && echo "$probe" | clang++ -x c++ "$@" -o /dev/null - 2>/dev/null; }
  links "$@" && return 0
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends clang libclang-rt-dev >/dev/null
  fi
  links "$@" || { echo "missing: clang with its runtimes for $* (e.g. sudo apt-get install clang libclang-rt-dev)" >&2; exit 1; }
}
