#!/usr/bin/env bash
# Lays out an installation for a development run:
#   DEST/programma  the program folder (BinPath)
#   DEST/temp       the temporary folder (TempPath)
#   DEST/sistema    the writable system folder (SystemPath), copied from the
#                   factory system folder the build makes, refreshed when the
#                   factory copy is newer
#   DEST/comune     the folder shared by the maker's programs (CommonPath)
#   DEST/registro.ini  the registry stand-in pointing at them
# and, unless a third argument "senza-archivio" is given, the demonstration archive.
set -euo pipefail
build=$(realpath "$1"); dest=$(realpath -m "$2"); archivio=${3:-}
mkdir -p "$dest/programma" "$dest/temp" "$dest/sistema" "$dest/comune" "$dest/archivi"
ln -sf "$build/src/app/quorlen" "$dest/programma/quorlen"
factory="$build/sistema"
if [ -d "$factory" ]; then
  # Factory files are copied when missing or older; what the program wrote stays.
  cp -ru "$factory/." "$dest/sistema/"
fi
reg="$dest/registro.ini"
if [ ! -f "$reg" ]; then
  cat >"$reg" <<INI
[SOFTWARE]
Roviv\\CommonPath=$dest/comune
Roviv\\Quorlen\\BinPath=$dest/programma
Roviv\\Quorlen\\TempPath=$dest/temp
Roviv\\Quorlen\\SystemPath=$dest/sistema
INI
fi
# The archive the program starts on, made once from the data dictionary and filled
# with the demonstration data set; its user signs in with DEMO_PASSWORD.
[ "$archivio" = senza-archivio ] && { echo "Installazione pronta in $dest"; exit 0; }
password=${DEMO_PASSWORD-DEMO}
[ -n "$password" ] || { echo "DEMO_PASSWORD non può essere vuota" >&2; exit 1; }
"$build/tools/archiviodemo/quorlen_archiviodemo" "$reg" "$dest/archivi/Dimostrativo" "$password"
echo "Installazione pronta in $dest"
