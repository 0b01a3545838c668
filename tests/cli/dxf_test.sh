#!/usr/bin/env bash
# The boards as DXF drawings and the saw's cut list, read back by an independent reader: ezdxf
# (Debian's python3-ezdxf) reads every file `korvadel-tab layout --dxf` writes for the sample job
# of a new program folder and for a job of 2,000 pieces, and dxf_check.py compares each part, the
# board, the trims, the cuts and the offcuts with `layout --json`, and the CSV of `--cuts` with
# the JSON's cuts. One board is drawn to a PNG (ezdxf's drawing add-on, matplotlib) to be looked
# at: kept in $KORVADEL_DXF_PNG_DIR when that is set.
#
# dxf_test.sh KORVADEL_TAB MAKE_DATA_SET DATA_DIR. Skips (77) without ezdxf in /usr/bin/python3.
set -uo pipefail
tool=$1
make_data_set=$2
data=$3
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
"$python" -c "import ezdxf" 2>/dev/null || {
  echo "SKIP: $python has no ezdxf (scripts/install-deps installs python3-ezdxf)"
  exit 77
}
png_args=()
if "$python" -c "import matplotlib" 2>/dev/null; then
  draw=1
else
  echo "note: no python3-matplotlib, no board is drawn"
  draw=0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pngs=${KORVADEL_DXF_PNG_DIR:-$work}

"$make_data_set" "$data" "$work/folder" >/dev/null || {
  echo "FAIL: make_data_set"
  exit 1
}

# layout JOB NAME [--label TEXT]...: the JSON, the drawings and the cut list of the job, checked.
check_job() {
  local job=$1 name=$2
  shift 2
  local out="$work/$name"
  mkdir -p "$out"
  "$tool" layout "$job" --data-dir "$work/folder" --json >"$out/layout.json" || {
    fail "$name: layout --json"
    return
  }
  # The cut list inside the folder the drawings make.
  "$tool" layout "$job" --data-dir "$work/folder" --dxf "$out/dxf" --cuts "$out/dxf/cuts.csv" >/dev/null || {
    fail "$name: layout --dxf --cuts"
    return
  }
  png_args=()
  [ "$draw" = 1 ] && png_args=(--png "$pngs/$name.png")
  "$python" "$here/dxf_check.py" "$out/layout.json" "$out/dxf" "$out/dxf/cuts.csv" "$name" "$@" "${png_args[@]}" ||
    fail "$name: the drawings or the cut list differ from the layout"
  if [ "$draw" = 1 ]; then
    [ "$(stat -c %s "$pngs/$name.png" 2>/dev/null || echo 0)" -gt 20000 ] || fail "$name: no board drawn"
  fi
  # Only whole files: no temporary file stays.
  [ -z "$(find "$out/dxf" -name '*.tmp')" ] || fail "$name: a temporary file stayed"
}

check_job "$work/folder/01_DATA/Primer kuhinja.tab" "Primer kuhinja"

# 2,000 pieces on the folder's two boards, a label with every marked letter of the language.
label="Čelo fioke šđžćč ĐŠŽĆČ"
{
  echo "label,length,width,quantity,material"
  for i in $(seq 1 40); do
    material=IV18-BELA
    [ $((i % 3)) = 0 ] && material=IV18-HRSO
    text="Deo $i"
    [ "$i" = 7 ] && text=$label
    echo "$text,$((200 + (i * 37) % 900)),$((80 + (i * 53) % 500)),50,$material"
  done
} >"$work/parts.csv"
"$tool" import-csv "$work/parts.csv" "$work/folder/01_DATA/Veliki posao.tab" --data-dir "$work/folder" >/dev/null ||
  fail "import of 2,000 pieces"
check_job "$work/folder/01_DATA/Veliki posao.tab" "Veliki posao" --label "$label"

# A folder that cannot be made: an error naming it, and no files.
: >"$work/plain"
if "$tool" layout "$work/folder/01_DATA/Primer kuhinja.tab" --dxf "$work/plain/dxf" >/dev/null 2>"$work/err"; then
  fail "--dxf under a plain file succeeded"
fi
grep -q "error: writing $work/plain/dxf" "$work/err" || fail "--dxf error: $(cat "$work/err")"

[ "$failures" = 0 ] || exit 1
echo "DXF and cut lists read back and checked"
