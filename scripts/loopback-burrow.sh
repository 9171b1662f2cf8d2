# Serves a burrow with gophernicus behind socat on a free loopback port, for
# the first start of scripts/run and for the tour's pictures. Source it, then:
#   serve_burrow DIR   serves a world-readable copy of DIR; sets burrow_port
#                      and burrow_work (a scratch directory for the caller too)
#   stop_burrow        stops the server and removes the scratch directory

serve_burrow() {
    burrow_work="$(mktemp -d -t tunnelix-burrow.XXXXXX)"
    # The server serves only what everyone may read.
    cp -r "$1" "$burrow_work/burrow"
    chmod -R a+rX "$burrow_work/burrow"
    burrow_port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
    local gophernicus
    gophernicus="$(command -v gophernicus || echo /usr/sbin/gophernicus)"
    # Its own process group, so that stopping it also stops the servers it
    # forked for connections still open.
    setsid socat "TCP-LISTEN:$burrow_port,bind=127.0.0.1,reuseaddr,fork" \
        "EXEC:$gophernicus -h 127.0.0.1 -p $burrow_port -r $burrow_work/burrow -nr -nm -nv -ns" &
    burrow_server=$!
    for _ in $(seq 100); do
        (exec 3<>"/dev/tcp/127.0.0.1/$burrow_port") 2>/dev/null && return 0
        sleep 0.05
    done
    echo "gophernicus did not start on port $burrow_port" >&2
    return 1
}

stop_burrow() {
    if [[ -n "${burrow_server:-}" ]]; then
        kill -- -"$burrow_server" 2>/dev/null || true
        wait "$burrow_server" 2>/dev/null || true
        burrow_server=
    fi
    if [[ -n "${burrow_work:-}" ]]; then
        rm -rf "$burrow_work"
        burrow_work=
    fi
}
