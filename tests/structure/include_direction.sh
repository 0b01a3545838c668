#!/bin/bash
# Fails when a file of a lower folder of src/ includes a header of a higher one. The folders
# stand in one line, each allowed the ones before it:
#   util <- model <- layout <- print <- platform <- widgets <- entry <- jobwindow <- shell
# and korvadel-tab (cli) stands on platform beside the windows, which never include it.
# src/model is a line of its own rooms, in the same sense:
#   records <- settings <- lists <- files <- commands <- csv <- screens
# and it may hold no source file outside them.
set -u
src=${1:?usage: include_direction.sh SRC_DIR}

model_rooms=(records settings lists files commands csv screens)
chain=(util)
for room in "${model_rooms[@]}"; do chain+=("model/$room"); done
chain+=(layout print platform widgets entry jobwindow shell)
declare -A allowed
below=""
for folder in "${chain[@]}"; do
    below="$below $folder"
    allowed[$folder]="$below"
done
allowed[cli]=" util ${model_rooms[*]/#/model/} layout print platform cli"

# The unit a path belongs to: its first folder, or model/ROOM inside src/model.
unit_of() {
    local path=$1 first rest
    first=${path%%/*}
    if [[ $first == model ]]; then
        rest=${path#model/}
        if [[ $rest == */* ]]; then
            echo "model/${rest%%/*}"
        else
            echo model
        fi
    else
        echo "$first"
    fi
}

status=0
checked=0
while IFS= read -r -d '' file; do
    relative=${file#"$src"/}
    folder=$(unit_of "$relative")
    if [[ $folder == model ]]; then
        echo "$relative: a source file of src/model belongs in one of its rooms (${model_rooms[*]})"
        status=1
        continue
    fi
    [[ -n ${allowed[$folder]+set} ]] || continue
    checked=$((checked + 1))
    while IFS=: read -r line target; do
        [[ -d $src/${target%%/*} ]] || continue
        used=$(unit_of "$target")
        if [[ " ${allowed[$folder]} " != *" $used "* ]]; then
            echo "$relative:$line: $folder includes $target"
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
