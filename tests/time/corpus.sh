#!/usr/bin/env bash
# tarvex-time's corpus (corpus.txt): every command run, its exit status, standard error and
# standard output recorded as text, so that two builds' records compare byte for byte.
#   corpus.sh BINARY                   the record of BINARY, on standard output
#   corpus.sh --check BINARY EXPECTED  0 when BINARY's record is EXPECTED, else the differences
#   corpus.sh --compare BINARY OTHER   0 when both binaries give the same record, else the differences
# After a change that means to change an output: corpus.sh build/tarvex-time > tests/time/corpus.expected
# (a CTest, TimeCorpus, runs the check). CORPUS=FILE runs another corpus.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
corpus=${CORPUS:-$here/corpus.txt}

# run BINARY LINE DIR: the record of one command, as `record` says, into DIR/record.
run() {
  local binary=$1 line=$2 dir=$3 status=0
  local -a arguments
  eval "arguments=($line)"
  (cd "$dir" && exec "$binary" "${arguments[@]}") >"$dir/out" 2>"$dir/err" </dev/null || status=$?
  {
    printf '$ %s\nstatus %d\n' "$line" "$status"
    sed 's/^/err| /' "$dir/err"
    sed 's/^/out| /' "$dir/out"
    if [[ -s $dir/out && $(tail -c 1 "$dir/out" | od -An -c | tr -d ' ') != '\n' ]]; then
      echo "out: no line end"
    fi
  } >"$dir/record"
}

# record BINARY: for each command, "$ " and the command, "status N", then standard error and
# standard output a line each, behind "err| " and "out| ", and "out: no line end" when the last
# line has none. The commands run a few at a time, each in a folder of its own.
record() {
  local binary=$1 scratch line count=0
  scratch=$(mktemp -d)
  while IFS= read -r line || [[ -n $line ]]; do
    [[ -z $line || $line == \#* ]] && continue
    count=$((count + 1))
    mkdir "$scratch/$count"
    run "$binary" "$line" "$scratch/$count" &
    if (( count % 4 == 0 )); then wait; fi
  done <"$corpus"
  wait
  for ((i = 1; i <= count; i++)); do cat "$scratch/$i/record"; done
  rm -rf "$scratch"
}

absolute() { [[ $1 == /* ]] && echo "$1" || echo "$PWD/$1"; }

case ${1:-} in
  --check)
    [[ $# -eq 3 ]] || { echo "usage: corpus.sh --check BINARY EXPECTED" >&2; exit 2; }
    diff -u "$3" <(record "$(absolute "$2")") && echo "1 passed, 0 failed"
    ;;
  --compare)
    [[ $# -eq 3 ]] || { echo "usage: corpus.sh --compare BINARY OTHER" >&2; exit 2; }
    diff -u <(record "$(absolute "$2")") <(record "$(absolute "$3")") && echo "the same record"
    ;;
  ''|-*)
    sed -n '2,8s/^# \{0,1\}//p' "$0" >&2
    exit 2
    ;;
  *)
    record "$(absolute "$1")"
    ;;
esac
