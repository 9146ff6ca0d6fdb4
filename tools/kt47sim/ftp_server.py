#!/usr/bin/python3
"""The FTP server of a simulated device: one user, one folder, and switches
for the ways a device's server fails.

    ftp_server.py --address A --root DIR --user U --password P
                  [--refuse-login] [--refuse-delete] [--refuse-size]
                  [--drop-after BYTES] [--abort-after BYTES] [--list-delay SECONDS]
                  [--list-no-sizes] [--rate BYTES_PER_SECOND]

Prints the port it listens on (one line), then serves until killed. With
--drop-after, a download is cut off, control connection and all, once that
many bytes of the file have been sent; with --abort-after only its data
connection is closed there, and the server replies 426 on the control
connection, which stays up. --refuse-size answers SIZE with 550, as servers
that do not offer it do; --list-delay holds every listing back for a while;
--list-no-sizes gives every entry of a listing the size 0, as a device that
does not know them does (the names still read as a Unix listing's);
--rate sends files no faster than that, as a device on a slow link.
"""

import argparse
import ctypes
import errno
import os
import signal
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

PR_SET_PDEATHSIG = 1


class RefusingAuthorizer(DummyAuthorizer):
    def validate_authentication(self, username, password, handler):
        from pyftpdlib.authorizers import AuthenticationFailed
        raise AuthenticationFailed("login refused")


class CuttingFile:
    """A file whose transfer fails after a given number of bytes: the whole
    session ends, or (abort_only) the transfer alone."""

    def __init__(self, file, handler, limit, abort_only):
        self.file, self.handler, self.limit, self.sent = file, handler, limit, 0
        self.abort_only = abort_only
        self.name = file.name
        self.closed = False

    def read(self, size):
        if self.sent >= self.limit:
            if self.abort_only:
                # The data channel turns a failed read into 426 and closes itself.
                raise OSError(errno.EIO, "transfer cut")
            self.handler.close()
            return b""
        data = self.file.read(min(size, self.limit - self.sent))
        self.sent += len(data)
        return data

    def close(self):
        self.closed = True
        self.file.close()

    def __getattr__(self, name):
        return getattr(self.file, name)


class SlowFile:
    """A file read no faster than a given number of bytes a second. The
    server serves one device's client at a time, so it may wait in here."""

    def __init__(self, file, rate):
        self.file, self.rate = file, rate

    def read(self, size):
        data = self.file.read(size)
        time.sleep(len(data) / self.rate)
        return data

    def __getattr__(self, name):
        return getattr(self.file, name)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--address", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--refuse-login", action="store_true")
    parser.add_argument("--refuse-delete", action="store_true")
    parser.add_argument("--refuse-size", action="store_true")
    parser.add_argument("--drop-after", type=int)
    parser.add_argument("--abort-after", type=int)
    parser.add_argument("--list-delay", type=float)
    parser.add_argument("--list-no-sizes", action="store_true")
    parser.add_argument("--rate", type=int)
    args = parser.parse_args()

    # Ends with the simulator that started it.
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)

    authorizer = RefusingAuthorizer() if args.refuse_login else DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root,
                        perm="elradfmw" if not args.refuse_delete else "elrafmw")

    cut_after = args.drop_after if args.drop_after is not None else args.abort_after

    class DeviceFS(AbstractedFS):
        def open(self, filename, mode):
            file = super().open(filename, mode)
            if cut_after is not None and "r" in mode:
                return CuttingFile(file, self.cmd_channel, cut_after, args.abort_after is not None)
            if args.rate and "r" in mode:
                return SlowFile(file, args.rate)
            return file

        # Only listings read an entry's size from here; SIZE asks getsize().
        def lstat(self, path):
            status = super().lstat(path)
            if not args.list_no_sizes:
                return status
            return os.stat_result(tuple(status[:6]) + (0,) + tuple(status[7:]))

    class DeviceHandler(FTPHandler):
        abstracted_fs = DeviceFS
        # Files are sent through their read(), so that a cut can take effect.
        use_sendfile = cut_after is None and not args.rate

        def ftp_SIZE(self, path):
            if args.refuse_size:
                self.respond("550 SIZE not allowed.")
                return
            return super().ftp_SIZE(path)

        def ftp_LIST(self, path):
            if args.list_delay:
                self.ioloop.call_later(args.list_delay, super().ftp_LIST, path)
                return
            return super().ftp_LIST(path)

    DeviceHandler.authorizer = authorizer
    DeviceHandler.banner = "KT47 FTP"
    # A refused login is answered at once; the tests wait for nothing.
    DeviceHandler.auth_failed_timeout = 0.01
    server = FTPServer((args.address, args.port), DeviceHandler)
    server.max_cons = 64
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    import logging
    logging.basicConfig(level=logging.WARNING, stream=sys.stderr)
    main()
