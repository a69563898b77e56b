#!/usr/bin/env bash
# Makes the release bundles of the commit checked out, in dist/:
#
#   tarvex-<version>-windows-x86_64.zip   tarvex.exe, tarvex-time.exe, README.txt and the two
#                                         manuals as text, all with CR LF line ends
#   tarvex_<version>_amd64.deb            /usr/bin/tarvex and tarvex-time, their man pages and
#                                         /usr/share/doc/tarvex (CPack, cmake/release-deb.cmake)
#   tarvex-<version>-linux-x86_64.tar.gz  the same programs and man pages, under bin/ and share/,
#                                         with README.txt and copyright.txt
#   tarvex-<version>-web.zip              the browser edition's site, exactly build-web/site/,
#                                         with README.txt and copyright.txt beside it
#   SHA256SUMS                            the checksums of the four
#
# Each README is its doc/README*.txt.in with the version filled in; copyright.txt is
# doc/copyright, which the package holds as /usr/share/doc/tarvex/copyright.
#
# The same commit gives the same bytes in any checkout on the same machine: times come from the
# commit (SOURCE_DATE_EPOCH), the build paths stay out of the programs (the project's CMake maps
# them away), and the archives list their files in name order, as root's, with fixed modes.
# Reuses the builds it finds (TARVEX_BUILD_DIR, default build, a Release build such as
# scripts/test.sh makes; TARVEX_MINGW_BUILD_DIR, default build-mingw; TARVEX_WEB_BUILD_DIR,
# default build-web) and builds only the programs in them. Installs missing tools when root.
#
# Prints a line on standard output as each step begins. Stops with one line on standard error,
# leaving dist/ as it was, when a tool is missing, when the tree has uncommitted changes (a
# release is of a commit) or when a bundle fails its own check; a successful run replaces dist/
# whole.
set -euo pipefail
cd "$(dirname "$0")/.."

die() {
  echo "release: $*" >&2
  exit 1
}

started=$(date +%s)
# step WHAT: one line as a step begins, so that a release of some minutes shows where it is.
step() { echo "release: $* ($(($(date +%s) - started)) s so far)"; }

. scripts/need.sh
. scripts/common.sh
step "the tools, installing what is missing"
need git cmake cpack make g++ strip x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-strip \
  x86_64-w64-mingw32-objdump emcc node dpkg-deb dpkg-shlibdeps lintian zip unzip groff gzip tar \
  sha256sum || exit 1

git rev-parse --verify -q HEAD >/dev/null || die "not a git checkout with a commit to release"
[ -z "$(git status --porcelain)" ] ||
  die "the tree has uncommitted changes (git status); a release is of a commit, so commit or stash them"

version=$(project_version)
[ -n "$version" ] || die "no PROJECT_VERSION in CMakeLists.txt"
commit=$(git rev-parse HEAD)
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C
umask 022
maintainer="Tarvex maintainers <maintainers@users.noreply.c-seed-0f326a0b.example>"

new=dist.new
work=$(mktemp -d)
trap 'rm -rf "$work" "$new"' EXIT
rm -rf "$new"
mkdir "$new"
new=$(realpath "$new")

# A build to reuse must be a plain Release build of this tree: not a sanitizer or debug build,
# nor one of another checkout.
check_reused() {
  local build=$1 cache=$1/CMakeCache.txt
  grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$cache" ||
    die "$build is not a Release build; remove it or set its TARVEX_*_BUILD_DIR to another folder"
  grep -qx 'CMAKE_CXX_FLAGS:STRING=' "$cache" ||
    die "$build has compiler flags of its own ($(grep '^CMAKE_CXX_FLAGS:' "$cache")); remove it or use another folder"
  grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$(pwd -P)" "$cache" ||
    die "$build is a build of another checkout; remove it or use another folder"
}

jobs=$(nproc)
# build WHAT COMMAND...: quiet, but the end of the build's output when it fails.
build() {
  local what=$1
  shift
  "$@" >"$work/build.log" 2>&1 || { tail -20 "$work/build.log" >&2; die "$what failed"; }
}
native=${TARVEX_BUILD_DIR:-build}
step "building tarvex and tarvex-time $version in $native"
if [ ! -f "$native/CMakeCache.txt" ]; then
  build "configuring $native" cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
fi
check_reused "$native"
build "building $native" cmake --build "$native" -j "$jobs" --target tarvex tarvex-time

mingw=${TARVEX_MINGW_BUILD_DIR:-build-mingw}
step "building tarvex.exe and tarvex-time.exe in $mingw"
if [ ! -f "$mingw/CMakeCache.txt" ]; then
  build "configuring $mingw" configure_mingw "$mingw"
