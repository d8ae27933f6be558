#!/usr/bin/env bash
# Unpacks the Natural Earth archives into a temporary folder and runs the generator on them.
#   tools/map/regenerate.sh GENERATOR ARCHIVE_FOLDER OUTPUT [COMPARE_WITH]
# With COMPARE_WITH, the output must equal that file byte for byte. Exits with 77 (a skipped
# test for ctest) when the archives or 7z are not there.
set -euo pipefail
cd "$(dirname "$0")/../.."
generator="$1"
archives="$2"
output="$3"
if [ ! -f "$archives/ne_50m_land.7z" ]; then
    echo "map material: no Natural Earth archives in $archives, not regenerated"
    exit 77
fi
if ! command -v 7z >/dev/null; then
    echo "map material: 7z is not installed (Debian package p7zip-full), not regenerated"
    exit 77
fi
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
for archive in "$archives"/*.7z; do
    7z x -y -bd -o"$unpacked" "$archive" >/dev/null
done
"$generator" "$unpacked" tools/map data/rivers.txt "$output"
if [ $# -ge 4 ]; then
    cmp "$output" "$4"
    echo "map material: $4 regenerates byte for byte"
fi
