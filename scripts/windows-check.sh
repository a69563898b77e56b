#!/usr/bin/env bash
# Builds the Windows program (static MinGW-w64 cross build) and checks under Wine that it gives
# the same console output, exit status, Spreads.txt and Spreads.csv, byte for byte, as the Linux
# program on the same answer files, and that the Windows build's vector kernels and worker
# threads find what its portable kernel finds; that a Spreads.csv held open by another program
# without sharing, as a spreadsheet holds it, is waited for briefly and reported past that; and
# that tarvex-time.exe prints what the Linux tarvex-time prints. Installs the cross compiler and
# Wine with apt-get when they are missing and it runs as root on Debian.
#
#   scripts/windows-check.sh
#
# TARVEX_LINUX_BINARY: an already built Linux program to compare with, with tarvex-time beside it
# (else both are built in build-mingw/host); TARVEX_MINGW_BUILD_DIR: the Windows build folder (default build-mingw).
set -euo pipefail
cd "$(dirname "$0")/.."

. scripts/need.sh
. scripts/common.sh
need cmake make g++ x86_64-w64-mingw32-g++-posix wine wineserver

build=${TARVEX_MINGW_BUILD_DIR:-build-mingw}
configure_mingw "$build" >/dev/null
# Every file gets the alignment safeguard from the project's CMake, as a native MinGW build would.
if grep '"command"' "$build/compile_commands.json" | grep -qv -- '-Wa,-muse-unaligned-vector-move'; then
  echo "FAIL: a Windows compile line lacks -Wa,-muse-unaligned-vector-move" >&2
  exit 1
fi
# The kernel check is built from the same library as the .exe.
cmake --build "$build" -j2 --target tarvex tarvex-time kernel_agreement_check hold_file tarvex_file_faults >/dev/null
exe=$PWD/$build/tarvex.exe
time_exe=$PWD/$build/tarvex-time.exe
check=$PWD/$build/tests/kernel_agreement_check.exe
holder=$PWD/$build/tests/hold_file.exe
faults_exe=$PWD/$build/tests/tarvex_file_faults.exe
for program in "$exe" "$time_exe" "$check" "$holder" "$faults_exe"; do
  if uses_mingw_dlls "$program"; then
    echo "FAIL: $program needs MinGW runtime DLLs; it must be linked statically" >&2
    exit 1
  fi
done

linux=${TARVEX_LINUX_BINARY:-}
if [ -z "$linux" ]; then
  cmake -S . -B "$build/host" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build/host" -j2 --target tarvex tarvex-time tarvex_file_faults >/dev/null
  linux=$build/host/tarvex
fi
linux=$(realpath "$linux")
# The Linux program with the file faults, from the same build (a target it builds on demand).
linux_faults=$(dirname "$linux")/tests/tarvex_file_faults
if [ ! -x "$linux_faults" ]; then
  cmake --build "$(dirname "$linux")" -j2 --target tarvex_file_faults >/dev/null
fi

work=$(mktemp -d)
cleanup() {
  stop_wine
  rm -rf "$work"
}
trap cleanup EXIT
# The first start makes the Wine prefix (some seconds); keep that out of the compared runs.
start_wine "$work"
wine_ready

# Every kernel of the Windows build, on worker threads, agrees with the plain walk.
if ! (cd "$work" && "$wine" "$check" </dev/null | tee "$work/agreement.out"); then
  fail agreement "the window kernels disagree with the plain walk in the Windows build"
fi

# The state of one result file as text: missing, a directory, or its bytes.
file_state() {
  if [ -d "$1" ]; then echo directory
  elif [ -e "$1" ]; then echo "$(stat -c %s "$1") bytes, sha256 $(sha256sum <"$1" | cut -c1-16)"
  else echo missing
  fi
}

# Standard error without the system's reasons in the reports of result files, which are worded
# by each system: what is left must be the same on both, line ends included.
report_shape() {
  sed 's/ is incomplete ([^)]*)/ is incomplete (...)/g; s/ cannot be written here ([^)]*)/ cannot be written here (...)/g' "$1"
}

