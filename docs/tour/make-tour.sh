#!/usr/bin/env bash
# Makes the README tour's pictures, docs/tour-*.png, with the built program:
# serves docs/tour/burrow with gophernicus behind socat on a free loopback
# port and drives the program headless with docs/tour/tour.script.
#   bash docs/tour/make-tour.sh [path/to/tunnelix]   (default build/release/shell/tunnelix)
set -euo pipefail
cd "$(dirname "$0")/../.."
program="${1:-build/release/shell/tunnelix}"
source scripts/loopback-burrow.sh
trap stop_burrow EXIT
serve_burrow docs/tour/burrow
work="$burrow_work"
mkdir -p "$work/config/tunnelix" "$work/downloads"
cp docs/tour/tunnelix.ini "$work/config/tunnelix/tunnelix.ini"

# Viewing opens nothing on the desktop: the stand-in does nothing.
HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DOWNLOAD_DIR="$work/downloads" \
    TUNNELIX_HOST=headless TUNNELIX_SCRIPT=docs/tour/tour.script TUNNELIX_OPEN_COMMAND=true \
    "$program" -NTour -H127.0.0.1 -P"$burrow_port"
