#!/usr/bin/python3
"""Sends one command to the simulator's control channel (KT47_LAB_CONTROL,
host:port, set by scripts/lab) and prints what follows "ok" in its reply.

    lab_control.py COMMAND [ARG...]

Exits with 1 and the reply on stderr when the simulator answers "error".
"""

import os
import socket
import sys


def main():
    host, port = os.environ["KT47_LAB_CONTROL"].split(":")
    with socket.create_connection((host, int(port)), timeout=30) as channel:
        channel.sendall((" ".join(sys.argv[1:]) + "\n").encode())
        reply = channel.makefile().readline().strip()
    if not reply.startswith("ok"):
        sys.exit("lab control: " + reply)
    print(reply[3:])


if __name__ == "__main__":
    main()