fi
check_reused "$mingw"
build "building $mingw" cmake --build "$mingw" -j "$jobs" --target tarvex tarvex-time

web=${TARVEX_WEB_BUILD_DIR:-build-web}
step "building the browser edition in $web"
build "building the browser edition in $web" env TARVEX_WEB_BUILD_DIR="$web" scripts/build-web.sh

# The version the programs print is the project's.
mismatch=$(version_mismatch "$native")
[ -z "$mismatch" ] || die "$(head -1 <<<"$mismatch")"

# Fixed modes (programs 755, everything else 644) and every time the commit's.
normalise() {
  local tree=$1
  shift
  find "$tree" -type d -exec chmod 755 {} +
  find "$tree" -type f -exec chmod 644 {} +
  local program
  for program in "$@"; do chmod 755 "$tree/$program"; done
  find "$tree" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# zip_tree DIR ZIP: the files under DIR, by name, without directory entries or the extra fields
# that hold owners and access times (DOS times, in UTC here).
zip_tree() {
  (cd "$1" && find . -type f | sed 's|^\./||' | sort | zip -X -D -9 -q "$2" -@)
}

# fill_in TEMPLATE: a doc/*.in file with the version filled in.
fill_in() { sed "s/@PROJECT_VERSION@/$version/g" "$1"; }

# Every line of a file ends with CR LF.
crlf_only() { [ "$(grep -c $'\r$' "$1")" = "$(wc -l <"$1")" ] && [ "$(tail -c1 "$1" | od -An -c | tr -d ' ')" = '\n' ]; }

# The same file list in an archive as expected, or the bundle's check fails.
check_list() {
  local bundle=$1 listed=$2 expected=$3
  [ "$listed" = "$expected" ] || die "$bundle holds other files than it should: $(diff <(echo "$expected") <(echo "$listed") | grep '^[<>]' | tr '\n' ' ')"
}

# The man pages as a Windows player reads them in Notepad: plain text without overstriking,
# left-aligned and unhyphenated (justified lines read badly outside a terminal), CR LF.
render_page() {
  sed '/^\.TH /a .ad l' "$1" | groff -man -Tascii -P-cbou -rHY=0 2>"$work/groff.err" | sed 's/$/\r/' >"$2"
  [ ! -s "$work/groff.err" ] || die "rendering $1: $(head -1 "$work/groff.err")"
}

# --- the Windows zip
win_name=tarvex-$version-windows-x86_64
step "the Windows zip, $win_name.zip"
win=$work/windows/$win_name
mkdir -p "$win"
for program in tarvex tarvex-time; do
  x86_64-w64-mingw32-strip -o "$win/$program.exe" "$mingw/$program.exe"
  if uses_mingw_dlls "$win/$program.exe"; then
    die "$program.exe needs MinGW runtime DLLs; it must be linked statically"
  fi
done
fill_in doc/README.txt.in | sed 's/$/\r/' >"$win/README.txt"
render_page "$native/doc/tarvex.1" "$win/tarvex.txt"
render_page "$native/doc/tarvex-time.1" "$win/tarvex-time.txt"
for text in README.txt tarvex.txt tarvex-time.txt; do
  crlf_only "$win/$text" || die "$text in the Windows zip has a line that does not end with CR LF"
done
normalise "$work/windows" "$win_name/tarvex.exe" "$win_name/tarvex-time.exe"
zip_tree "$work/windows" "$new/$win_name.zip"
check_list "$win_name.zip" "$(unzip -Z1 "$new/$win_name.zip")" "$(printf "$win_name/%s\n" README.txt tarvex-time.exe tarvex-time.txt tarvex.exe tarvex.txt)"

# --- the Debian package: the tree under /usr, then CPack
deb=tarvex_${version}_amd64.deb
step "the Debian package, $deb, and lintian on it"
tree=$work/deb/usr
mkdir -p "$tree/bin" "$tree/share/man/man1" "$tree/share/doc/tarvex"
for program in tarvex tarvex-time; do
  # As Debian's own packages strip their programs.
  strip --remove-section=.comment --remove-section=.note --strip-unneeded -o "$tree/bin/$program" "$native/$program"
  gzip -9n <"$native/doc/$program.1" >"$tree/share/man/man1/$program.1.gz"
done
cp doc/copyright "$tree/share/doc/tarvex/copyright"
{
  echo "tarvex ($version) unstable; urgency=medium"
  echo
  echo "  * Release $version, made from commit $commit."
  echo
  echo " -- $maintainer  $(date -u -R -d "@$SOURCE_DATE_EPOCH")"
} | gzip -9n >"$tree/share/doc/tarvex/changelog.gz"
normalise "$work/deb" usr/bin/tarvex usr/bin/tarvex-time
TARVEX_DEB_TREE=$work/deb TARVEX_DEB_VERSION=$version TARVEX_DEB_MAINTAINER=$maintainer \
  cpack -G DEB --config cmake/release-deb.cmake -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
  die "CPack failed: $(grep -m1 -i error "$work/cpack.log" || tail -1 "$work/cpack.log")"
mv "$work/cpack/$deb" "$new/$deb"
check_list "$deb" "$(dpkg-deb --fsys-tarfile "$new/$deb" | tar -t | grep -v '/$' | sort)" \
  "$(printf '%s\n' ./usr/bin/tarvex ./usr/bin/tarvex-time ./usr/share/doc/tarvex/changelog.gz \
      ./usr/share/doc/tarvex/copyright ./usr/share/man/man1/tarvex-time.1.gz ./usr/share/man/man1/tarvex.1.gz)"
[ "$(dpkg-deb -f "$new/$deb" Version)" = "$version" ] || die "$deb has version $(dpkg-deb -f "$new/$deb" Version)"
dpkg-deb -f "$new/$deb" Depends | grep -q 'libc6' || die "$deb depends on '$(dpkg-deb -f "$new/$deb" Depends)', not on libc6"
lintian --fail-on error "$new/$deb" >"$work/lintian.log" 2>&1 ||
  die "lintian finds errors in $deb: $(grep -m3 '^E:' "$work/lintian.log" | tr '\n' ' ')"
grep -v "running with root privileges" "$work/lintian.log" | sed "s/^/lintian: /" || true

# --- the Linux archive: the package's programs and man pages, a guide and the copyright
tar_name=tarvex-$version-linux-x86_64
step "the Linux archive, $tar_name.tar.gz"
mkdir -p "$work/tar/$tar_name"
cp -a "$tree/bin" "$work/tar/$tar_name/bin"
mkdir -p "$work/tar/$tar_name/share"
cp -a "$tree/share/man" "$work/tar/$tar_name/share/man"
fill_in doc/README-linux.txt.in >"$work/tar/$tar_name/README.txt"
cp doc/copyright "$work/tar/$tar_name/copyright.txt"
normalise "$work/tar" "$tar_name/bin/tarvex" "$tar_name/bin/tarvex-time"
tar -C "$work/tar" --sort=name --format=gnu --owner=0 --group=0 --numeric-owner \
  --mtime="@$SOURCE_DATE_EPOCH" -cf - "$tar_name" | gzip -9n >"$new/$tar_name.tar.gz"
check_list "$tar_name.tar.gz" "$(tar -tzf "$new/$tar_name.tar.gz" | grep -v '/$')" \
  "$(printf "$tar_name/%s\n" README.txt bin/tarvex bin/tarvex-time copyright.txt share/man/man1/tarvex-time.1.gz \
      share/man/man1/tarvex.1.gz)"

# --- the web zip: the site as it is, and beside it a guide and the copyright, which the site
# does not hold
web_name=tarvex-$version-web
step "the web zip, $web_name.zip"
for text in README.txt copyright.txt; do
  [ ! -e "$web/site/$text" ] || die "$web/site holds a $text of its own, which the web zip's would replace"
done
cp -r "$web/site" "$work/web"
fill_in doc/README-web.txt.in >"$work/web/README.txt"
cp doc/copyright "$work/web/copyright.txt"
normalise "$work/web"
zip_tree "$work/web" "$new/$web_name.zip"
mkdir "$work/web-check"
unzip -q "$new/$web_name.zip" -d "$work/web-check"
check_list "$web_name.zip" "$(unzip -Z1 "$new/$web_name.zip")" \
  "$( (cd "$web/site" && find . -type f | sed 's|^\./||'; printf '%s\n' README.txt copyright.txt) | sort)"
diff -r -x README.txt -x copyright.txt "$web/site" "$work/web-check" >/dev/null ||
  die "$web_name.zip does not hold exactly the files of $web/site"

bundles=$(printf '%s\n' "$win_name.zip" "$deb" "$tar_name.tar.gz" "$web_name.zip" | sort)
# shellcheck disable=SC2086
(cd "$new" && sha256sum -- $bundles >SHA256SUMS)

# The bundles are of the commit only if nothing changed while they were made.
[ -z "$(git status --porcelain)" ] && [ "$(git rev-parse HEAD)" = "$commit" ] ||
  die "the tree changed while the release was made (git status); run it again on a commit"
rm -rf dist
mv "$new" dist
echo "release $version of commit ${commit:0:12}, in dist/:"
(cd dist && stat -c "  %10s  %n" -- $bundles SHA256SUMS)
