#!/bin/sh
# Starts the program on the offscreen platform with a hive of its own, then starts it again on
# the same hive through other spellings of its path (a symbolic link to its folder, "..") and
# expects each later start to end by itself with status 0 while the first runs on; a start on
# another hive runs beside it; after the first is killed, the next start on its hive runs.
program=$1
work=$(mktemp -d)
pids=""
cleanup() {
    for pid in $pids; do kill -KILL "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/data"
ln -s "$work/data" "$work/link"
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/share" \
    XDG_RUNTIME_DIR="$work"
hive="$work/data/hive.db"

fail() {
    echo "$1"
    for log in "$work"/*.log; do
        echo "--- $log"
        cat "$log"
    done
    exit 1
}

# Starts the program on a hive in the background; its pid in $started.
start() {
    DORVANTIX_HIVE=$1 "$program" >"$work/$2.log" 2>&1 &
    started=$!
    pids="$pids $started"
}

running() {
    kill -0 "$1" 2>/dev/null
}

# Waits up to 10 seconds for a process to end; its status, or fails.
ends_with_zero() {
    for _ in $(seq 100); do
        running "$1" || break
        sleep 0.1
    done
    running "$1" && fail "$2 was still running after 10 seconds"
    wait "$1"
    status=$?
    [ "$status" -eq 0 ] || fail "$2 ended with status $status"
}

start "$hive" first
first=$started
sleep 2
running "$first" || fail "the first program ended by itself"

for spelling in "$work/link/hive.db" "$work/data/../data/hive.db" "$hive"; do
    start "$spelling" later
    ends_with_zero "$started" "a start on $spelling"
    running "$first" || fail "the first program ended after a start on $spelling"
done

start "$work/other.db" other
other=$started
sleep 3
running "$other" || fail "a start on another hive did not run beside the first"
kill -KILL "$other"

kill -KILL "$first"
wait "$first" 2>/dev/null
start "$hive" after-kill
sleep 3
running "$started" || fail "a start after the first was killed did not run"
kill -TERM "$started"
ends_with_zero "$started" "the program asked to end"
