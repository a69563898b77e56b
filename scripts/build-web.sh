#!/usr/bin/env bash
# Builds the browser edition into build-web/site/: index.html, its styles and scripts, and the
# WebAssembly module twice, with the SIMD128 kernel and without it (the page loads the one the
# browser runs). Installs Emscripten with apt-get when it is missing and it can (as root on
# Debian). Any static server serves the site, e.g. python3 -m http.server -d build-web/site 8000.
# TARVEX_WEB_BUILD_DIR moves build-web/ elsewhere; extra arguments are more targets to build in
# both trees (for example kernel_agreement_check).
set -euo pipefail
cd "$(dirname "$0")/.."

. scripts/need.sh
need cmake make emcc node
# Debian's Emscripten runs its JavaScript optimizer with Node, which finds acorn only here.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

out=${TARVEX_WEB_BUILD_DIR:-build-web}
for variant in simd128 baseline; do
  simd=$([ "$variant" = simd128 ] && echo ON || echo OFF)
  emcmake cmake -S . -B "$out/$variant" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DTARVEX_SIMD128_KERNEL="$simd" >/dev/null
  cmake --build "$out/$variant" -j "$(nproc)" --target tarvex_web_module "$@"
done

site=$out/site
rm -rf "$site"
mkdir -p "$site"
cp web/site/* "$site/"
cp "$out/simd128/module/tarvex-simd128.js" "$out/simd128/module/tarvex-simd128.wasm" \
   "$out/baseline/module/tarvex-baseline.js" "$out/baseline/module/tarvex-baseline.wasm" "$site/"
echo "site: $site (python3 -m http.server -d $site 8000, then http://127.0.0.1:8000/)"
