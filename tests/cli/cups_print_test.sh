#!/usr/bin/env bash
# Prints a job through a real print queue: korvadel-tab's --printer (QPrinter on a CUPS queue,
# no dialog) to a cups-pdf queue, then reads the PDFs cups-pdf wrote with pdftotext and pdfinfo.
# Starts cupsd when none runs and stops it again; the queue and its cups-pdf settings are removed
# whatever happens. Exit 77 (skipped) only when there is no print system to use here. Every step
# has its own time limit, together well inside ctest's, so the cleanup always gets to run.
#
# Usage: cups_print_test.sh KORVADEL_TAB MAKE_DATA_SET DATA_SOURCE_DIR
set -uo pipefail
tab=$1
make_data_set=$2
data=$3

skip() {
  echo "SKIPPED: $*"
  exit 77
}
fail() {
  echo "FAILED: $*"
  exit 1
}

for tool in cupsd lpadmin lpstat pdftotext pdfinfo pdftocairo timeout; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps installs it)"
done
backend=/usr/lib/cups/backend/cups-pdf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -e "$backend" ] && [ -e "$ppd" ] || skip "cups-pdf is not installed (scripts/install-deps installs it)"
# cups-pdf reads its settings only from /etc/cups, and adding a queue needs the scheduler's admin.
[ "$(id -u)" -eq 0 ] || skip "needs root, to give the test queue its own cups-pdf settings in /etc/cups"

queue="KorvadelTest$$"
conf="/etc/cups/cups-pdf-$queue.conf"
work=$(mktemp -d /tmp/korvadel-cups.XXXXXX)
cupsd_pid=""

