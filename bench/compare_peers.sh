#!/usr/bin/env bash
# The whole program against its peers, side by side in one run, on loopback:
#
#   menu      a 100,000-item menu: start, fetch, parse, first paint, close
#             (Tunnelix headless; sacc to its first screen; curl to
#             /dev/null; lynx -dump)
#   download  a 100 MiB binary saved with Save As, headless and in an SDL2
#             window under Xvfb, beside curl writing it to a file
#   trickle   1 KiB every 10 ms for 10 s: CPU seconds (user + system)
#   startup   start to the first composed screen (a screenshot), headless,
#             no network, then close; and the shared libraries it loads.
#             The medians are of starts that find the font matches an
#             earlier run saved; one start without them is shown apart
#
# Each figure is the median of RUNS runs (default 5) of the whole process,
# wall time and peak resident memory from /usr/bin/time. The server sends
# files with sendfile(2), so it is out of the measure. Left out: name
# resolution (the address is 127.0.0.1), and for Tunnelix the automation
# driver's own wait between its steps (it acts when the program is idle).
#
#   bench/compare_peers.sh [TUNNELIX] [BEFORE]
#
# TUNNELIX defaults to build/bench/shell/tunnelix; BEFORE, another build of
# the program, is measured in the same runs. When build/bench holds the
# in-process benchmarks, their figures for the same goals follow: among them
# the download from the click to the saved file in both hosts, which leaves
# out what the whole-process figures include, the window's start-up.
set -u

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
tunnelix=${1:-$root/build/bench/shell/tunnelix}
before=${2:-}
runs=${RUNS:-5}
work=$(mktemp -d)
server_pid=
xvfb_pid=

cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

have() { command -v "$1" >/dev/null 2>&1; }

median() { sort -g | awk '{v[NR] = $1} END {if (NR) print v[int((NR + 1) / 2)]}'; }

# Runs "$@" RUNS times under /usr/bin/time; prints "wall_s peak_MiB cpu_s".
# Every run starts without the files an earlier one saved.
measure() {
    local wall="" mem="" cpu=""
    for _ in $(seq "$runs"); do
        rm -f "$work/saved.bin" "$work/curl.bin"
        local start end
        start=$(date +%s%N)
        /usr/bin/time -o "$work/time" -f "%M %U %S" "$@" >/dev/null 2>"$work/stderr" ||
            { echo "failed: $* ($(tail -1 "$work/stderr"))" >&2; return 1; }
        end=$(date +%s%N)
        read -r m u s <"$work/time"
        wall+="$(awk -v n=$((end - start)) 'BEGIN {printf "%.3f", n / 1e9}')"$'\n'
        mem+="$(awk -v k="$m" 'BEGIN {printf "%.1f", k / 1024}')"$'\n'
        cpu+="$(awk -v u="$u" -v s="$s" 'BEGIN {printf "%.2f", u + s}')"$'\n'
    done
    echo "$(printf %s "$wall" | median) $(printf %s "$mem" | median) $(printf %s "$cpu" | median)"
}

row() { printf '  %-34s %8s s %8s MiB %8s s CPU\n' "$1" $2; }

make_files() {
    mkdir -p "$work/serve" "$work/home/config"
    python3 - "$work/serve/menu" <<'EOF'
import sys
with open(sys.argv[1], "w", newline="") as f:
    for i in range(100000):
        kind = "1" if i % 10 == 0 else "0"
        line = f"{kind}Document number {i} of the archive\t/archive/{i}.txt\t127.0.0.1\t70"
        f.write(line + ("\t+" if i % 3 == 0 else "") + "\r\n")
    f.write(".\r\n")
EOF
    head -c $((100 * 1024 * 1024)) /dev/urandom >"$work/serve/big.bin"
}

start_server() {
    python3 "$here/sendfile_server.py" "$work/serve" "$work/port" &
    server_pid=$!
    for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
    port=$(cat "$work/port")
    printf '9Big binary\t/big.bin\t127.0.0.1\t%s\r\n.\r\n' "$port" >"$work/serve/download"
    printf '9Slow binary\t/trickle\t127.0.0.1\t%s\r\n.\r\n' "$port" >"$work/serve/slow"
}

write_scripts() {
    printf '%s\n' 'wait-status "Tunnelix*" 60000' close >"$work/menu.script"
    printf '%s\n' idle "screenshot $work/first.png" close >"$work/startup.script"
    # The main window's first row, then Save As under a name of ours.
    printf '%s\n' 'wait-status "Tunnelix*" 60000' 'click 200 170' 'key Ctrl+S' \
        'wait-window "Save*"' "type $work/saved.bin" 'key Enter' \
        'wait-status "Data receive complete*" 60000' close >"$work/save.script"
}

# Tunnelix with a fresh settings directory; the viewer it launches is "true".
# Used as: measure $(tunnelix HOST SCRIPT) PROGRAM ARGS...
tunnelix() {
    echo env HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_CACHE_HOME="$work/home/.cache" \
        TUNNELIX_OPEN_COMMAND=true \
        TUNNELIX_HOST="$1" TUNNELIX_SCRIPT="$work/$2"
}

