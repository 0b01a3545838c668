#!/usr/bin/env bash
# Part labels as a scanner meets them: korvadel-tab writes them (ZPL at 203 and 300 dpi on rolls
# from 20 x 15 to 150 x 100 mm, PDF on rolls and A4 sheets), an independent renderer draws them
# (zpl-renderer-js under node for ZPL, pdftoppm for PDF), and zbarimg must read every label's
# barcode as CODE/RB/CHECK with that job's code, that label's element and the part's check. The pictures are also checked
# for ink within 0.5 mm of a label's edge. Two jobs saved on one day get different codes, and
# `find` leads from a scanned text back to the element.
#
# label_scan_test.sh KORVADEL_TAB. Skips (77) when a tool is missing; scripts/install-deps
# installs them all (the renderer into /opt/korvadel-node, or KORVADEL_NODE_MODULES).
set -uo pipefail
tool=$1
here=$(cd "$(dirname "$0")" && pwd)
modules=${KORVADEL_NODE_MODULES:-/opt/korvadel-node/node_modules}
for t in node zbarimg pdftoppm pngtopnm python3; do
  command -v "$t" >/dev/null || { echo "SKIP: $t is not installed (scripts/install-deps installs it)"; exit 77; }
done
[ -d "$modules/zpl-renderer-js" ] || {
  echo "SKIP: zpl-renderer-js is not in $modules (scripts/install-deps installs it)"
  exit 77
}
export KORVADEL_NODE_MODULES=$modules

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

mkdir -p "$work/01_DATA"
# Wide letters, a long customer, a grain part of many pieces, long information texts.
cat >"$work/parts.csv" <<'CSV'
label,length,width,quantity,grain,info1,info2
Bok levi WWWW MMMM,720,560,9999,1,rupe za sarke 35 mm na 22 mm od ivice,kant samo spreda
Polica,400,300,3,0,,
Dno,764,560,2,0,vrata levo,
Celo fioke,396,176,12,1,WWWWWWWW MMMMMMMM WWWWWWWW MMMMMMMM,
CSV
day="13.12.2026. - Stolarija Petrovic i sinovi iz Novog Sada"
jobA="$work/01_DATA/$day.tab"
jobB="$work/01_DATA/$day (IV18).tab"
for job in "$jobA" "$jobB"; do
  "$tool" import-csv "$work/parts.csv" "$job" >/dev/null || fail "import into $job"
done

# The code a job's labels carry: the first label's scan, without "/1".
scan() { zbarimg -q --raw "$@" 2>/dev/null; }

# ZPL labels of one job at one size and resolution: every label rendered, scanned, and clear of
# its edge.
check_zpl() {
  local job=$1 w=$2 h=$3 dpi=$4 code=$5
  local dir="$work/zpl-$w-$h-$dpi"
  mkdir -p "$dir"
  "$tool" labels "$job" "$dir/l.zpl" --zpl --dpi "$dpi" --roll "${w}x$h" || {
    fail "labels --zpl ${w}x$h at $dpi dpi"
    return
  }
  local dpmm=8
  [ "$dpi" = 300 ] && dpmm=12
  local count
  count=$(node "$here/render_zpl.cjs" "$dir/l.zpl" "$dir" "$w" "$h" "$dpmm") || {
    fail "rendering ${w}x$h"
    return
  }
  [ "$count" = 4 ] || fail "${w}x$h at $dpi dpi: $count labels rendered, not 4"
  for i in $(seq 1 "$count"); do
    local got
    got=$(scan "$dir/label-$i.png")
    [[ "$got" == "$code/$i/"[A-Z0-9][A-Z0-9][A-Z0-9][A-Z0-9] ]] ||
      fail "${w}x$h at $dpi dpi, label $i: scanned '$got', not '$code/$i/CHECK'"
    python3 "$here/label_edge_check.py" "$dir/label-$i.png" "$((dpmm / 2))" ||
      fail "${w}x$h at $dpi dpi, label $i: ink within 0.5 mm of the edge"
  done
}

