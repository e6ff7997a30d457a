#!/usr/bin/env bash
# Runs every benchmark program of a Release build one after the other, keeps each
# one's output in <build>/bench/<program>.log, prints every figure against its aim,
# and ends non-zero naming the figures missing or over their aims, and the programs
# that ended without their figures. The machine's load is printed before and after:
# the figures are ratios measured in the same run, but a loaded machine widens them.
set -uo pipefail
build=${1:-build-release}
# Each program takes its runs in turns, several times over, and its ratios are of the
# medians: the machine may be shared, and a single run meets it in one mood only.
args=${BENCH_ARGS:---benchmark_repetitions=3 --benchmark_enable_random_interleaving=true}
programs=$(find "$build/bench" -type f -name 'bench_*' -perm -u+x | sort)
[ -n "$programs" ] || { echo "nessun programma di benchmark in $build/bench"; exit 1; }
echo "carico della macchina all'inizio: $(cut -d' ' -f1-3 /proc/loadavg) su $(nproc) processori"
failed=()
for b in $programs; do
  name=$(basename "$b")
  log="$build/bench/$name.log"
  echo "== $name"
  # shellcheck disable=SC2086
  QT_QPA_PLATFORM=offscreen "$b" --benchmark_color=false $args 2>&1 | tee "$log"
  rc=${PIPESTATUS[0]}
  if [ "$rc" -ne 0 ]; then
    failed+=("$name")
    # A program that stopped before its summary names no figure of its own.
    grep -q "^$name: " "$log" || echo "$name: terminato con codice $rc senza le sue misure" >> "$log"
  fi
done
echo "carico della macchina alla fine: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "== ogni misura e il suo obiettivo"
for b in $programs; do
  name=$(basename "$b")
  sed -n "s/^\(.\[m\)*riepilogo: /$name: /p" "$build/bench/$name.log"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo
  echo "== misure mancanti o oltre l'obiettivo"
  for name in "${failed[@]}"; do
    grep -aE "^$name: (MANCANTE|OLTRE|misura |terminato|file di sistema)" "$build/bench/$name.log"
  done
  exit 1
fi
echo "ogni misura nel suo obiettivo"
