#!/usr/bin/env bash
# Soak run, not part of CI: 10,000 directory fetches and 1,000 document
# hand-offs through the automation driver against gophernicus on loopback,
# sampling the program's resident memory, open descriptors and threads once a
# second. Memory may grow only by the pages the Recent menu keeps;
# descriptors and threads must stay flat.
#   bash tests/soak/soak.sh [path/to/tunnelix] [samples.csv]
# (default build/release/shell/tunnelix and build/soak-samples.csv).
# SOAK_ROUNDS (5000, two fetches each) and SOAK_HANDOFFS (1000) scale it;
# SOAK_PAUSE_MS (250) is how long a hand-off's transfer is given.
set -euo pipefail
cd "$(dirname "$0")/../.."
program=$(realpath "${1:-build/release/shell/tunnelix}")
csv=$(realpath -m "${2:-build/soak-samples.csv}")
rounds=${SOAK_ROUNDS:-5000}
handoffs=${SOAK_HANDOFFS:-1000}
pause=${SOAK_PAUSE_MS:-250}
work=$(mktemp -d -t tunnelix-soak.XXXXXX)
server=
sampler=
cleanup() {
    [[ -n $sampler ]] && kill "$sampler" 2>/dev/null
    [[ -n $server ]] && kill "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A top menu of a directory and a text, and the directory's menu.
mkdir -p "$work/burrow/sub" "$work/config/tunnelix" "$work/downloads"
printf '1Sub\t/sub\n0Doc\t/doc.txt\n' >"$work/burrow/gophermap"
printf '0Doc\t/doc.txt\n1Top\t/\n' >"$work/burrow/sub/gophermap"
seq 1 600 | sed 's/^/A line of the soak document, number /' >"$work/burrow/doc.txt"
chmod -R a+rX "$work/burrow"
cp docs/tour/tunnelix.ini "$work/config/tunnelix/tunnelix.ini"

# Each connection and each hand-off leaves one line, so the samples can say
# how far the run has got and the end can check that everything happened.
gophernicus=$(command -v gophernicus || echo /usr/sbin/gophernicus)
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$work/serve" <<SERVE
#!/bin/sh
echo >>"$work/requests"
exec "$gophernicus" -h 127.0.0.1 -p $port -r "$work/burrow" -nr -nm -nv -ns -nf
SERVE
printf '#!/bin/sh\necho "$1" >>"%s/handoffs"\n' "$work" >"$work/open"
chmod +x "$work/serve" "$work/open"
: >"$work/requests"
: >"$work/handoffs"
socat "TCP-LISTEN:$port,bind=127.0.0.1,reuseaddr,fork" "EXEC:$work/serve" &
server=$!
for _ in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.05
done
# The probe is a request too: let its line arrive before the count starts.
for _ in $(seq 100); do
    [[ -s $work/requests ]] && break
    sleep 0.05
done
: >"$work/requests"

{
    echo 'timeout 30000'
    echo 'wait-window "Top" 30000'
    for ((i = 0; i < rounds; ++i)); do
        printf 'key Home\nkey Enter\nwait-window "Sub" 30000\nkey Ctrl+B\nwait-window "Top" 30000\n'
    done
    # A hand-off leaves no window to wait for, and a transfer's waits count as
    # idle: the pause lets it end, and the counts at the end tell if it did.
    for ((i = 0; i < handoffs; ++i)); do
        printf 'key Home Down\nkey Enter\nsleep %d\nidle\n' "$pause"
    done
    echo 'sleep 1000'
    echo 'close'
} >"$work/soak.script"

HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DOWNLOAD_DIR="$work/downloads" \
    TUNNELIX_HOST=headless TUNNELIX_SCRIPT="$work/soak.script" TUNNELIX_OPEN_COMMAND="$work/open" \
    "$program" -NTop -H127.0.0.1 -P"$port" &
pid=$!

sample() {
    local rss threads fds
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null) || return 1
    threads=$(awk '/^Threads:/ {print $2}' "/proc/$pid/status" 2>/dev/null) || return 1
    fds=$(find "/proc/$pid/fd" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l)
    [[ -n $rss ]] || return 1
    echo "$SECONDS,$(wc -l <"$work/requests"),$(wc -l <"$work/handoffs"),$rss,$fds,$threads"
}
mkdir -p "$(dirname "$csv")"
echo "seconds,requests,handoffs,rss_kb,descriptors,threads" >"$csv"
(while sample >>"$csv"; do sleep 1; done) &
sampler=$!

status=0
wait "$pid" || status=$?
wait "$sampler" 2>/dev/null || true
sampler=
# The openers run detached: give the last one time to write its line.
sleep 1

requests=$(wc -l <"$work/requests")
done_handoffs=$(wc -l <"$work/handoffs")
echo "soak: program exit status $status after ${SECONDS}s"
echo "soak: $requests requests served (expected $((1 + 2 * rounds + handoffs))), $done_handoffs hand-offs (expected $handoffs)"
# Memory once the first round trip is done, at the end of the fetches, at the
# end; the ranges of descriptors and threads from then on.
awk -F, -v fetches=$((1 + 2 * rounds)) '
    NR == 1 || $2 < 3 { next }
    !start { start = $4; fdMin = fdMax = $5; thMin = thMax = $6 }
    { if ($5 < fdMin) fdMin = $5; if ($5 > fdMax) fdMax = $5
      if ($6 < thMin) thMin = $6; if ($6 > thMax) thMax = $6; last = $4 }
    $2 <= fetches { fetched = $4 }
    END {
        printf "soak: RSS %d kB after the first round, %d kB after the fetches, %d kB at the end\n", start, fetched, last
        printf "soak: descriptors %d..%d, threads %d..%d\n", fdMin, fdMax, thMin, thMax
    }' "$csv"
echo "soak: samples in $csv"
[[ $status -eq 0 && $requests -eq $((1 + 2 * rounds + handoffs)) && $done_handoffs -eq $handoffs ]]