tunnelix_builds() {
    echo "Tunnelix:$tunnelix"
    [ -n "$before" ] && echo "before:$before"
}

menu_case() {
    echo "100,000-item menu ($(stat -c %s "$work/serve/menu") bytes): start, fetch, parse, first paint, close"
    while IFS=: read -r name program; do
        row "$name headless" "$(measure $(tunnelix headless menu.script) "$program" \
            -H127.0.0.1 -P"$port" -Smenu)"
    done < <(tunnelix_builds)
    if have sacc; then
        local first=""
        for _ in $(seq "$runs"); do
            first+="$(python3 "$here/first_screen.py" "Document number 1 of" q \
                /usr/bin/time -o "$work/sacc.time" -f "%e %M" sacc "gopher://127.0.0.1:$port/1menu")"$'\n'
        done
        row "sacc (to first screen)" "$(printf %s "$first" | median) \
            $(awk '{printf "%.1f", $2 / 1024}' "$work/sacc.time") -"
    else
        echo "  sacc: not installed, skipped"
    fi
    row "curl -o /dev/null" "$(measure curl -s -o /dev/null "gopher://127.0.0.1:$port/1menu")"
    if have lynx; then
        row "lynx -dump" "$(measure lynx -dump "gopher://127.0.0.1:$port/1menu")"
    else
        echo "  lynx: not installed, skipped"
    fi
}

start_xvfb() {
    have Xvfb || return 1
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] && display=":$(cat "$work/display")"
}

download_case() {
    echo "100 MiB binary saved to a file"
    while IFS=: read -r name program; do
        row "$name headless (Save As)" "$(measure $(tunnelix headless save.script) "$program" \
            -H127.0.0.1 -P"$port" -Sdownload)"
        if [ -n "${display:-}" ]; then
            row "$name SDL2 window, Xvfb" "$(measure $(tunnelix sdl2 save.script) DISPLAY="$display" \
                "$program" -H127.0.0.1 -P"$port" -Sdownload)"
        fi
    done < <(tunnelix_builds)
    [ -z "${display:-}" ] && echo "  SDL2 window: Xvfb not installed, skipped"
    row "curl -o FILE" "$(measure curl -s -o "$work/curl.bin" "gopher://127.0.0.1:$port/9/big.bin")"
}

trickle_case() {
    echo "Trickle, 1 KiB every 10 ms for 10 s, saved to a file (CPU is the figure)"
    local saved=$runs
    runs=1
    while IFS=: read -r name program; do
        row "$name headless (Save As)" "$(measure $(tunnelix headless save.script) "$program" \
            -H127.0.0.1 -P"$port" -Sslow)"
    done < <(tunnelix_builds)
    row "curl -o FILE" "$(measure curl -s -o "$work/curl.bin" "gopher://127.0.0.1:$port/9/trickle")"
    runs=$saved
}

startup_case() {
    echo "Start-up to the first composed screen (screenshot), headless, no network, close"
    while IFS=: read -r name program; do
        local saved=$runs
        runs=1
        rm -rf "$work/home/.cache"
        row "$name, first start" "$(measure $(tunnelix headless startup.script) "$program")"
        runs=$saved
        row "$name" "$(measure $(tunnelix headless startup.script) "$program")"
        local libraries
        libraries=$($(tunnelix headless startup.script) LD_DEBUG=files "$program" 2>&1 |
            grep -c 'calling init:')
        echo "    shared objects initialised: $libraries"
    done < <(tunnelix_builds)
    # What starting any process costs this way, program or not.
    row "floor: env true" "$(measure env true)"
}

in_process_benchmarks() {
    local bench=$root/build/bench/bench
    [ -x "$bench/listing_fetch_bench" ] || { echo "In-process benchmarks: not built, skipped"; return; }
    echo "In-process: listing fetch and parse (listing_fetch_bench)"
    "$bench/listing_fetch_bench" | sed 's/^/  /'
    echo "In-process: 100 MB download from the click to the saved file, headless and in an SDL2 window (document_download_bench)"
    DISPLAY=${display:-} "$bench/document_download_bench" | sed 's/^/  /'
    echo "In-process: 1,000 bookmarks (bookmark_file_bench)"
    "$bench/bookmark_file_bench" --benchmark_format=console 2>/dev/null | grep -E '^BM_' | sed 's/^/  /'
}

for tool in python3 curl; do have "$tool" || { echo "$tool is needed" >&2; exit 2; }; done
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (Debian package time)" >&2; exit 2; }
[ -x "$tunnelix" ] || { echo "no program at $tunnelix" >&2; exit 2; }

echo "$(date -u '+%Y-%m-%d %H:%M UTC') on $(uname -n): $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'); medians of $runs runs"
make_files
start_server
write_scripts
start_xvfb || true
menu_case
download_case
trickle_case
startup_case
in_process_benchmarks
