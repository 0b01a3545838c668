#!/usr/bin/env bash
# korvadel-tab on a real network share, as two computers see it: an SFTP server (sshd) and an SMB
# server (smbd) on 127.0.0.1 only, each share mounted twice (sshfs; smbnetfs, a libsmbclient FUSE
# client), and each program run in a UTS namespace of its own with its own host name, so that the
# two mounts act as two computers (a flock does not pass between them). Everything lives under one
# temporary folder and is removed after; only the servers and mounts this script started are
# stopped. Exits 77 (skipped) with a message where /dev/fuse, the servers or the clients are missing.
#
# usage: share_test.sh KORVADEL_TAB [sftp|smb|all|measure] [MAKE_DATA_SET DATA_SOURCE_DIR [GUI_SESSION]]
# With MAKE_DATA_SET, a program folder on each share also has its Setup.Dat changed by
# `settings set` from both computers at once, as the program writes it at close.
# With GUI_SESSION (tests/shares/gui_session.cpp: the main window, started and closed from a
# script), the program also starts and closes on that folder from both computers in turn, keeping
# Setup.Dat and leaving no open mark behind, and two programs on two computers open one job: the
# second is told who has it, and takes the mark over once the first was killed and its heartbeat
# went stale.
# Each share also has a program asked whether to replace a job another computer changed, while
# that computer changes it again: the answer Yes must find the second change and ask again instead
# of writing over it. On SFTP, a program whose server stops while it has a job open is told at its
# save that the folder cannot be reached, and keeps the job. Each share ends with a summary line:
# changes acknowledged and found in the jobs, false errors (reads, commands and settings changes
# that failed with nothing wrong, things the program said that it should not), and waits (commands
# that took longer than 5 s, and the longest).
# "measure" prints the median times of info on a 65,535-element job, an in-place add (to a small
# job: a full one takes no more) and a save (convert) of the 65,535-element job, through each share
# and on the local disc, as a table, instead of testing.
set -uo pipefail

TAB=${1:?usage: share_test.sh KORVADEL_TAB [sftp|smb|all]}
WHICH=${2:-all}
MAKE_DATA_SET=${3:-}
DATA_SOURCE=${4:-}
GUI=${5:-}
LOOPS_PER_COMPUTER=2
ADDS_PER_LOOP=${SHARE_TEST_ADDS:-15}

skip() { echo "SKIPPED: $*"; exit 77; }
[ -c /dev/fuse ] || skip "/dev/fuse is missing: no FUSE mounts here"
command -v unshare >/dev/null || skip "unshare is missing"
[ "$(id -u)" -eq 0 ] || skip "needs root (UTS namespaces, mounts)"
need_sftp() { command -v /usr/sbin/sshd >/dev/null && command -v sshfs >/dev/null && command -v ssh-keygen >/dev/null; }
need_smb() { command -v smbd >/dev/null && command -v smbnetfs >/dev/null && command -v smbpasswd >/dev/null; }

T=$(mktemp -d /tmp/korvadel-shares.XXXXXX)
PIDS=()
MOUNTS=()
declare -A GUI_PID=() SHARE_OF=()
cleanup() {
    for m in "${MOUNTS[@]}"; do fusermount -u -z "$m" 2>/dev/null; done
    for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${PIDS[@]}"; do wait "$p" 2>/dev/null; done
    [ -n "${SHARE_TEST_SHOW_SMBD:-}" ] && [ -n "${SMBD_OUT:-}" ] && cat "$SMBD_OUT" "$(dirname "$SMBD_OUT")/smbd.log"
    rm -rf "$T"
}
trap cleanup EXIT
FAILED=0
fail() { echo "FAIL: $*"; FAILED=1; }

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

# Runs korvadel-tab as computer $1 (its own host name) with the remaining arguments.
as_computer() {
    local host=$1; shift
    unshare --uts sh -c 'hostname "$0" && exec "$@"' "$host" "$TAB" "$@"
}

