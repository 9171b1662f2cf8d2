#!/usr/bin/env bash
# Makes the README tour's pictures, docs/tour-*.png, with the built program:
# serves docs/tour/burrow with gophernicus behind socat on a free loopback
# port and drives the program headless with docs/tour/tour.script.
#   bash docs/tour/make-tour.sh [path/to/tunnelix]   (default build/release/shell/tunnelix)
set -euo pipefail
cd "$(dirname "$0")/../.."
program="${1:-build/release/shell/tunnelix}"
work="$(mktemp -d -t tunnelix-tour.XXXXXX)"
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

# The servers serve only what everyone may read.
cp -r docs/tour/burrow "$work/burrow"
chmod -R a+rX "$work/burrow"
mkdir -p "$work/config/tunnelix" "$work/downloads"
cp docs/tour/tunnelix.ini "$work/config/tunnelix/tunnelix.ini"

port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
socat "TCP-LISTEN:$port,bind=127.0.0.1,reuseaddr,fork" \
    "EXEC:$(command -v gophernicus || echo /usr/sbin/gophernicus) -h 127.0.0.1 -p $port -r $work/burrow -nr -nm -nv -ns" &
server=$!
for _ in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.05
done

# Viewing opens nothing on the desktop: the stand-in does nothing.
HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DOWNLOAD_DIR="$work/downloads" \
    TUNNELIX_HOST=headless TUNNELIX_SCRIPT=docs/tour/tour.script TUNNELIX_OPEN_COMMAND=true \
    "$program" -NTour -H127.0.0.1 -P"$port"