"$tool" labels "$jobA" "$work/first.zpl" --zpl >/dev/null 2>&1
codeA=$(node "$here/render_zpl.cjs" "$work/first.zpl" "$work" 100 50 8 >/dev/null && scan "$work/label-1.png")
scannedA=$codeA
codeA=${codeA%%/*}
"$tool" labels "$jobB" "$work/second.zpl" --zpl >/dev/null 2>&1
codeB=$(node "$here/render_zpl.cjs" "$work/second.zpl" "$work" 100 50 8 >/dev/null && scan "$work/label-1.png")
codeB=${codeB%%/*}
echo "job codes: $codeA $codeB"
[ -n "$codeA" ] && [ -n "$codeB" ] && [ "$codeA" != "$codeB" ] || fail "two jobs of one day: codes '$codeA' and '$codeB'"

labels=0
for dpi in 203 300; do
  for size in 20x15 25x15 30x20 40x25 50x30 60x40 100x50 150x100; do
    check_zpl "$jobA" "${size%x*}" "${size#*x}" "$dpi" "$codeA"
    labels=$((labels + 4))
  done
done

# PDF: rolls at 300 dpi and an A4 sheet of 3 x 8, every label scanned.
for size in 20x15 40x25 100x50; do
  dir="$work/pdf-$size"
  mkdir -p "$dir"
  "$tool" labels "$jobA" "$dir/l.pdf" --roll "$size" || fail "labels --roll $size"
  pdftoppm -r 300 -gray -png "$dir/l.pdf" "$dir/p"
  for i in 1 2 3 4; do
    got=$(scan "$dir/p-$i.png")
    [[ "$got" == "$codeA/$i/"[A-Z0-9][A-Z0-9][A-Z0-9][A-Z0-9] ]] ||
      fail "PDF $size, label $i: scanned '$got', not '$codeA/$i/CHECK'"
    python3 "$here/label_edge_check.py" "$dir/p-$i.png" 6 || fail "PDF $size, label $i: ink within 0.5 mm of the edge"
    labels=$((labels + 1))
  done
done
dir="$work/pdf-sheet"
mkdir -p "$dir"
"$tool" labels "$jobA" "$dir/l.pdf" --sheet 3x8 || fail "labels --sheet 3x8"
pdftoppm -r 300 -gray -png "$dir/l.pdf" "$dir/p"
got=$(scan "$dir"/p-*.png | sed 's|/[A-Z0-9]*$||' | sort | uniq -c | awk '{print $2 "x" $1}' | tr '\n' ' ')
[ "$got" = "$codeA/1x1 $codeA/2x1 $codeA/3x1 $codeA/4x1 " ] || fail "PDF sheet: scanned $got"

# From a scan back to the element: the whole text a label carries, and the number alone.
out=$("$tool" find "$scannedA" --data-dir "$work")
grep -qF 'element: 1: 720 x 560, KOM 9999, "Bok levi WWWW MMMM"' <<<"$out" || fail "find $scannedA printed: $out"
out=$("$tool" find "$codeA/4" --data-dir "$work")
grep -qF "file:    $work/01_DATA/$day.tab" <<<"$out" && grep -qF 'element: 4: 396 x 176, KOM 12, "Celo fioke"' <<<"$out" ||
  fail "find $codeA/4 printed: $out"
out=$("$tool" find "$(tr 'A-Z' 'a-z' <<<"$codeB")/2" --data-dir "$work")
grep -qF "$day (IV18).tab" <<<"$out" || fail "find of the second job printed: $out"
"$tool" find "$codeA/5" --data-dir "$work" >/dev/null 2>&1 && fail "find of an element the job does not have succeeds"

echo "$labels ZPL and PDF roll labels scanned, plus one A4 sheet; $failures failures"
[ "$failures" = 0 ]