# check_case NAME SETUP ANSWERS WANT [STATUS]: ANSWERS is a printf format of the answer file;
# WANT is what the Linux run must show for the case to test anything: "matches" (Spreads.csv has
# lines), "nofiles" (no result file was made) or "-"; STATUS is the exit status both runs must
# end with (default 0), 3 for a search that cannot write a result file whole, which must then
# say so on standard error. Standard error must be the same on both but for the system's reasons:
# the lines about set-aside answers, each search's count line and the reports.
# WINDOWS_ENVIRONMENT, when set, goes to the Windows run alone (TARVEX_KERNEL, TARVEX_ENGINE).
check_case() {
  local name=$1 setup=$2 answers=$3 want=$4 status=${5:-0}
  local dir=$work/$name
  mkdir -p "$dir"
  # shellcheck disable=SC2059
  printf "$answers" >"$dir/answers"
  run_in "$dir/linux" "$setup" "$dir/answers" "$linux"
  # shellcheck disable=SC2086
  run_in "$dir/windows" "$setup" "$dir/answers" env ${WINDOWS_ENVIRONMENT:-} "$wine" "$exe"
  local l=$dir/linux w=$dir/windows
  [ "$(cat "$l/status")" = "$status" ] || fail "$name" "Linux exit status $(cat "$l/status"), not $status"
  [ "$(cat "$w/status")" = "$status" ] ||
    fail "$name" "Windows exit status $(cat "$w/status"), not $status: $(head -c 300 "$w/console.err")"
  if [ "$status" = 3 ]; then
    grep -q ' is incomplete (' "$l/console.err" ||
      fail "$name" "no report on Linux's standard error: $(head -c 300 "$l/console.err")"
  elif grep -q ' is incomplete (' "$l/console.err"; then
    fail "$name" "Linux reported an incomplete file: $(head -c 300 "$l/console.err")"
  fi
  [ "$(report_shape "$l/console.err")" = "$(report_shape "$w/console.err")" ] ||
    fail "$name" "standard error differs: Linux '$(head -c 300 "$l/console.err")', Windows '$(head -c 300 "$w/console.err")'"
  if ! cmp -s "$l/console.out" "$w/console.out"; then
    fail "$name" "console output differs: $(cmp "$l/console.out" "$w/console.out" 2>&1 | head -1)"
  fi
  if grep -q $'\r' "$l/console.out"; then fail "$name" "console output holds a carriage return"; fi
  local file
  for file in Spreads.txt Spreads.csv; do
    if [ "$(file_state "$l/$file")" != "$(file_state "$w/$file")" ]; then
      fail "$name" "$file differs: Linux $(file_state "$l/$file"), Windows $(file_state "$w/$file")"
      [ -f "$l/$file" ] && [ -f "$w/$file" ] && cmp "$l/$file" "$w/$file" | head -1
    fi
  done
  for file in Spreads.txt Spreads.csv; do
    if [ -f "$l/$file" ] && [ "$(grep -c $'\r$' "$l/$file")" != "$(wc -l <"$l/$file")" ]; then
      fail "$name" "a line of $file does not end with CR LF"
    fi
  done
  case $want in
    matches) [ -s "$l/Spreads.csv" ] || fail "$name" "the search found nothing, so it compared no result lines" ;;
    nofiles) [ ! -e "$l/Spreads.txt" ] && [ ! -e "$l/Spreads.csv" ] || fail "$name" "a result file was made" ;;
  esac
  echo "case $name: $(wc -c <"$l/console.out") console bytes, Spreads.txt $(file_state "$l/Spreads.txt"), Spreads.csv $(file_state "$l/Spreads.csv")"
}

# Dialogues that end at end of input, before any search. Answers are bytes on both systems: a
# CR LF line end is one line end, and a Ctrl-Z (octal 032) inside an answer does not end the input
# as it would on a Windows console in text mode.
check_case empty-input : '' nofiles
check_case crlf-answers : 'Adamant\r\ny\r\n12345\r\n54321\r\n50\r\nice\r\n' nofiles
check_case odd-answers : '\303\251\032x\n1\n-1\n+7\n 70xyz\nfighting\nyes\n31\n32\n007\n 12\nabc\n65536\n' nofiles
# Searches without a candidate seed end at once: every criteria part, two passes, the second
# with its minimum delay above its maximum.
check_case no-candidates : 'timid\nY\n1\n2\n70\nice\ny\n31\n0\n31\n31\n31\n31\n600\n601\n\nn\n29\nn\n\n\n\n\n\n\n800\n700\n' -
# A folder where Spreads.txt belongs: the run still empties Spreads.csv, says that Spreads.txt
# is incomplete, and ends with status 3.
check_case unwritable-text 'mkdir Spreads.txt && printf "old\r\n" >Spreads.csv' '\nn\n\nn\n\n\n\n\n\n\n600\n601\n' - 3
# Whole-cycle searches with matches: a narrow one, solved from its IV targets, and a loose one,
# swept with the vector kernels on worker threads (scripts/common.sh gives their answers).
check_case narrow-search '' "$narrow_search_answers" matches
check_case loose-search '' "$loose_search_answers" matches
# The same searches with the Windows build's engine and kernel forced (the fast walk with each
# kernel it runs, the portable one among them, and both constraint engines, the PID pairs giving
# way to the fast walk where the search is not shiny), against the Linux run that chooses its own.
windows_kernels=$(sed -n 's/^kernels: \(.*\) against .*/\1/p' "$work/agreement.out")
[ -n "$windows_kernels" ] || fail forced "the agreement check named no kernel"
for kernel in $windows_kernels; do
  WINDOWS_ENVIRONMENT="TARVEX_ENGINE=fast TARVEX_KERNEL=$kernel" \
    check_case "narrow-search-fast-$kernel" '' "$narrow_search_answers" matches
