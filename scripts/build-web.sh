#!/usr/bin/env bash
# Builds the browser edition into build-web/site/: index.html, its styles and scripts, the
# WebAssembly module three times, with the SIMD128 kernel, without it, and with the SIMD128 kernel
# and the fast walk on threads for a cross-origin isolated page (the page loads the one the
# browser runs), the web app manifest with its icons (drawn here) and the service worker that
# caches the site for offline use under the build's version. Two trees: build-web/wasm gives the
# first two from the same objects but the kernel's, build-web/threads the third, compiled with
# -pthread throughout. Installs Emscripten with apt-get when it is missing and it can (as root on
# Debian). Any static server serves the site, e.g. python3 -m http.server -d build-web/site 8000.
# TARVEX_WEB_BUILD_DIR moves build-web/ elsewhere; extra arguments are more targets to build in
# build-web/wasm (for example kernel_agreement_check kernel_agreement_check_baseline).
# TARVEX_WARNINGS_AS_ERRORS=ON (as CI sets it) makes a warning in the project's own code fail it.
set -euo pipefail
cd "$(dirname "$0")/.."

. scripts/need.sh
. scripts/common.sh
need cmake make emcc node wasm-dis
# Debian's Emscripten runs its JavaScript optimizer with Node, which finds acorn only here.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

out=${TARVEX_WEB_BUILD_DIR:-build-web}
for tree in wasm threads; do
  threads=$([ "$tree" = threads ] && echo ON || echo OFF)
  # Threads need every object compiled with -pthread (shared memory, atomics).
  emcmake cmake -S . -B "$out/$tree" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DTARVEX_WARNINGS_AS_ERRORS="${TARVEX_WARNINGS_AS_ERRORS:-OFF}" \
    -DTARVEX_WEB_THREADS="$threads" -DCMAKE_CXX_FLAGS="$([ "$threads" = ON ] && echo -pthread)" >/dev/null
  if [ "$tree" = threads ]; then
    cmake --build "$out/$tree" -j "$(nproc)" --target tarvex_web_modules
  else
    cmake --build "$out/$tree" -j "$(nproc)" --target tarvex_web_modules "$@"
  fi
done

# The module without the SIMD128 kernel is for engines without SIMD128, where one SIMD128
# instruction anywhere in it would keep the whole module from compiling.
if wasm-dis "$out/wasm/module/baseline/"*.wasm | grep -q -E '\b(v128|[if](8x16|16x8|32x4|64x2))\.'; then
  echo "the baseline module holds SIMD128 instructions" >&2
  exit 1
fi

site=$out/site
rm -rf "$site"
mkdir -p "$site"
cp web/site/* "$site/"
# Each module under the name its build gives it (web/CMakeLists.txt): its files go to the site as
# they are, and its name to tarvex-session.js, which the worker and the tests load it by.
modules=
for variant in simd128 baseline threads; do
  folder=$out/$([ "$variant" = threads ] && echo threads || echo wasm)/module/$variant
  wasm=("$folder/"*.wasm)
  [ "${#wasm[@]}" = 1 ] && [ -f "${wasm[0]}" ] || { echo "not one module in $folder/" >&2; exit 1; }
  cp "$folder/"* "$site/"
  modules+="${modules:+,}\"$variant\":\"$(basename "${wasm[0]}" .wasm)\""
done
sed -i "s/@TARVEX_MODULES@/{$modules}/" "$site/tarvex-session.js"
node web/tools/make_icons.js "$site" 192 512

# The service worker caches every other file of the site under the build's version: the
# program's version and a digest of those files, so that any change makes a new cache.
files=$(cd "$site" && ls | grep -vx sw.js | sort)
digest=$(cd "$site" && cat $files | sha256sum | cut -c1-16)
list=$(printf '%s\n' $files | sed 's/.*/"&"/' | paste -sd, -)
sed -i -e "s/@TARVEX_SITE_VERSION@/$(project_version)-$digest/" -e "s/@TARVEX_SITE_FILES@/[$list]/" "$site/sw.js"
echo "site: $site (python3 -m http.server -d $site 8000, then http://127.0.0.1:8000/)"
