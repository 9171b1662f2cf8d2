#!/usr/bin/env bash
# Makes docs/screenshot.png, the picture in the README: the client, headless,
# shows a menu that socat serves from docs/screenshot-menu.txt on a loopback
# port, driven by docs/screenshot.script. Run after scripts/run has built it.
set -euo pipefail
cd "$(dirname "$0")/.."
port=17070
socat "TCP-LISTEN:$port,bind=127.0.0.1,reuseaddr,fork" "EXEC:cat docs/screenshot-menu.txt" 2>/dev/null &
server=$!
config=$(mktemp -d)
trap 'kill "$server"; rm -rf "$config"' EXIT
XDG_CONFIG_HOME="$config" HOME="$config" TUNNELIX_HOST=headless \
    TUNNELIX_SCRIPT=docs/screenshot.script \
    build/release/shell/tunnelix -H127.0.0.1 "-P$port" -NGopherspace
