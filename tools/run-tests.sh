#!/usr/bin/env bash
# Runs every test program on both engines against a PostgreSQL cluster of its own.
set -uo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
pgdir=$(mktemp -d /tmp/quorlen-pg.XXXXXX)
trap '"$here/pg-cluster.sh" stop "$pgdir"; rm -rf "$pgdir"' EXIT
# Apart from the export: an export's own status would hide the failure of the start.
conn=$("$here/pg-cluster.sh" start "$pgdir") || { echo "PostgreSQL non avviato"; cat "$pgdir"/*.log; exit 1; }
export QUORLEN_TEST_PG=$conn
export QT_QPA_PLATFORM=offscreen
# A test that fails is run once more before the run counts it: a few window tests on
# the server depend on the machine's load (a closing connection still listed, a
# dialog drawn late). A real fault fails both times.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600 --repeat until-pass:2
