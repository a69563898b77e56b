#!/usr/bin/env bash
# CI: the release bundles, made by scripts/release.sh from the builds CI has already made
# (scripts/test.sh's Release build, 40-windows.sh's MinGW build, 50-web.sh's site), each used as
# a player uses it, and made again from a clone at another path to the same bytes:
# - the Debian package installed with apt-get, its tarvex run in an empty folder against the
#   build's own run byte for byte, its man pages found by man, and removed without a trace
#   (scripts/release.sh has already held it to lintian without an error);
# - the Windows zip unpacked, its tarvex.exe run under Wine in its own folder, as a double-click
#   starts it, and from another folder, against the Linux run byte for byte;
# - the web zip unpacked into a fresh folder, served and driven in headless Chromium by the
#   page's tests, which run here only (the module's tests under Node ran in 50-web.sh on the
#   same bytes, which scripts/release.sh has compared with the zip's);
# - the second release's SHA256SUMS the same as the first's; it builds while the page, the
#   package and the Windows zip are tried;
# - scripts/release.sh stopping with one line, and dist/ left as it was, on a tree with a change,
#   without a tool it cannot install, and when a bundle fails its check.
# Prints the time of each part.
set -euo pipefail
cd "$(dirname "$0")/../.."

started=$(date +%s)
lap() { echo "release: $1 after $(($(date +%s) - started)) s"; }

. scripts/need.sh
. scripts/common.sh
need git apt-get dpkg man unzip node npm wine wineserver || exit 1
[ -n "${TARVEX_CHROMIUM:-}" ] || need chromium || exit 1
[ "$(id -u)" = 0 ] || { echo "missing: root, to install the Debian package with apt-get" >&2; exit 1; }

native=$(realpath "${TARVEX_BUILD_DIR:-build}")
for build in "$native" "${TARVEX_MINGW_BUILD_DIR:-build-mingw}" "${TARVEX_WEB_BUILD_DIR:-build-web}"; do
  # Not fatal (scripts/release.sh makes what is missing), but CI's time relies on the reuse.
  [ -f "$build/CMakeCache.txt" ] || [ -d "$build/site" ] || echo "release: no build in $build to reuse; it is built now"
done
scripts/release.sh
lap "release made"
version=$(project_version)
dist=$PWD/dist

