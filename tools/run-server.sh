#!/usr/bin/env bash
# Starts the program on the demonstration archive on PostgreSQL:
#   run-server.sh BUILD DEST
# DEST is an installation of its own (its own registry file, so the local one stays
# as it is) with a PostgreSQL cluster kept in DEST/pg, started for the run and
# stopped when the program ends. The archive "quorlen_demo" is made once; its user
# signs in with DEMO_PASSWORD (default "DEMO").
set -euo pipefail
build=$(realpath "$1"); dest=$(realpath -m "$2")
port=${QUORLEN_DEMO_PG_PORT:-54399}
password=${DEMO_PASSWORD-DEMO}
[ -n "$password" ] || { echo "DEMO_PASSWORD non può essere vuota" >&2; exit 1; }
here=$(dirname "$0")
"$here/layout.sh" "$build" "$dest" senza-archivio >/dev/null
QUORLEN_PG_PORT=$port "$here/pg-cluster.sh" resume "$dest/pg" >/dev/null
trap 'QUORLEN_PG_PORT=$port "$here/pg-cluster.sh" stop "$dest/pg"' EXIT
QUORLEN_PG_ADMIN_PASSWORD=quorlen-test "$build/tools/archiviodemo/quorlen_archiviodemo" --server "$dest/registro.ini" "$port" quorlen_demo "$password"
QUORLEN_REGISTRY="$dest/registro.ini" "$build/src/app/quorlen"
