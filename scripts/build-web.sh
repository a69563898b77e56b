#!/usr/bin/env bash
# Builds the browser edition into build-web/site/: index.html, its styles and scripts, the
# WebAssembly module three times, with the SIMD128 kernel, without it, and with the SIMD128 kernel
# and the fast walk on threads for a cross-origin isolated page (the page loads the one the
# browser runs), the web app manifest with its icons (drawn here) and the service worker that
# caches the site for offline use under the build's version. Installs Emscripten with apt-get
# when it is missing and it can (as root on Debian). Any static server serves the site, e.g. python3 -m http.server -d build-web/site 8000.
# TARVEX_WEB_BUILD_DIR moves build-web/ elsewhere; extra arguments are more targets to build in
# both trees (for example kernel_agreement_check).
set -euo pipefail
cd "$(dirname "$0")/.."

. scripts/need.sh
. scripts/common.sh
need cmake make emcc node
# Debian's Emscripten runs its JavaScript optimizer with Node, which finds acorn only here.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

out=${TARVEX_WEB_BUILD_DIR:-build-web}
variants="simd128 baseline threads"
for variant in $variants; do
  simd=$([ "$variant" = baseline ] && echo OFF || echo ON)
  threads=$([ "$variant" = threads ] && echo ON || echo OFF)
  # Threads need every object compiled with -pthread (shared memory, atomics).
  emcmake cmake -S . -B "$out/$variant" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DTARVEX_SIMD128_KERNEL="$simd" -DTARVEX_WEB_THREADS="$threads" \
    -DCMAKE_CXX_FLAGS="$([ "$threads" = ON ] && echo -pthread)" >/dev/null
  if [ "$variant" = threads ]; then
    cmake --build "$out/$variant" -j "$(nproc)" --target tarvex_web_module
  else
    cmake --build "$out/$variant" -j "$(nproc)" --target tarvex_web_module "$@"
  fi
done

site=$out/site
rm -rf "$site"
mkdir -p "$site"
cp web/site/* "$site/"
# Each module under the name its build gives it (web/CMakeLists.txt): its files go to the site as
# they are, and its name to tarvex-session.js, which the worker and the tests load it by.
modules=
for variant in $variants; do
  wasm=("$out/$variant/module/"*.wasm)
  [ "${#wasm[@]}" = 1 ] && [ -f "${wasm[0]}" ] || { echo "not one module in $out/$variant/module/" >&2; exit 1; }
  cp "$out/$variant/module/"* "$site/"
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
