#!/usr/bin/env python3
"""Time a terminal program to its first screen.

    first_screen.py PATTERN KEYS COMMAND...

Runs COMMAND on a pseudo-terminal of 80x24, prints the seconds from its
start until PATTERN appears in its output, then types KEYS (Python escapes
understood, e.g. "q") and waits for it to exit. Exits 1 when the pattern
never comes within 60 s.
"""
import fcntl
import os
import pty
import select
import struct
import sys
import termios
import time

LIMIT_S = 60


def main():
    pattern = sys.argv[1].encode()
    keys = sys.argv[2].encode().decode("unicode_escape").encode("latin-1")
    command = sys.argv[3:]
    start = time.monotonic()
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm"
        os.execvp(command[0], command)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
    seen = b""
    elapsed = None
    while time.monotonic() - start < LIMIT_S:
        ready, _, _ = select.select([fd], [], [], 0.5)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        seen = (seen + chunk)[-65536:]
        if pattern in seen:
            elapsed = time.monotonic() - start
            break
    if elapsed is not None:
        os.write(fd, keys)
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        done, _ = os.waitpid(pid, os.WNOHANG)
        if done:
            break
        try:
            if select.select([fd], [], [], 0.1)[0]:
                os.read(fd, 65536)
        except OSError:
            time.sleep(0.05)
    else:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
    if elapsed is None:
        sys.exit(1)
    print(f"{elapsed:.3f}")


if __name__ == "__main__":
    main()
