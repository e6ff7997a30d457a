#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests, on a Unix socket of its own.
#   pg-cluster.sh start DIR   -> prints the environment line QUORLEN_TEST_PG=...
#   pg-cluster.sh resume DIR  -> the same, keeping the cluster DIR holds from an earlier run
#   pg-cluster.sh stop DIR
set -euo pipefail
cmd=$1; dir=$(realpath -m "$2")
bindir=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
port=${QUORLEN_PG_PORT:-54329}
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
if [ "$cmd" = resume ]; then
  if [ -f "$dir/data/PG_VERSION" ]; then
    as_pg "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w start >/dev/null
    echo "host=127.0.0.1 port=$port user=postgres password=quorlen-test"
    exit 0
  fi
  cmd=start
fi
case "$cmd" in
  start)
    rm -rf "$dir"; mkdir -p "$dir/data" "$dir/sock"
    [ "$(id -u)" -eq 0 ] && chown -R postgres:postgres "$dir" && chmod 755 "$dir"
    # A file the postgres user can read (a process-substitution fd is not, under runuser).
    echo quorlen-test >"$dir/pwfile"
    [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$dir/pwfile"
    as_pg "$bindir/initdb" -D "$dir/data" -U postgres --auth=scram-sha-256 --pwfile="$dir/pwfile" -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log"
    rm -f "$dir/pwfile"
    cat >>"$dir/data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
port = $port
unix_socket_directories = '$dir/sock'
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 200
CONF
    as_pg "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w start >/dev/null
    echo "host=127.0.0.1 port=$port user=postgres password=quorlen-test"
    ;;
  stop)
    [ -d "$dir/data" ] && as_pg "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
    ;;
esac
