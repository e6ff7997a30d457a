#!/usr/bin/env bash
# Runs every test program of a build on both engines against a PostgreSQL cluster of its own:
#   run-tests.sh BUILD [CTEST OPTIONS...]   (e.g. -R Allegato for some tests only)
# A build configured with QUORLEN_SANITIZERS runs under AddressSanitizer and
# UndefinedBehaviorSanitizer: any report fails the run, and the run ends by naming
# every test that gave one, even one that passed when run again.
set -uo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
pgdir=$(mktemp -d /tmp/quorlen-pg.XXXXXX)
# The clusters' folders are inside it, and the server's user must reach them.
chmod 755 "$pgdir"
# The tests' installations and archives live in a temporary folder of the run's own,
# in memory where the machine has a memory file system: a SQLite archive syncs its
# file at every commit, and fifteen programs at once writing demonstration archives
# wait on the disk for most of their time. Open to every user, as /tmp is (the
# server's user reads the dumps a restore test writes there).
base=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
temporanea=$(mktemp -d "$base/quorlen-prove.XXXXXX")
chmod 1777 "$temporanea"
export TMPDIR=$temporanea
# Several clusters, on ports one after the other: the tests of the demonstration
# user's server role take one each (CTest hands them out as "utente_dimostrativo"
# resources), so that they run side by side instead of in turns on one server. The
# other tests use the first.
# Eight: the window walks on the server are a third of the suite, and with fewer
# clusters they queue for them at the end of the run while the processors idle.
cluster=${QUORLEN_PG_CLUSTERS:-8}
porta=${QUORLEN_PG_PORT:-54329}
ferma() {
  for ((i = 0; i < cluster; i++)); do QUORLEN_PG_PORT=$((porta + i)) "$here/pg-cluster.sh" stop "$pgdir/$i" 2>/dev/null; done
  rm -rf "$pgdir" "$temporanea"
}
trap ferma EXIT
risorse="$pgdir/risorse.json"
voci=""
for ((i = 0; i < cluster; i++)); do
  # Apart from the export: an export's own status would hide the failure of the start.
  conn=$(QUORLEN_PG_PORT=$((porta + i)) "$here/pg-cluster.sh" start "$pgdir/$i") ||
    { echo "PostgreSQL non avviato"; cat "$pgdir/$i"/*.log; exit 1; }
  export "QUORLEN_TEST_PG_$i=$conn"
  [ "$i" -eq 0 ] && export QUORLEN_TEST_PG=$conn
  voci+="${voci:+,}{\"id\":\"$i\",\"slots\":1}"
done
echo "{\"version\":{\"major\":1,\"minor\":0},\"local\":[{\"utente_dimostrativo\":[$voci]}]}" >"$risorse"
export QT_QPA_PLATFORM=offscreen

sanitizzata=false
grep -q '^QUORLEN_SANITIZERS:BOOL=ON$' "$build/CMakeCache.txt" && sanitizzata=true
if $sanitizzata; then
  supp=$here/sanitizers
  # Every report stops its process at once, so the test fails where the fault is.
  # Leaks are not looked for: the sanitizers are here for reads and writes out of
  # bounds, dangling references and undefined behaviour; what a test program keeps
  # until exit (Qt's and fontconfig's caches, widgets parented to the application)
  # is no fault, and an exit-time report names no test. A smaller quarantine than the
  # default 256 MB keeps fifteen Qt programs at once within the machine's memory and
  # still holds a freed block for thousands of later allocations. A program's own
  # options, where a library's report cannot be suppressed by name, are in
  # tools/sanitizers/<program>.asan, each explained in asan.supp.
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=0:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:quarantine_size_mb=64:suppressions=$supp/asan.supp:include_if_exists=$supp/%b.asan"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$supp/ubsan.supp"
fi

# Each program lists its tests anew, in this run's environment: a list made without
# QUORLEN_TEST_PG (a ctest run by hand) would leave out the tests on the server.
find "$build/tests" -name '*_tests.cmake' -delete

# A test that fails is run once more before the run counts it: a few window tests on
# the server depend on the machine's load (a closing connection still listed, a
# dialog drawn late). A real fault fails both times.
ctest --test-dir "$build" --output-on-failure -j "${QUORLEN_TEST_JOBS:-$(nproc)}" --timeout 600 --repeat until-pass:2 --resource-spec-file "$risorse" "${@:2}"
stato=$?

if $sanitizzata; then
  # CTest's own log holds every attempt, the passed re-runs' too: a report the
  # second attempt did not repeat is still found there, under its test's name.
  log="$build/Testing/Temporary/LastTest.log"
  segnalati=$(awk '
    /^ *[0-9]+\/[0-9]+ Testing: / { nome = $0; sub(/^ *[0-9]+\/[0-9]+ Testing: /, "", nome) }
    /ERROR: (Address|Leak)Sanitizer|: runtime error: |SUMMARY: (Address|UndefinedBehavior|Leak)Sanitizer/ { if (nome != "") print nome }
  ' "$log" | sort -u)
  if [ -n "$segnalati" ]; then
    echo
    echo "Segnalazioni dei sanitizer (i rapporti sono nell'uscita qui sopra e in $log) nei test:"
    echo "$segnalati" | sed 's/^/  /'
    stato=1
  fi
fi
exit $stato
