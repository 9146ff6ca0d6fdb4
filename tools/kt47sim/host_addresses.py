#!/usr/bin/python3
"""Adds and removes lab addresses on the program's side of the lab.

Runs in the program's namespace and listens on its loopback, so that a test
can take every lab address away and still put them back:

    host_addresses.py --links kt47p,kt47x --port 4748 --ready-file FILE

One line in, one line out ("ok" or "error TEXT"):

    add IP/LEN LINK     put an address of 198.18.0.0/15 on one of the links
    del IP/LEN LINK     take it away again
"""

import argparse
import ipaddress
import socket
import subprocess

LAB_NETWORK = ipaddress.ip_network("198.18.0.0/15")


def change(links, line):
    words = line.split()
    if len(words) != 3 or words[0] not in ("add", "del"):
        raise ValueError("add|del IP/LEN LINK")
    interface = ipaddress.ip_interface(words[1])
    if interface.ip not in LAB_NETWORK or words[2] not in links:
        raise ValueError("only lab addresses on the lab's links")
    result = subprocess.run(["ip", "addr", words[0], str(interface), "dev", words[2]], capture_output=True, text=True)
    if result.returncode != 0:
        raise ValueError(result.stderr.strip())


def serve(listener, links):
    while True:
        connection, _ = listener.accept()
        with connection, connection.makefile("rw", newline="\n") as stream:
            for line in stream:
                try:
                    change(links, line)
                    stream.write("ok\n")
                except ValueError as error:
                    stream.write("error %s\n" % error)
                stream.flush()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--links", default="kt47p")
    parser.add_argument("--port", type=int, default=4748)
    parser.add_argument("--ready-file", required=True)
    args = parser.parse_args()
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", args.port))
    listener.listen(4)
    with open(args.ready_file, "w") as ready:
        ready.write("ready\n")
    serve(listener, args.links.split(","))


if __name__ == "__main__":
    main()
