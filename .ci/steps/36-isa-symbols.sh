#!/usr/bin/env bash
# CI: the instruction-set files must not define a symbol that other files could share. A weak
# (inline or template) function emitted by them is compiled with their vector flags, and the
# linker may keep that copy for portable code, which would then fault on processors without
# those instructions. Unoptimised builds emit every inline function, so they show it.
set -euo pipefail
cd "$(dirname "$0")/../.."

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
compiler=${CXX:-c++}
status=0
for kernel in "avx2:-mavx2" "avx512:-mavx512f -mavx512bw -mavx512vl"; do
  name=${kernel%%:*}
  flags=${kernel#*:}
  # shellcheck disable=SC2086
  "$compiler" -std=c++20 -O0 -DTARVEX_X86_KERNELS=1 $flags -I. -c "core/window_kernel_$name.cpp" -o "$scratch/$name.o"
  shared=$(nm -C "$scratch/$name.o" | awk '$2 ~ /^[WVu]$/' || true)
  if [ -n "$shared" ]; then
    echo "FAIL: core/window_kernel_$name.cpp defines symbols other files may share:"
    echo "$shared"
    status=1
  fi
done
[ "$status" = 0 ] && echo "instruction-set files: no shared symbols"
exit "$status"
