#!/usr/bin/env bash
# Starts the program on the demonstration archive on PostgreSQL:
#   run-server.sh BUILD DEST
#   run-server.sh stop DEST
# DEST is an installation of its own (its own registry file, so the local one stays
# as it is) with a PostgreSQL cluster kept in DEST/pg. The cluster is started when it
# is not running and stays up when the program ends, however it ends: other
# workstations may be signed in to it. "stop" ends it. The archive "quorlen_demo" is
# made once; its user signs in with DEMO_PASSWORD (default "DEMO").
set -euo pipefail
here=$(dirname "$0")
port=${QUORLEN_DEMO_PG_PORT:-54399}
if [ "${1:-}" = stop ]; then
  [ $# -eq 2 ] || { echo "uso: $0 stop DEST" >&2; exit 1; }
  QUORLEN_PG_PORT=$port "$here/pg-cluster.sh" stop "$(realpath -m "$2")/pg"
  exit 0
fi
[ $# -eq 2 ] || { echo "uso: $0 BUILD DEST  oppure  $0 stop DEST" >&2; exit 1; }
build=$(realpath "$1"); dest=$(realpath -m "$2")
password=${DEMO_PASSWORD-DEMO}
[ -n "$password" ] || { echo "DEMO_PASSWORD non può essere vuota" >&2; exit 1; }
bindir=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
"$here/layout.sh" "$build" "$dest" senza-archivio >/dev/null
if ! "$bindir/pg_isready" -q -h 127.0.0.1 -p "$port"; then
  QUORLEN_PG_PORT=$port "$here/pg-cluster.sh" resume "$dest/pg" >/dev/null
fi
QUORLEN_PG_ADMIN_PASSWORD=quorlen-test "$build/tools/archiviodemo/quorlen_archiviodemo" --server "$dest/registro.ini" "$port" quorlen_demo "$password"
QUORLEN_REGISTRY="$dest/registro.ini" "$build/src/app/quorlen" || status=$?
echo "Il server del database resta avviato per le altre postazioni; per fermarlo: $0 stop $dest"
exit "${status:-0}"
