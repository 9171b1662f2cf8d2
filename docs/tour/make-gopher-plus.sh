#!/usr/bin/env bash
# Makes the README tour's Gopher+ pictures, docs/attribute-info.png and
# docs/alternate-views.png, with the built program: serves docs/tour/burrow
# with pygopherd (a Gopher+ server) on a free loopback port and drives the
# program headless with docs/tour/gopher-plus.script.
#   bash docs/tour/make-gopher-plus.sh [path/to/tunnelix]   (default build/release/shell/tunnelix)
set -euo pipefail
cd "$(dirname "$0")/../.."
program="${1:-build/release/shell/tunnelix}"
work="$(mktemp -d -t tunnelix-gopher-plus.XXXXXX)"
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

# The servers serve only what everyone may read.
cp -r docs/tour/burrow "$work/burrow"
chmod -R a+rX "$work/burrow"
mkdir -p "$work/config/tunnelix" "$work/downloads"
cp docs/tour/tunnelix.ini "$work/config/tunnelix/tunnelix.ini"

port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
cat > "$work/pygopherd.conf" <<CONF
[pygopherd]
detach = no
interface = 127.0.0.1
port = $port
servername = 127.0.0.1
servertype = ForkingTCPServer
timeout = 60
abstract_headers = on
abstract_entries = never
tracebacks = no
usechroot = no
enable_tls = no
root = $work/burrow
mimetypes = /etc/pygopherd/mime.types:/etc/mime.types
encoding = list(mimetypes.encodings_map.items())

[logger]
logmethod = none

[GopherEntry]
defaultmimetype = text/plain
mapping = [['text/.+', '0'], ['application/gopher-menu', '1'], ['application/.+', '9'], ['.*', '0']]
eaexts = {'.abstract' : 'ABSTRACT'}

[handlers.HandlerMultiplexer]
handlers = [gophermap.BuckGophermapHandler, UMN.UMNDirHandler, file.FileHandler]

[handlers.dir.DirHandler]
ignorepatt = /gophermap$|\.abstract$|/\.cache
cachetime = 0
cachefile = .cache.pygopherd.dir

[handlers.UMN.UMNDirHandler]
extstrip = nonencoded

[protocols.ProtocolMultiplexer]
protocols = [gopherp.GopherPlusProtocol, rfc1436.GopherProtocol]

[protocols.gopherp.GopherPlusProtocol]
admin = Burrow Keeper <keeper@127.0.0.1>
CONF
pygopherd "$work/pygopherd.conf" > "$work/pygopherd.log" 2>&1 &
server=$!
for _ in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.05
done

HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DOWNLOAD_DIR="$work/downloads" \
    TUNNELIX_HOST=headless TUNNELIX_SCRIPT=docs/tour/gopher-plus.script TUNNELIX_OPEN_COMMAND=true \
    "$program" -NTour -H127.0.0.1 -P"$port"
