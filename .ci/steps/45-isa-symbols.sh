#!/usr/bin/env bash
# CI: the instruction-set files (kernels/isa/<target>.cpp, one for each target of
# kernels/isa_targets.def) must not define a symbol that other files could share. A weak
# (inline or template) function emitted by them is compiled with their vector flags, and the
# linker may keep that copy for portable code, which would then fault on processors without
# those instructions. Checked on the objects of the builds CI has made by now (GCC Release,
# Clang with sanitizers, Clang with ThreadSanitizer): the code as it is really compiled. Weak
# code shows as W in nm's listing of an ELF object; V and u are weak data (type information and
# pointers that the sanitizer builds emit), which runs on no processor.
set -euo pipefail
cd "$(dirname "$0")/../.."

status=0
checked=0
for build in "${TARVEX_BUILD_DIR:-build}" "${TARVEX_CLANG_BUILD_DIR:-build-clang}" "${TARVEX_TSAN_BUILD_DIR:-build-tsan}"; do
  for object in "$build"/kernels/CMakeFiles/tarvex_kernels.dir/isa/*.cpp.o; do
    [ -f "$object" ] || continue
    checked=$((checked + 1))
    shared=$(nm -C "$object" | awk '$2 == "W"' || true)
    if [ -n "$shared" ]; then
      echo "FAIL: $object defines symbols other files may share:"
      echo "$shared"
      status=1
    fi
  done
done
if [ "$checked" = 0 ]; then
  echo "FAIL: no instruction-set object found to check (was nothing built?)"
  exit 1
fi
[ "$status" = 0 ] && echo "instruction-set files: no shared symbols in $checked objects"
exit "$status"
