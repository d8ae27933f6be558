#!/usr/bin/env bash
# Rebuilds the seed corpus under tests/fuzz/corpus/ from the shipped data and the fixtures
# under tests/data/, plus a few awkward variants of them (kept well below 1 MB).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=tests/fuzz/corpus
rm -rf "$out"
mkdir -p "$out/fuzz_rivers" "$out/fuzz_continents" "$out/fuzz_text" "$out/fuzz_map"

# Folders holding data files: the shipped one and every fixture, at any depth.
mapfile -t folders < <({ echo data; find tests/data -name '*.txt' -printf '%h\n'; } | sort -u)
name_of() { echo "$1" | tr '/' '_'; }

for folder in "${folders[@]}"; do
    [ -f "$folder/rivers.txt" ] && cp "$folder/rivers.txt" "$out/fuzz_rivers/$(name_of "$folder")"
    # The twelve continent files joined in the order the fuzz target splits them.
    joined="$out/fuzz_continents/$(name_of "$folder")"
    complete=1
    : >"$joined"
    first=1
    for code in AF AS AU EU NA SA; do
        for kind in countries outflow; do
            file="$folder/${kind}_$code.txt"
            [ -f "$file" ] || complete=0
            [ "$first" -eq 1 ] || printf '\n~~~~\n' >>"$joined"
            first=0
            [ -f "$file" ] && cat "$file" >>"$joined"
        done
    done
    [ "$complete" -eq 1 ] || rm "$joined"
done

# The head of the shipped river list with other line ends, a BOM and an early end-of-file byte.
head -n 30 data/rivers.txt >"$out/fuzz_rivers/head_lf"
tr '\n' '\r' <"$out/fuzz_rivers/head_lf" >"$out/fuzz_rivers/head_cr"
sed 's/$/\r/' <"$out/fuzz_rivers/head_lf" >"$out/fuzz_rivers/head_crlf"
{ printf '\xef\xbb\xbf'; cat "$out/fuzz_rivers/head_lf"; } >"$out/fuzz_rivers/head_bom"
{ head -n 10 data/rivers.txt; printf '\x1a'; tail -n 5 data/rivers.txt; } >"$out/fuzz_rivers/head_eof"

# Map material: the fixture, with CR LF line ends, and a few records of each kind of the shipped map.
cp tests/data/map/small.txt "$out/fuzz_map/small"
sed 's/$/\r/' tests/data/map/small.txt >"$out/fuzz_map/small_crlf"
{ head -n 6 data/map.txt; grep -m 2 '^land' data/map.txt | cut -c 1-400; grep -A 3 '^country Chad' data/map.txt | cut -c 1-300
  grep -A 2 -m 1 '^river Ket' data/map.txt; } >"$out/fuzz_map/head"
cp tests/data/map_quiz/data/map.txt "$out/fuzz_map/map_quiz"
# Whole river entries of the shipped map, a few points of each line: a gap, two shortfalls, a
# source and outlet, an unsourced river and a river with no course.
awk '/^river / { keep = ($0 ~ /^river (Yenisei|Paraguay|Tocantins|Ket|Bermejo)$/) }
     keep { n = split($0, p, " "); line = p[1]; for (i = 2; i <= n && i <= 6; ++i) line = line " " p[i]
            print ($1 == "course" ? line : $0) }' data/map.txt >"$out/fuzz_map/rivers"
# Every record at least once, the bounds of degrees and a shortfall's length at their edges.
cat >"$out/fuzz_map/edges" <<'END'
land -180,-90 180,-90 180,90
lake 0,0 0.5,0 0,.5
country A
ring 1,1 2,1 2,2
river A
course -180,0 180,0
gap a reason
short upper 1 km: a reason
short lower 2147483647 km: a km: b
source -0,90
outlet 179.99,-89.99
mouth 180,-90
through A
border A; B C
city 180,90 a, b
into wetland a; b
tributary B
river B
unsourced a reason
mouth 1.,2
no-course a reason
into river A
tributary A
END

# Texts: numbers in their field widths, names and country lists as the files hold them.
n=0
text() { printf '%s' "$1" >"$out/fuzz_text/$(printf 't%03d' "$n")"; n=$((n + 1)); }
for t in "6650" " 310" "  -1" '$7FFFFFFF' '-$80000000' "0x1F" "x1f" "%1010" "&777" "2147483648" \
         "  12 " "" "   " "+" "0x" "1,000" "Paraná" "Göta älv" "São Francisco" "Ñ É ò" \
         $' \u00a0Amazon\u2026\ufeff' $'\t\r\n' $'\xff\xc3'; do
    text "$t"
done
while IFS= read -r line; do
    text "$line"
done < <({ cat data/countries_*.txt data/outflow_*.txt; cut -c 1-20 data/rivers.txt; } | sort -u | head -n 120)