work=$(mktemp -d)
cleanup() {
  stop_wine
  # The second release, when the step stops early, finishes before its folder goes.
  [ -z "${second:-}" ] || wait "$second" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# The first start of Wine makes its prefix (some seconds); it runs while the package is tested.
start_wine "$work"

# The Windows check's narrow search and a shiny one with a Hidden Power filter: both files have
# lines to compare.
# shellcheck disable=SC2059
printf "$narrow_search_answers" >"$work/narrow"
printf 'timid\ny\n12345\n54321\n70\nice\nn\n0\n0\n0\n0\n0\n0\n600\n700\n' >"$work/shiny"
# same CASE DIR REFERENCE: the console, the exit status and both files as in the reference run.
same() {
  local file
  for file in status console.out console.err Spreads.txt Spreads.csv; do
    cmp -s "$2/$file" "$3/$file" || fail "$1" "$file differs from the build's own run"
  done
  [ -s "$3/Spreads.csv" ] || fail "$1" "the search found nothing, so no result lines were compared"
}
for answers in narrow shiny; do
  run_in "$work/reference/$answers" : "$work/$answers" "$native/tarvex"
done

# --- the same bytes from a clone at another path, with builds of its own, made in the background from
# the start, while the rest of this step, which needs little of the processors, goes on
clone=$work/another/checkout/of/tarvex
git clone -q --no-hardlinks "$PWD" "$clone"
git -C "$clone" checkout -q --detach "$(git rev-parse HEAD)"
(cd "$clone" && env -u TARVEX_BUILD_DIR -u TARVEX_MINGW_BUILD_DIR -u TARVEX_WEB_BUILD_DIR \
  scripts/release.sh >"$work/second.log" 2>&1) &
second=$!

# --- the web zip, in a fresh folder that nothing else has touched, driven by the page's tests
# in headless Chromium, axe-core (at the version package-lock.json pins) checking each state;
# the screenshots go to the web build's folder
unzip -q "$dist/tarvex-$version-web.zip" -d "$work/site"
npm ci --no-audit --no-fund >/dev/null
# shellcheck disable=SC2046
TARVEX_BUILD_DIR=$native TARVEX_WEB_SITE=$work/site TARVEX_WEB_SCREENSHOTS=${TARVEX_WEB_BUILD_DIR:-build-web}/screenshots \
  node --test $(grep -l "require('./chromium.js')" tests/web/*.test.js) >"$work/web.log" 2>&1 || { grep -A25 "^ *not ok" "$work/web.log" | head -120; fail web "the page's tests fail on the unpacked web zip"; }
grep -E '^# (tests|pass|fail)' "$work/web.log" | tr '\n' ' '
echo
lap "web zip checked"

# --- the Debian package
deb=$dist/tarvex_${version}_amd64.deb
if dpkg -s tarvex >/dev/null 2>&1; then apt-get remove -y -qq tarvex >/dev/null; fi
apt-get install -y -qq --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
  { tail -3 "$work/apt.log"; fail deb "apt-get install $deb failed"; }
[ "$(command -v tarvex)" = /usr/bin/tarvex ] || fail deb "tarvex on the PATH is '$(command -v tarvex)', not /usr/bin/tarvex"
for answers in narrow shiny; do
  run_in "$work/deb/$answers" : "$work/$answers" /usr/bin/tarvex
  same "deb $answers" "$work/deb/$answers" "$work/reference/$answers"
done
mismatch=$(version_mismatch /usr/bin)
[ -z "$mismatch" ] || fail deb "$mismatch"
[ "$(/usr/bin/tarvex-time 8705028b 2027)" = "$("$native/tarvex-time" 8705028b 2027)" ] ||
  fail deb "/usr/bin/tarvex-time lists other dates than the build's"
pages=$(man -w tarvex tarvex-time 2>&1) || true
[ "$pages" = $'/usr/share/man/man1/tarvex.1.gz\n/usr/share/man/man1/tarvex-time.1.gz' ] ||
  fail deb "man -w tarvex tarvex-time finds '$pages'"
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\.||')
apt-get remove -y -qq tarvex >"$work/apt.log" 2>&1 || { tail -3 "$work/apt.log"; fail deb "apt-get remove tarvex failed"; }
for file in $files /usr/share/doc/tarvex; do
  [ ! -e "$file" ] || fail deb "$file is left after apt-get remove"
done
[ "$(dpkg-query -W -f='${db:Status-Status}' tarvex 2>/dev/null || true)" != installed ] || fail deb "tarvex is still installed"
lap "Debian package checked"

# --- the Windows zip
unzip -q "$dist/tarvex-$version-windows-x86_64.zip" -d "$work/windows"
folder=$work/windows/tarvex-$version-windows-x86_64
wine_ready
for answers in narrow shiny; do
  # In the program's own folder, as a double-click starts it.
  run_in "$folder" : "$work/$answers" "$wine" "$folder/tarvex.exe"
  mkdir -p "$work/windows-own/$answers"
  mv "$folder"/{status,console.out,console.err,Spreads.txt,Spreads.csv} "$work/windows-own/$answers/" 2>/dev/null || true
  same "windows $answers in its folder" "$work/windows-own/$answers" "$work/reference/$answers"
  # From another folder: the files go to the current folder, none to the program's.
  run_in "$work/windows-elsewhere/$answers" : "$work/$answers" "$wine" "$folder/tarvex.exe"
  same "windows $answers from another folder" "$work/windows-elsewhere/$answers" "$work/reference/$answers"
  for file in Spreads.txt Spreads.csv; do
    [ ! -e "$folder/$file" ] || fail "windows $answers from another folder" "$file was written beside tarvex.exe"
  done
done
on_windows=$(cd "$work" && "$wine" "$folder/tarvex-time.exe" 8705028b 2027 | sha256sum)
[ "$on_windows" = "$("$native/tarvex-time" 8705028b 2027 | sha256sum)" ] || fail windows "tarvex-time.exe lists other dates than Linux"
lap "Windows zip checked"

# --- the second release: the same SHA256SUMS
if ! wait "$second"; then
  tail -5 "$work/second.log"
  fail reproducible "the release from $clone failed"
elif ! cmp -s "$dist/SHA256SUMS" "$clone/dist/SHA256SUMS"; then
  fail reproducible "the release from another path has other bytes: $(diff "$dist/SHA256SUMS" "$clone/dist/SHA256SUMS" | grep '^>' | tr '\n' ' ')"
fi
lap "second release from another path compared"
[ -f "$clone/dist/SHA256SUMS" ] || { echo "release: $failures failure(s)"; exit 1; }
cp "$clone/dist/SHA256SUMS" "$work/second.sums"

# --- refusals, in the clone, whose builds are warm now: each stops with one line on standard
# error and leaves dist/ as the second release left it.
# refused CASE WORDS COMMAND...: scripts/release.sh, run by the command, fails, says WORDS in one
# line at the end, and leaves dist/ as it was and no half-made one.
refused() {
  local name=$1 words=$2
  shift 2
  if (cd "$clone" && "$@" >"$work/refused.out" 2>"$work/refused.err"); then
    fail "refused $name" "scripts/release.sh succeeded"
  fi
  tail -1 "$work/refused.err" | grep -q -- "$words" ||
    fail "refused $name" "the last line is not about '$words': $(tail -1 "$work/refused.err")"
  cmp -s "$clone/dist/SHA256SUMS" "$work/second.sums" || fail "refused $name" "dist/ was changed"
  [ ! -e "$clone/dist.new" ] || fail "refused $name" "a half-made dist.new/ is left"
}
echo "# a change" >>"$clone/CMakeLists.txt"
refused "a changed tree" "uncommitted changes" scripts/release.sh
git -C "$clone" checkout -q CMakeLists.txt
# zip missing, and no apt-get on the PATH to install it with.
tools=$work/tools
mkdir "$tools"
for dir in /usr/local/bin /usr/bin /bin /usr/sbin /sbin; do
  for tool in "$dir"/*; do
    case ${tool##*/} in zip | apt-get) continue ;; esac
    [ -e "$tools/${tool##*/}" ] || ln -s "$tool" "$tools/${tool##*/}"
  done
done
refused "without zip" "missing: zip" env PATH="$tools" scripts/release.sh
# A lintian that finds an error: the package's own check fails, after every build.
mkdir "$work/failing"
printf '#!/bin/sh\necho "E: tarvex: an error lintian finds"\nexit 2\n' >"$work/failing/lintian"
chmod +x "$work/failing/lintian"
refused "a bundle's failed check" "lintian finds errors" env PATH="$work/failing:$PATH" scripts/release.sh
lap "refusals checked"

end_of_checks release "every bundle works as a player uses it, and a clone at another path makes the same bytes"