done
for engine in ivpairs pidpairs; do
  WINDOWS_ENVIRONMENT="TARVEX_ENGINE=$engine" \
    check_case "narrow-search-$engine" '' "$narrow_search_answers" matches
done
WINDOWS_ENVIRONMENT="TARVEX_ENGINE=fast" \
  check_case loose-search-fast '' "$loose_search_answers" matches

# check_hold NAME MILLISECONDS STATUS: a search while hold_file.exe holds Spreads.csv (an earlier
# search's, say) open without sharing write access, as a spreadsheet showing it does, from before
# the search starts until MILLISECONDS after the search has begun Spreads.txt, which it does just
# before it empties Spreads.csv. A short hold is waited out: console, standard error, exit status
# 0 and both files as on Linux without a hold. A hold past the wait: the console and Spreads.txt
# as on Linux, Spreads.csv untouched, status 3, and a line before the walk and a report after
# the count line that name the likely cause.
check_hold() {
  local name=$1 hold=$2 status=$3
  local dir=$work/$name
  mkdir -p "$dir/windows"
  # shellcheck disable=SC2059
  printf "$narrow_search_answers" >"$dir/answers"
  run_in "$dir/linux" 'printf "old\r\n" >Spreads.csv' "$dir/answers" "$linux"
  local l=$dir/linux w=$dir/windows
  printf 'old\r\n' >"$w/Spreads.csv"
  (cd "$w" && { "$wine" "$holder" Spreads.csv "$hold" held.flag Spreads.txt 'Search in progress...' >holder.out 2>&1
    echo $? >holder.status; }) &
  local holding=$!
  local waited=0
  while [ ! -e "$w/held.flag" ] && [ "$waited" -lt 600 ]; do sleep 0.05; waited=$((waited + 1)); done
  [ -e "$w/held.flag" ] || fail "$name" "hold_file did not take Spreads.csv: $(cat "$w/holder.out" 2>/dev/null)"
  run_in "$w" : "$dir/answers" "$wine" "$exe"
  wait "$holding" || true
  [ "$(cat "$w/holder.status")" = 0 ] || fail "$name" "hold_file ended with $(cat "$w/holder.status"): $(cat "$w/holder.out")"
  [ "$(cat "$l/status")" = 0 ] || fail "$name" "Linux exit status $(cat "$l/status")"
  [ "$(cat "$w/status")" = "$status" ] ||
    fail "$name" "Windows exit status $(cat "$w/status"), not $status: $(head -c 300 "$w/console.err")"
  cmp -s "$l/console.out" "$w/console.out" || fail "$name" "console output differs from Linux"
  cmp -s "$l/Spreads.txt" "$w/Spreads.txt" || fail "$name" "Spreads.txt differs from Linux"
  [ -s "$l/Spreads.csv" ] || fail "$name" "the search found nothing, so it compared no result lines"
  if [ "$status" = 0 ]; then
    [ "$(report_shape "$w/console.err")" = "$(report_shape "$l/console.err")" ] ||
      fail "$name" "a report after a short hold: $(head -c 300 "$w/console.err")"
    cmp -s "$l/Spreads.csv" "$w/Spreads.csv" || fail "$name" "Spreads.csv differs from Linux"
  else
    [ "$(wc -l <"$w/console.err")" = 3 ] &&
      grep -q '^Spreads.csv cannot be written here (.*open in another program' "$w/console.err" &&
      grep -q '^Spreads.csv is incomplete (.*open in another program' "$w/console.err" ||
      fail "$name" "no lines naming the hold: $(head -c 300 "$w/console.err")"
    printf 'old\r\n' | cmp -s - "$w/Spreads.csv" || fail "$name" "Spreads.csv was changed under the hold"
  fi
  echo "case $name: held $hold ms, status $(cat "$w/status"), standard error: $(cat "$w/console.err")"
}

