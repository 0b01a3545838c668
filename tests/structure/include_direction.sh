#!/bin/bash
# Fails when a file of a lower folder of src/ includes a header of a higher one. The folders
# stand in one line, each allowed the ones before it:
#   util <- model <- layout <- print <- platform <- widgets <- entry <- jobwindow <- shell
# and korvadel-tab (cli) stands on platform beside the windows, which never include it.
set -u
src=${1:?usage: include_direction.sh SRC_DIR}

chain=(util model layout print platform widgets entry jobwindow shell)
declare -A allowed
below=""
for folder in "${chain[@]}"; do
    below="$below $folder"
    allowed[$folder]="$below"
done
allowed[cli]=" util model layout print platform cli"

status=0
checked=0
while IFS= read -r -d '' file; do
    folder=${file#"$src"/}
    folder=${folder%%/*}
    [[ -n ${allowed[$folder]+set} ]] || continue
    checked=$((checked + 1))
    while IFS=: read -r line target; do
        used=${target%%/*}
        [[ -d $src/$used ]] || continue
        if [[ " ${allowed[$folder]} " != *" $used "* ]]; then
            echo "${file#"$src"/}:$line: $folder includes $target"
            status=1
        fi
    done < <(grep -no '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"' "$file" |
             sed -E 's/^([0-9]+):.*"([^"]*)"/\1:\2/')
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

if ((checked == 0)); then
    echo "no sources found under $src"
    exit 1
fi
if ((status != 0)); then
    echo "An include above points the wrong way: move the shared piece down, or reach the higher"
    echo "folder through an interface declared below it (see docs/ARCHITECTURE.md)."
fi
exit $status
