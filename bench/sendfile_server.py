#!/usr/bin/env python3
"""A loopback Gopher server that keeps itself out of the measure.

Each selector names a file under the served directory, which goes out with
sendfile(2) so the server spends next to no CPU per byte. The selector
"trickle" sends 1 KiB every 10 ms for 10 s instead, like a slow link.

    sendfile_server.py DIRECTORY PORT_FILE

Listens on an ephemeral port of 127.0.0.1, writes its number to PORT_FILE
and serves one connection at a time until it is killed.
"""
import os
import socket
import sys
import time

TRICKLE_BLOCK = 1024
TRICKLE_PAUSE_S = 0.010
TRICKLE_BLOCKS = 1000


def read_selector(connection):
    request = b""
    while b"\n" not in request:
        chunk = connection.recv(4096)
        if not chunk:
            break
        request += chunk
    return request.split(b"\t")[0].strip(b"\r\n").decode("latin-1")


def trickle(connection):
    block = b"x" * TRICKLE_BLOCK
    for _ in range(TRICKLE_BLOCKS):
        connection.sendall(block)
        time.sleep(TRICKLE_PAUSE_S)


def serve(directory, connection):
    selector = read_selector(connection).lstrip("/")
    if selector == "trickle":
        trickle(connection)
        return
    path = os.path.join(directory, os.path.basename(selector))
    if not os.path.isfile(path):
        connection.sendall(b"3No such file\t\terror.host\t1\r\n.\r\n")
        return
    with open(path, "rb") as served:
        connection.sendfile(served)


def main():
    directory, port_file = sys.argv[1], sys.argv[2]
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    with open(port_file + ".tmp", "w") as out:
        out.write(str(listener.getsockname()[1]))
    os.replace(port_file + ".tmp", port_file)
    while True:
        connection, _ = listener.accept()
        try:
            serve(directory, connection)
        except OSError:
            pass
        finally:
            connection.close()


if __name__ == "__main__":
    main()