cleanup() {
  lpadmin -x "$queue" >/dev/null 2>&1
  lpadmin -x "${queue}Raw" >/dev/null 2>&1
  rm -f "$conf"
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$cupsd_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$cupsd_pid" 2>/dev/null
    wait "$cupsd_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

scheduler_up() { timeout 5 lpstat -r 2>/dev/null | grep -q "is running"; }

if ! scheduler_up; then
  # Foreground mode keeps it our child, so we stop exactly the scheduler we started.
  mkdir -p /run/cups
  cupsd -f >"$work/cupsd.log" 2>&1 &
  cupsd_pid=$!
  for _ in $(seq 100); do
    scheduler_up && break
    kill -0 "$cupsd_pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! scheduler_up; then
    echo "--- cupsd's output:"
    cat "$work/cupsd.log"
    tail -n 20 /var/log/cups/error_log 2>/dev/null
    skip "cupsd could not be started here"
  fi
fi

# The queue's own cups-pdf settings: its files in our folder under their job id and title, as
# root or as the anonymous user alike.
out="$work/out"
mkdir -p "$out" "$work/spool"
chmod 1777 "$out" "$work/spool"
chmod 755 "$work"
cat >"$conf" <<EOF
Out $out
AnonDirName $out
Spool $work/spool
Label 2
Log $work
LogType 3
EOF
# Poppler's cairo renderer turns the PDF into PostScript whose texts pdftotext can read back
# (Ghostscript's, the default, re-encodes the fonts without their letters).
timeout 30 lpadmin -p "$queue" -v "cups-pdf:/$queue" -E -P "$ppd" -o pdftops-renderer-default=pdftocairo \
  2>"$work/lpadmin.err" ||
  fail "lpadmin could not add the queue: $(cat "$work/lpadmin.err")"

# The fixture: the sample job of a generated program folder.
"$make_data_set" "$data" "$work/folder" >/dev/null || fail "make_data_set failed"
job="$work/folder/01_DATA/Primer kuhinja.tab"
[ -f "$job" ] || fail "no sample job in the generated folder"
elements=$("$tab" info "$job" | sed -n 's/^elements: *//p')

run() {
  QT_QPA_PLATFORM=offscreen timeout 30 "$tab" "$@" --printer "$queue" --data-dir "$work/folder" ||
    fail "korvadel-tab $* --printer $queue"
}
run print "$job"
run print "$job" --table
run labels "$job" --sheet 2x4
run quote "$job" >/dev/null

# ZPL is for a raw queue: to this queue, which has a driver, it is refused and nothing is sent.
out_zpl=$(QT_QPA_PLATFORM=offscreen timeout 30 "$tab" labels "$job" --zpl --printer "$queue" 2>&1) &&
  fail "labels --zpl to a queue with a driver succeeded"
grep -qF "printing on $queue: --zpl needs a raw queue, and it is a queue with the driver" <<<"$out_zpl" ||
  fail "labels --zpl to a queue with a driver said: $out_zpl"
# A page printout is for a queue with a driver: to a raw queue, it is refused.
raw_queue="${queue}Raw"
timeout 30 lpadmin -p "$raw_queue" -v "file:///dev/null" -E -m raw 2>/dev/null ||
  timeout 30 lpadmin -p "$raw_queue" -v "file:///dev/null" -E 2>/dev/null
if lpstat -p "$raw_queue" >/dev/null 2>&1; then
  out_raw=$(QT_QPA_PLATFORM=offscreen timeout 30 "$tab" print "$job" --printer "$raw_queue" 2>&1) &&
    fail "print to a raw queue succeeded"
  lpadmin -x "$raw_queue" >/dev/null 2>&1
  grep -qF "printing on $raw_queue: it is a raw queue" <<<"$out_raw" || fail "print to a raw queue said: $out_raw"
else
  echo "note: no raw queue could be added here; the refusal of a page printout to one is not tried"
fi

# Four jobs, each completed, none left waiting.
for _ in $(seq 600); do
  [ -z "$(lpstat -W not-completed -o "$queue" 2>/dev/null)" ] && break
  sleep 0.1
done
[ -z "$(lpstat -W not-completed -o "$queue" 2>/dev/null)" ] ||
  fail "jobs still waiting after 60 s: $(lpstat -W not-completed -o "$queue"; tail -n 30 /var/log/cups/error_log)"
completed=$(lpstat -W completed -o "$queue" | wc -l)
[ "$completed" -eq 4 ] || fail "$completed of 4 jobs completed: $(lpstat -W all -o "$queue")"

# cups-pdf names each file "<title>-job_<id>.pdf"; in job order:
mapfile -t pdfs < <(find "$out" -name '*.pdf' | sed 's/.*-job_\([0-9]*\)\.pdf$/\1 &/' | sort -n | cut -d' ' -f2-)
if [ "${#pdfs[@]}" -ne 4 ]; then
  grep -qs Y /sys/module/apparmor/parameters/enabled &&
    echo "note: AppArmor is on; its cups-pdf profile may keep the backend out of $out"
  fail "cups-pdf wrote ${#pdfs[@]} PDFs, not 4: $(ls -R "$out"; cat "$work"/*_log 2>/dev/null)"
fi
# The title the queue saw, which cups-pdf keeps as the document's title, is the job's caption.
for pdf in "${pdfs[@]}"; do
  title=$(pdfinfo "$pdf" | sed -n 's/^Title: *//p')
  [ "$title" = "Primer kuhinja" ] || [ "$title" = "(Primer kuhinja)" ] ||
    fail "the queue saw the title \"$title\", not the job's caption"
done

pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
words() { pdftotext -layout "$1" - | tr -s ' \n' '  '; }
expect_word() { # PDF, WHAT, TEXT
  grep -qF -- "$3" <<<"$(words "$1")" || fail "the $2 has no \"$3\": $(words "$1" | head -c 2000)"
}

list=${pdfs[0]} table=${pdfs[1]} labels=${pdfs[2]} quote=${pdfs[3]}
[ "$(pages "$list")" -eq 1 ] || fail "the element list has $(pages "$list") pages"
expect_word "$list" "element list" "S P I S A K"
expect_word "$list" "element list" "DUZINA"
expect_word "$list" "element list" "Bok donji"
expect_word "$list" "element list" "Fioka celo"
[ "$(pages "$table")" -eq 1 ] || fail "the table printout has $(pages "$table") pages"
expect_word "$table" "table printout" "Korvadel pro input, verzija"
expect_word "$table" "table printout" "Vrata gornja"
expect_word "$table" "table printout" "2400"
# Eight labels a sheet.
expected_sheets=$(((elements + 7) / 8))
[ "$(pages "$labels")" -eq "$expected_sheets" ] ||
  fail "the labels have $(pages "$labels") sheets, not $expected_sheets for $elements elements"
# The round trip through PostScript keeps the letters' shapes but not which letter "ć" is.
expect_word "$labels" "labels sheet" "Marko Petrovi"
expect_word "$labels" "labels sheet" " - Primer kuhinja"
# The barcodes carry the job's code, given to it by the first labels.
code=$("$tab" info "$job" | sed -n 's/^job code: *//p')
expect_word "$labels" "labels sheet" "$code/1"
for n in $(seq 1 "$elements"); do
  expect_word "$labels" "labels sheet" "RB $n "
done
# The quote on A4 portrait: the boards, the items and the total.
[ "$(pages "$quote")" -eq 1 ] || fail "the quote has $(pages "$quote") pages"
pdfinfo "$quote" | grep -q "595 x 842 pts" || fail "the quote is not on A4 portrait: $(pdfinfo "$quote")"
expect_word "$quote" "quote" "PONUDA"
expect_word "$quote" "quote" "IV18-BELA"
expect_word "$quote" "quote" "SARKA-35"
expect_word "$quote" "quote" "UKUPNO ZA NAPLATU:"
echo "printed through $queue: element list, table printout, $elements labels on $expected_sheets sheets and the quote"