wait_for_mount() {
    for _ in $(seq 100); do
        [ -e "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

start_sftp() {
    local d=$T/sftp port
    mkdir -p "$d/share" "$d/a" "$d/b" /run/sshd
    port=$(free_port)
    ssh-keygen -q -t ed25519 -N '' -f "$d/host_key"
    ssh-keygen -q -t ed25519 -N '' -f "$d/client_key"
    cp "$d/client_key.pub" "$d/authorized_keys"
    cat >"$d/sshd_config" <<CONF
ListenAddress 127.0.0.1
Port $port
HostKey $d/host_key
PidFile $d/sshd.pid
AuthorizedKeysFile $d/authorized_keys
PermitRootLogin prohibit-password
PasswordAuthentication no
StrictModes no
UsePAM no
Subsystem sftp internal-sftp
CONF
    /usr/sbin/sshd -D -e -f "$d/sshd_config" 2>"$d/sshd.log" &
    PIDS+=($!)
    for _ in $(seq 50); do (exec 3<>/dev/tcp/127.0.0.1/$port) 2>/dev/null && break; sleep 0.1; done
    for m in a b; do
        sshfs -p "$port" -o IdentityFile="$d/client_key" -o StrictHostKeyChecking=no \
            -o UserKnownHostsFile=/dev/null -o LogLevel=ERROR "root@127.0.0.1:$d/share" "$d/$m" || return 1
        MOUNTS+=("$d/$m")
    done
    SHARE=$d/share A=$d/a B=$d/b C=
    # A second server of the same folder, for a third computer, stopped while that one works.
    local gone_port; gone_port=$(free_port)
    sed -e "s/^Port .*/Port $gone_port/" -e "s|^PidFile .*|PidFile $d/sshd-gone.pid|" "$d/sshd_config" >"$d/sshd_gone_config"
    /usr/sbin/sshd -D -e -f "$d/sshd_gone_config" 2>"$d/sshd-gone.log" &
    SSHD_GONE=$!
    PIDS+=($!)
    for _ in $(seq 50); do (exec 3<>/dev/tcp/127.0.0.1/$gone_port) 2>/dev/null && break; sleep 0.1; done
    mkdir -p "$d/c"
    # With "reconnect" the mount stays when its link goes, as a workshop mounts a share: without
    # it sshfs unmounts itself, and what is written there goes into the bare folder beneath.
    if sshfs -p "$gone_port" -o reconnect -o IdentityFile="$d/client_key" -o StrictHostKeyChecking=no \
        -o UserKnownHostsFile=/dev/null -o LogLevel=ERROR "root@127.0.0.1:$d/share" "$d/c"; then
        MOUNTS+=("$d/c")
        C=$d/c
    fi
}

start_smb() {
    local d=$T/smb
    if (exec 3<>/dev/tcp/127.0.0.1/445) 2>/dev/null; then
        echo "smb: port 445 is taken by another server here, not tried"
        return 2
    fi
    mkdir -p "$d/share" "$d/a" "$d/b" "$d/state" "$d/home/.smb"
    cat >"$d/smb.conf" <<CONF
[global]
  interfaces = 127.0.0.1
  bind interfaces only = yes
  smb ports = 445
  disable netbios = yes
  server role = standalone server
  passdb backend = tdbsam:$d/state/passdb.tdb
  lock directory = $d/state
  state directory = $d/state
  cache directory = $d/state
  pid directory = $d/state
  private dir = $d/state
  ncalrpc dir = $d/state/ncalrpc
  log file = $d/smbd.log
  map to guest = never
[share]
  path = $d/share
  read only = no
  force user = root
CONF
    (echo korvadel; echo korvadel) | smbpasswd -c "$d/smb.conf" -s -a root >/dev/null || return 1
    # smbd makes a session of its own (and ends that whole process group when it stops).
    smbd --foreground -s "$d/smb.conf" </dev/null >"$d/smbd.out" 2>&1 &
    SMBD_OUT=$d/smbd.out
    PIDS+=($!)
    for _ in $(seq 50); do (exec 3<>/dev/tcp/127.0.0.1/445) 2>/dev/null && break; sleep 0.1; done
    printf 'auth "127.0.0.1" "root" "korvadel"\n' >"$d/home/.smb/smbnetfs.conf"
    chmod 600 "$d/home/.smb/smbnetfs.conf"
    : >"$d/home/.smb/smb.conf"
    for m in a b; do
        HOME=$d/home smbnetfs "$d/$m" || return 1
        MOUNTS+=("$d/$m")
        wait_for_mount "$d/$m/127.0.0.1/share" || return 1
    done
    SHARE=$d/share A=$d/a/127.0.0.1/share B=$d/b/127.0.0.1/share C=
}

leftovers() { find "$SHARE" -maxdepth 1 \( -name '*.tmp' -o -name '*.hold' -o -name '*.next' -o -name '*.stale' -o -name '.*.[A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9]' \) | sort; }

# What the share's summary counts.
reset_counts() { ACKED=0 FOUND=0 FALSE_ERRORS=0 WAITS=0 LONGEST_MS=0 TIMED=0; }
# Counts the times (ms, one a line) in file $1 into the waits.
count_waits() {
    local ms
    while read -r ms; do
        TIMED=$((TIMED + 1))
        [ "$ms" -gt 5000 ] && WAITS=$((WAITS + 1))
        [ "$ms" -gt "$LONGEST_MS" ] && LONGEST_MS=$ms
    done <"$1"
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Four in-place add loops, two on each computer, all at once.
check_adds() {
    local kind=$1 start acked errors elements
    cp "$SHARE/seed.tab" "$SHARE/job.tab"
    start=$(date +%s.%N)
    for c in a b; do
        local mount=$A; [ $c = b ] && mount=$B
        for l in $(seq $LOOPS_PER_COMPUTER); do
            (
                ok=0
                for i in $(seq "$ADDS_PER_LOOP"); do
                    t0=$(now_ms)
                    if as_computer "bench-$c" add "$mount/job.tab" "$mount/job.tab" -l $((100 + i)) -w 50 \
                        >/dev/null 2>>"$T/$kind-$c-$l.err"; then ok=$((ok + 1)); fi
                    echo $(($(now_ms) - t0)) >>"$T/$kind-$c-$l.times"
                done
                echo $ok >"$T/$kind-$c-$l.ok"
            ) &
        done
    done
    wait_loops
    acked=$(cat "$T"/$kind-*.ok | awk '{ s += $1 } END { print s + 0 }')
    errors=$(cat "$T"/$kind-*.err | grep -c . || true)
    elements=$("$TAB" info "$SHARE/job.tab" 2>/dev/null | sed -n 's/^elements: *//p')
    printf '%s: %d of %d adds acknowledged, %s elements in the job, %d error lines, %.1f s\n' "$kind" "$acked" \
        $((4 * ADDS_PER_LOOP)) "${elements:-none}" "$errors" "$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')"
    [ -n "$elements" ] || fail "$kind: the job is gone"
    ACKED=$((ACKED + acked)) FOUND=$((FOUND + ${elements:-1} - 1))
    FALSE_ERRORS=$((FALSE_ERRORS + 4 * ADDS_PER_LOOP - acked))
    for f in "$T"/$kind-*.times; do count_waits "$f"; done
    [ "${elements:-0}" = $((acked + 1)) ] || fail "$kind: acknowledged adds lost ($acked acknowledged, ${elements:-0} in the job)"
    [ "$acked" = $((4 * ADDS_PER_LOOP)) ] || { fail "$kind: refused adds"; cat "$T"/$kind-*.err | sort | uniq -c | head; }
    local left; left=$(leftovers)
    [ -z "$left" ] || fail "$kind: files left beside the job: $left"
}

wait_loops() { while [ "$(jobs -rp | grep -cvxF -f <(printf '%s\n' "${PIDS[@]}") )" -gt 0 ]; do sleep 0.2; done; }

# A save over an existing file, and readers on one computer while the other saves.
check_save_and_readers() {
    local kind=$1 fails=0 reads=0
    for i in $(seq 20); do
        as_computer bench-a convert "$SHARE/seed.tab" "$A/saved.tab" >/dev/null 2>>"$T/$kind-save.err" || fails=$((fails + 1))
    done
    [ $fails -eq 0 ] || { fail "$kind: $fails of 20 saves over an existing file failed"; head -3 "$T/$kind-save.err"; }
    [ -f "$SHARE/saved.tab" ] || fail "$kind: a save over an existing file lost it"
    # The other computer's readers and the writer both must get through: a reader that finds no
    # job, a save refused while the other computer reads, and a job lost on the way all fail.
    local saves=${SHARE_TEST_SAVES:-30}
    ( for i in $(seq "$saves"); do
          t0=$(now_ms)
          as_computer bench-a add "$A/saved.tab" "$A/saved.tab" -l 300 -w 40 >/dev/null 2>>"$T/$kind-inplace.err" ||
              echo x >>"$T/$kind-inplace.failed"
          echo $(($(now_ms) - t0)) >>"$T/$kind-inplace.times"
      done ) &
    local writer=$!
    local readerr=0
    while kill -0 $writer 2>/dev/null; do
        reads=$((reads + 1))
        as_computer bench-b info "$B/saved.tab" >/dev/null 2>>"$T/$kind-read.err" || readerr=$((readerr + 1))
    done
    wait $writer
    local saveerr elements
    saveerr=$(cat "$T/$kind-inplace.failed" 2>/dev/null | wc -l)
    elements=$("$TAB" info "$SHARE/saved.tab" 2>/dev/null | sed -n 's/^elements: *//p')
    echo "$kind: $reads reads on the other computer during $saves in-place saves, $readerr failed; $saveerr saves failed, ${elements:-no} elements in the job"
    ACKED=$((ACKED + saves - saveerr)) FOUND=$((FOUND + ${elements:-1} - 1))
    FALSE_ERRORS=$((FALSE_ERRORS + readerr + saveerr))
    count_waits "$T/$kind-inplace.times"
    if [ $readerr -ne 0 ]; then
        fail "$kind: readers failed during saves"; sort "$T/$kind-read.err" | uniq -c | head -3
    fi
    if [ "$saveerr" -ne 0 ]; then
        fail "$kind: saves failed while the other computer read"; sort "$T/$kind-inplace.err" | uniq -c | head -3
    fi
    [ "${elements:-0}" = $((saves + 1)) ] || fail "$kind: the job lost saves or went (${elements:-no} elements)"
    local left; left=$(leftovers)
    [ -z "$left" ] || fail "$kind: files left beside the job: $left"
}

# Setup.Dat written from both computers at once is never lost.
check_settings() {
    local kind=$1 fails=0 size
    [ -n "$MAKE_DATA_SET" ] || return 0
    "$MAKE_DATA_SET" "$DATA_SOURCE" "$SHARE/prog" >/dev/null 2>&1 || { fail "$kind: no program folder"; return; }
    local loops=()
    for c in a b; do
        local mount=$A; [ $c = b ] && mount=$B
        ( for i in $(seq 8); do
              as_computer "bench-$c" settings set "lengthUnit=$(((i % 3) + 1))" --data-dir "$mount/prog" \
                  >/dev/null 2>>"$T/$kind-settings-$c.err" || echo x >>"$T/$kind-settings-$c.failed"
          done ) &
        loops+=($!)
    done
    for l in "${loops[@]}"; do wait "$l"; done
    fails=$(cat "$T"/$kind-settings-*.failed 2>/dev/null | wc -l)
    size=$(stat -c %s "$SHARE/prog/Setup.Dat" 2>/dev/null || echo none)
    echo "$kind: 16 settings changes from two computers, $fails failed, Setup.Dat $size bytes"
    FALSE_ERRORS=$((FALSE_ERRORS + fails))
    [ "$size" = 7648 ] || fail "$kind: Setup.Dat lost or damaged"
    [ "$fails" -eq 0 ] || { fail "$kind: settings changes failed"; cat "$T"/$kind-settings-*.err | sort | uniq -c | head -3; }
    local left; left=$(find "$SHARE/prog" -maxdepth 1 \( -name '*.tmp' -o -name '*.hold' \))
    [ -z "$left" ] || fail "$kind: files left beside Setup.Dat: $left"
}

# The main window as computer $1, under the name $2 (its output in $T/$2.out, closed by creating
# $T/$2.close), on program folder $3 with the jobs that follow; waits until its jobs are open.
gui_start() {
    local host=$1 name=$2 prog=$3; shift 3
    QT_QPA_PLATFORM=offscreen unshare --uts sh -c 'hostname "$0" && exec "$@"' "$host" \
        "$GUI" --data-dir "$prog" --close-when "$T/$name.close" "$@" >"$T/$name.out" 2>"$T/$name.err" &
    PIDS+=($!)
    GUI_PID[$name]=$!
    for _ in $(seq 200); do
        grep -qx ready "$T/$name.out" 2>/dev/null && return 0
        kill -0 $! 2>/dev/null || break
        sleep 0.1
    done
    return 1
}

# Closes the main window named $1 through its close path; fails when it does not close cleanly.
gui_close() {
    local name=$1 pid=${GUI_PID[$1]}
    touch "$T/$name.close"
    for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    wait "$pid" 2>/dev/null
}

# What the program said to its operator (messages and questions), when anything.
gui_said() { grep -E '^(message|ask|input): ' "$T/$1.out"; }

mark_host() { sed -n 2p "$1" 2>/dev/null; }

# Starts and closes the program on a program folder on the share, from each computer in turn, with
# a job open: Setup.Dat and the window state written at close stay whole, the next start has
# nothing to say, and the job's open mark goes with its window.
check_gui_start_close() {
    local kind=$1 runs=4 good=0 said=0 marks=0 lost=0 i
    cp "$T/seed.tab" "$SHARE/solo.tab"
    for i in $(seq $runs); do
        local c=a mount=$A; [ $((i % 2)) = 0 ] && c=b mount=$B
        local name=$kind-start-$i
        if ! gui_start "gui-$c" "$name" "$mount/prog" "$mount/solo.tab"; then
            fail "$kind: start $i did not come up"; cat "$T/$name.out" "$T/$name.err" | head -5; continue
        fi
        [ "$(mark_host "$SHARE/.solo.tab.lock")" = "gui-$c" ] || fail "$kind: start $i: the open job is not marked"
        gui_close "$name" || fail "$kind: start $i: the window did not close cleanly"
        if gui_said "$name" >/dev/null; then
            said=$((said + 1)); FALSE_ERRORS=$((FALSE_ERRORS + 1)); fail "$kind: start $i: the program said:"; gui_said "$name" | head -3
        fi
        [ -e "$SHARE/.solo.tab.lock" ] && { marks=$((marks + 1)); fail "$kind: start $i: the open mark stayed after its window closed"; rm -f "$SHARE/.solo.tab.lock"; }
        if [ "$(stat -c %s "$SHARE/prog/Setup.Dat" 2>/dev/null)" = 7648 ] && [ -s "$SHARE/prog/UserInt.dat" ] &&
            "$TAB" settings show --data-dir "$SHARE/prog" >/dev/null 2>&1; then
            good=$((good + 1))
        else
            lost=$((lost + 1)); fail "$kind: start $i: Setup.Dat or UserInt.dat lost or damaged at close"
        fi
    done
    echo "$kind: $runs starts and closes of the program from two computers: $good left Setup.Dat and UserInt.dat whole, $said had something to say, $marks left the open mark"
    local left; left=$(find "$SHARE" "$SHARE/prog" -maxdepth 1 \( -name '*.tmp' -o -name '*.hold' -o -name '.solo.tab.lock*' \))
    [ -z "$left" ] || fail "$kind: files left after the program closed: $left"
}

# Two programs on two computers open one job: the second is told who has it and leaves the mark
# alone. The first is then killed (no close path runs); check_gui_takeover_end follows later, as the
# mark turns stale only after its heartbeat stopped long enough.
check_gui_takeover_begin() {
    local kind=$1 mark=$SHARE/.shared.tab.lock
    SHARE_OF[$kind]=$SHARE
    cp "$T/seed.tab" "$SHARE/shared.tab"
    gui_start gui-a "$kind-first" "$A/prog" "$A/shared.tab" || { fail "$kind: the first program did not come up"; return; }
    [ "$(mark_host "$mark")" = gui-a ] || fail "$kind: the first program did not mark the job"
    gui_start gui-b "$kind-second" "$B/prog" "$B/shared.tab" || { fail "$kind: the second program did not come up"; return; }
    local told="message: Baza podataka \"shared.tab\" je vec otvorena u drugom programu (korisnik $(id -un), racunar gui-a, od "
    if grep -qF "$told" "$T/$kind-second.out"; then
        echo "$kind: the second program was told: $(grep -F "$told" "$T/$kind-second.out" | cut -c10-120)"
    else
        fail "$kind: the second program was not told who has the job"; gui_said "$kind-second" | head -3
    fi
    [ "$(mark_host "$mark")" = gui-a ] || fail "$kind: the second program took a live mark"
    kill -KILL "${GUI_PID[$kind-first]}"
    wait "${GUI_PID[$kind-first]}" 2>/dev/null
    date +%s >"$T/$kind-killed"
}

# The second program takes the mark over once the killed one's heartbeat is older than the stale
# age, and removes it when its window closes.
check_gui_takeover_end() {
    # The next share's start changed SHARE, A and B.
    local kind=$1 share=${SHARE_OF[$1]} killed waited
    local mark=$share/.shared.tab.lock
    [ -f "$T/$kind-killed" ] || return 0
    killed=$(cat "$T/$kind-killed")
    for _ in $(seq 600); do
        [ "$(mark_host "$mark")" = gui-b ] && break
        [ $(($(date +%s) - killed)) -gt 60 ] && break
        sleep 0.1
    done
    waited=$(($(date +%s) - killed))
    if [ "$(mark_host "$mark")" = gui-b ]; then
        echo "$kind: the mark was taken over by the second program, seen ${waited} s after the first was killed"
    else
        fail "$kind: the mark was not taken over ${waited} s after its holder was killed (it names $(mark_host "$mark"))"
    fi
    gui_close "$kind-second" || fail "$kind: the second program did not close cleanly"
    [ -e "$mark" ] && { fail "$kind: the open mark stayed after the second program's window closed (the first killed at $killed, now $(date +%s)):"; tr '\n' ' ' <"$mark"; echo; }
    gui_said "$kind-second" | grep -vF 'je vec otvorena u drugom programu' | head -3 | sed "s/^/$kind: the second program also said: /"
    [ "$(stat -c %s "$share/prog/Setup.Dat" 2>/dev/null)" = 7648 ] || fail "$kind: Setup.Dat lost or damaged at close"
}

# Waits up to $3 seconds for the program named $1 to say a line that begins with $2.
wait_said() {
    local name=$1 begins=$2 limit=${3:-30} i
    for i in $(seq $((limit * 10))); do
        grep -qF -- "$begins" "$T/$name.out" 2>/dev/null && return 0
        kill -0 "${GUI_PID[$name]}" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# The n-th question of the program named $1 (from 1), without its "ask: ".
nth_question() { grep '^ask: ' "$T/$1.out" | sed -n "${2}p" | cut -c6-; }

# A program on computer B is asked whether to replace a job that computer A changed after B opened
# it; while the question is open, A changes the job four times more. The answer Yes comes 6 s after
# the question, well within the time a share client answers looks at a file from its cache (sshfs:
# 20 s), and must find A's later changes and ask again (answered No, and No to another name).
check_question_race() {
    local kind=$1 name=$kind-race answers=$T/$kind-race-answers acked=0 found asked detected=0
    mkdir -p "$answers"
    : >"$T/$name.commands"
    cp "$T/seed.tab" "$SHARE/race.tab"
    if ! gui_start gui-b "$name" "$B/prog" --commands "$T/$name.commands" --answers "$answers" "$B/race.tab"; then
        fail "$kind: the program for the question did not come up"; cat "$T/$name.out" "$T/$name.err" | head -5; return
    fi
    # Computer A's changes are the parts 41 wide.
    as_computer bench-a add "$A/race.tab" "$A/race.tab" -l 301 -w 41 >/dev/null 2>>"$T/$name.err" && acked=$((acked + 1))
    printf 'add prozor\nsave\n' >>"$T/$name.commands"
    for _ in $(seq 300); do
        [ -n "$(nth_question "$name" 1)" ] && break
        grep -qxF 'done: save' "$T/$name.out" && break
        sleep 0.1
    done
    asked=$(nth_question "$name" 1)
    if [[ $asked != 'Fajl "race.tab" je promenjen na disku'* ]]; then
        fail "$kind: the save over computer A's change did not ask${asked:+ (it asked: $asked)}"
    else
        local asked_at; asked_at=$(now_ms)
        for i in 1 2 3 4; do
            as_computer bench-a add "$A/race.tab" "$A/race.tab" -l $((310 + i)) -w 41 >/dev/null 2>>"$T/$name.err" &&
                acked=$((acked + 1))
        done
        local left=$((6000 - ($(now_ms) - asked_at)))
        [ $left -gt 0 ] && sleep "$(awk -v ms=$left 'BEGIN { print ms / 1000 }')"
        echo yes >"$answers/answer-1"
        # Either the second question, or the save went through.
        for _ in $(seq 300); do
            [ -n "$(nth_question "$name" 2)" ] && break
            grep -qxF 'done: save' "$T/$name.out" && break
            sleep 0.1
        done
        asked=$(nth_question "$name" 2)
        case $asked in
            'Fajl "race.tab" je promenjen na disku'*)
                detected=1
                echo no >"$answers/answer-2"
                wait_said "$name" 'ask: Zelite li da ovu bazu snimite pod drugim imenom' 10 && echo no >"$answers/answer-3" ;;
            '') fail "$kind: computer A's changes during the question were not found: the answer Yes wrote over them" ;;
            *) fail "$kind: after the answer Yes the program asked: $asked" ;;
        esac
    fi
    wait_said "$name" 'done: save' 30 || fail "$kind: the save did not end"
    if [ $detected = 1 ]; then
        echo state >>"$T/$name.commands"
        wait_said "$name" 'state: ' 10
        grep -qxF 'state: modified=1 elements=2' "$T/$name.out" || fail "$kind: the window lost its job: $(grep '^state: ' "$T/$name.out")"
    fi
    local other; other=$(gui_said "$name" | grep -vE '^ask: (Fajl "race.tab" je promenjen na disku|Zelite li da ovu bazu snimite pod drugim imenom)')
    [ -z "$other" ] || { FALSE_ERRORS=$((FALSE_ERRORS + $(echo "$other" | wc -l))); fail "$kind: the program also said: $other"; }
    echo forget >>"$T/$name.commands"
    gui_close "$name" || fail "$kind: the program of the question did not close cleanly"
    found=$("$TAB" dump "$SHARE/race.tab" 2>/dev/null | grep -o '"width":41,' | wc -l)
    ACKED=$((ACKED + acked)) FOUND=$((FOUND + found))
    local outcome="was not asked about computer A's change"
    [ $acked -gt 1 ] && outcome="was asked about computer A's change while A changed the job 4 times more: the answer Yes $([ $detected = 1 ] && echo "found them and asked again" || echo "did not ask again")"
    echo "$kind: a save $outcome; $found of $acked acknowledged changes of A in the job"
    [ "$found" = "$acked" ] || fail "$kind: computer A's acknowledged changes were lost ($found of $acked in the job)"
}

# The processes a process started, and theirs.
descendants() { local c; for c in $(pgrep -P "$1"); do echo "$c"; descendants "$c"; done; }

# A program on a third computer, with its program folder and its job on the share, has changed the
# job when the share's server stops (a second sshd of its own, with every session it serves). Its
# save must say that the folder cannot be reached, keep the job in its window, modified, and keep
# its recovery copy.
check_share_gone() {
    local kind=$1 name=$kind-gone home=$T/$kind-gone-home
    [ -n "${C:-}" ] || return 0
    mkdir -p "$home"
    : >"$T/$name.commands"
    cp "$T/seed.tab" "$SHARE/gone.tab"
    if ! HOME=$home XDG_DATA_HOME=$home/data gui_start gui-c "$name" "$C/prog" --commands "$T/$name.commands" "$C/gone.tab"; then
        fail "$kind: the program on the share that goes did not come up"; cat "$T/$name.out" "$T/$name.err" | head -5; return
    fi
    echo 'add prozor' >>"$T/$name.commands"
    wait_said "$name" 'done: add prozor' 10
    local p
    for p in $(descendants "$SSHD_GONE") "$SSHD_GONE"; do kill "$p" 2>/dev/null; done
    for _ in $(seq 100); do ls "$C" >/dev/null 2>&1 || break; sleep 0.1; done
    local t0; t0=$(now_ms)
    printf 'save\nstate\n' >>"$T/$name.commands"
    wait_said "$name" 'state: ' 60 || fail "$kind: the save after the server stopped did not end"
    local took=$(($(now_ms) - t0)) said
    said=$(grep '^message: ' "$T/$name.out" | head -1 | cut -c10-)
    echo "$kind: a save $((took / 1000)) s after the server stopped said: $said"
    case $said in
        "Baza podataka \"gone.tab\" nije snimljena: folder \"$C\" nije dostupan ("*) ;;
        *) fail "$kind: the save did not say that the folder cannot be reached" ;;
    esac
    grep -qxF 'state: modified=1 elements=2' "$T/$name.out" || fail "$kind: the window did not keep the job: $(grep '^state: ' "$T/$name.out")"
    local copy; copy=$(find "$home" -path '*recovery*' -name '*.tab' | head -1)
    if [ -n "$copy" ] && [ "$("$TAB" info "$copy" 2>/dev/null | sed -n 's/^elements: *//p')" = 2 ]; then
        echo "$kind: the recovery copy holds the job"
    else
        fail "$kind: no recovery copy of the job: $(find "$home" -path '*recovery*' | tr '\n' ' ')"
    fi
    echo forget >>"$T/$name.commands"
    gui_close "$name" || fail "$kind: the program whose share went did not close"
    gui_said "$name" | tail -n +2 | head -3 | sed "s/^/$kind: at its close it also said: /"
}