check_hold short-hold 500 0
check_hold long-hold 4000 3

# Another program's hand on a result file between its first and last line (tarvex_file_faults,
# the real program through its write seam): the Windows build finds a replaced, deleted, cut or
# rewritten file by its volume and file index and its size, as the Linux one does by device,
# inode and size, and a byte overwritten in place by reading the file back: the same files,
# console, report and exit status.
for fault in none csv-replaced csv-deleted csv-truncated csv-appended csv-overwritten text-rewritten text-replaced \
  text-overwritten; do
  dir=$work/faults-$fault
  mkdir -p "$dir"
  printf '\nn\n\nn\n30\n30\n30\n30\n30\n30\n\n\n' >"$dir/answers"
  run_in "$dir/linux" : "$dir/answers" "$linux_faults" "$fault"
  run_in "$dir/windows" : "$dir/answers" "$wine" "$faults_exe" "$fault"
  want=$([ "$fault" = none ] && echo 0 || echo 3)
  for system in linux windows; do
    [ "$(cat "$dir/$system/status")" = "$want" ] ||
      fail "faults $fault" "$system exit status $(cat "$dir/$system/status"), not $want: $(head -c 300 "$dir/$system/console.err")"
  done
  [ "$(report_shape "$dir/linux/console.err")" = "$(report_shape "$dir/windows/console.err")" ] ||
    fail "faults $fault" "the reports differ: Linux '$(cat "$dir/linux/console.err")', Windows '$(head -c 300 "$dir/windows/console.err")'"
  cmp -s "$dir/linux/console.out" "$dir/windows/console.out" || fail "faults $fault" "console output differs from Linux"
  for file in Spreads.txt Spreads.csv; do
    [ "$(file_state "$dir/linux/$file")" = "$(file_state "$dir/windows/$file")" ] ||
      fail "faults $fault" "$file differs: Linux $(file_state "$dir/linux/$file"), Windows $(file_state "$dir/windows/$file")"
  done
  echo "case faults $fault: status $(cat "$dir/windows/status"), standard error: $(tr -d '\r' <"$dir/windows/console.err")"
done

# tarvex --help and --version, as the one argument, print their text and end with 0 without
# reading the input; with another argument beside them each argument gets its line on standard
# error and the dialogue starts as ever.
for arguments in "--help" "--version" "--help x"; do
  # shellcheck disable=SC2086
  on_linux=$(cd "$work" && { "$linux" $arguments </dev/null 2>&1; echo "status $?"; })
  # shellcheck disable=SC2086
  on_windows=$(cd "$work" && { "$wine" "$exe" $arguments </dev/null 2>&1; echo "status $?"; })
  [ "$on_linux" = "$on_windows" ] || fail "tarvex $arguments" "output or exit status differs from Linux: $on_windows"
  case $arguments in
    --help) want='Usage: tarvex *' ;;
    --version) want='tarvex [0-9]*' ;;
    *) want="tarvex takes its answers on standard input; '--help' is ignored*Tarvex version *" ;;
  esac
  # shellcheck disable=SC2254
  case $on_linux in $want) ;; *) fail "tarvex $arguments" "unexpected output: $(echo "$on_linux" | head -1)" ;; esac
done
echo "case tarvex --help, --version: compared with Linux"

# The clock companion: the same listings, messages and exit statuses as the Linux one beside tarvex.
linux_time=$(dirname "$linux")/tarvex-time
for arguments in "8705028b 2028" "--csv 8705028b 2028" "--csv 00050005 2027" "07ff028b 2027" "--version" \
                 "--at 2027-12-31 23:59:59 624 --near 3,2 --csv" "--at 2027-01-21 05:57:57 624 --saw PKEP --plan" \
                 "--at 2027-01-21 05:57:57 624 --saw HQ"; do
  # shellcheck disable=SC2086
  on_linux=$(cd "$work" && { "$linux_time" $arguments 2>&1; echo "status $?"; } | sha256sum)
  # shellcheck disable=SC2086
  on_windows=$(cd "$work" && { "$wine" "$time_exe" $arguments 2>&1; echo "status $?"; } | sha256sum)
  [ "$on_linux" = "$on_windows" ] || fail "tarvex-time $arguments" "output or exit status differs from Linux"
done
echo "case tarvex-time: compared with Linux"

end_of_checks windows-check "the Windows programs match the Linux programs on every case"