run_share() {
    local kind=$1
    echo "== $kind"
    "start_$kind"
    case $? in
        0) ;;
        2) return ;;
        *) fail "$kind: the server or its mounts did not start"; return ;;
    esac
    cp "$T/seed.tab" "$SHARE/seed.tab"
    reset_counts
    check_adds "$kind"
    check_save_and_readers "$kind"
    check_settings "$kind"
    if [ -n "$GUI" ] && [ -n "$MAKE_DATA_SET" ]; then
        # The mark turns stale only after a while: the starts and closes, and the next share, run
        # in that time, and the takeover is checked at the end.
        check_gui_takeover_begin "$kind"
        TAKEOVERS+=("$kind")
        check_gui_start_close "$kind"
        check_question_race "$kind"
        check_share_gone "$kind"
    fi
    echo "$kind: summary: $ACKED changes acknowledged, $FOUND found in the jobs; $FALSE_ERRORS false errors; $WAITS of $TIMED commands waited longer than 5 s (the longest $((LONGEST_MS / 1000)).$(((LONGEST_MS % 1000) / 100)) s)"
    [ "$FOUND" = "$ACKED" ] || fail "$kind: acknowledged changes lost"
}
TAKEOVERS=()

# A job of one element to start from, written on the local disc.
printf 'Duzina;Sirina;Kom\n500;300;1\n' >"$T/seed.csv"
"$TAB" import-csv "$T/seed.csv" "$T/seed.tab" >/dev/null || { echo "FAIL: no seed job"; exit 1; }

# The median of five runs of a command, in milliseconds.
median_ms() {
    local times=()
    for _ in 1 2 3 4 5; do
        local t0 t1
        t0=$(date +%s%N)
        "$@" >/dev/null 2>&1 || { echo "failed"; return; }
        t1=$(date +%s%N)
        times+=($(((t1 - t0) / 1000000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}

measure_at() {
    local where=$1 dir=$2
    cp "$T/big.tab" "$dir/big.tab"
    cp "$T/seed.tab" "$dir/small.tab"
    printf '| %s | %s ms | %s ms | %s ms |\n' "$where" "$(median_ms "$TAB" info "$dir/big.tab")" \
        "$(median_ms "$TAB" add "$dir/small.tab" "$dir/small.tab" -l 300 -w 40)" \
        "$(median_ms "$TAB" convert "$T/big.tab" "$dir/saved.tab")"
}

if [ "$WHICH" = measure ]; then
    python3 -c "
print('Duzina;Sirina;Kom')
for i in range(65535): print('%d;%d;1' % (100 + i % 2000, 50 + i // 2000))" >"$T/big.csv"
    "$TAB" import-csv "$T/big.csv" "$T/big.tab" >/dev/null || { echo "FAIL: no big job"; exit 1; }
    echo "| where | info, 65,535 elements | add in place | save, 65,535 elements |"
    echo "|---|---|---|---|"
    mkdir -p "$T/local"
    measure_at "local disc" "$T/local"
    if need_sftp && start_sftp; then measure_at "SFTP (sshfs)" "$A"; fi
    if need_smb && start_smb; then measure_at "SMB (smbnetfs)" "$A"; fi
    exit 0
fi

RAN=0
if [ "$WHICH" = sftp ] || [ "$WHICH" = all ]; then
    if need_sftp; then run_share sftp; RAN=1; else echo "sftp: sshd or sshfs missing, not tried"; fi
fi
if [ "$WHICH" = smb ] || [ "$WHICH" = all ]; then
    if need_smb; then run_share smb; RAN=1; else echo "smb: smbd or smbnetfs missing, not tried"; fi
fi
for kind in "${TAKEOVERS[@]}"; do check_gui_takeover_end "$kind"; done
[ $RAN -eq 1 ] || skip "no server and client to try (scripts/install-deps installs them)"
[ $FAILED -eq 0 ] && echo "PASSED" || echo "FAILED"
exit $FAILED
