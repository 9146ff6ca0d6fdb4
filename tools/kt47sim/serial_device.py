#!/usr/bin/python3
"""Simulated KT47s answering Modbus RTU as slave 1, each on a pseudo-terminal.

    serial_device.py --lab DIR [--ports N] [--daemon]

For each port n (1..N) the folder DIR/port<n> holds:

    pty       the path of the terminal the program opens (a COM port links to it)
    events    what happened, one line each: "rx HEX" (a frame received),
              "tx HEX" or "tx -" (the reply, or none), "command CODE",
              each followed by the time in seconds (a monotonic clock)
    control   written by a test, taken (and removed) before the next frame
              is answered; one instruction a line:
                  reset                      fresh registers, empty events, no faults
                  storedelay S|never         delay of the value 3 in the save register
                  setwords REG HEX           registers from REG set to these words
                  TIMES KIND [ARG] [@REG[=V]] a fault for the next TIMES frames
                                             (that touch register REG, if given;
                                             with =V, writes that put V into it)
              KIND: silence; reply HEX (these bytes instead); exception CODE;
              address SLAVE (the reply from another slave); bad-crc;
              short N (only the first N bytes); trailing N (N extra bytes);
              garbage N (N bytes that are no reply); late SECONDS (the true
              reply, that long after the request, while later frames are
              answered as they come); split N MS (the first N bytes of the
              true reply at once, the rest MS milliseconds later, while later
              frames are answered as they come)

With --daemon the command returns once every port is ready, and DIR/pid
names the process that serves them.
"""

import argparse
import bisect
import fcntl
import os
import pty
import select
import signal
import sys
import termios
import time
import tty

from registers import DeviceRegisters, REG_COMMAND
import rtu

SLAVE_ADDRESS = 1
# Bytes of one write reach the terminal together; a pause this long ends a
# frame whose length its own fields do not tell.
FRAME_GAP = 0.005
MANGLING = ("address", "bad-crc", "short", "trailing", "late", "split")


class Fault:
    def __init__(self, times, kind, args=(), register=None, value=None):
        self.times = times
        self.kind = kind
        self.args = args
        self.arg = args[0] if args else None
        self.register = register
        self.value = value

    @classmethod
    def parse(cls, line):
        words = line.split()
        register = value = None
        if words and words[-1].startswith("@"):
            target = words.pop()[1:].split("=")
            register = int(target[0])
            value = int(target[1]) if len(target) > 1 else None
        return cls(int(words[0]), words[1], words[2:], register, value)

    def matches(self, request):
        if self.register is None:
            return True
        if request is None or not request.touches(self.register):
            return False
        return self.value is None or request.written(self.register) == self.value

    def apply(self, request, reply):
        """The bytes sent in place of the true reply (None: nothing)."""
        if self.kind == "silence":
            return None
        if self.kind == "reply":
            return bytes.fromhex(self.arg)
        if self.kind == "exception":
            return rtu.exception_reply(request.slave, request.function, int(self.arg))
        if self.kind == "address":
            return rtu.with_crc(bytes((int(self.arg),)) + reply[1:-2])
        if self.kind == "bad-crc":
            return reply[:-1] + bytes(((reply[-1] ^ 0xFF),))
        if self.kind == "short":
            return reply[:int(self.arg)]
        if self.kind == "trailing":
            return reply + bytes((0xA0 + i) & 0xFF for i in range(int(self.arg)))
        if self.kind == "garbage":
            return bytes((0xF0 + i) & 0xFF for i in range(int(self.arg)))
        if self.kind in ("late", "split"):
            return reply
        raise ValueError("unknown fault " + self.kind)


def hold_as_controlling_terminal(path):
    """Makes the terminal the controlling terminal of a session of our own.

    A terminal that is nobody's would become that of the first session leader
    that opens it, such as the wineserver, which the hangup at our exit would
    then reach. The holder ends with that hangup.
    """
    if os.fork() != 0:
        return
    try:
        os.closerange(3, 4096)
        os.setsid()
        fd = os.open(path, os.O_RDWR)
        fcntl.ioctl(fd, termios.TIOCSCTTY, 0)
        signal.pause()
    finally:
        os._exit(0)


def expected_length(data):
    """Length of the request that starts the buffer, when its fields tell it."""
    if len(data) >= 2 and data[1] == rtu.READ_REGISTERS:
        return 8
    if len(data) >= 7 and data[1] == rtu.WRITE_REGISTERS:
        return 9 + data[6]
    return None


class SerialDevice:
    def __init__(self, folder):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)
        self.master, self.slave = pty.openpty()
        # Raw from the start: nothing the program sends may be echoed back.
        tty.setraw(self.slave)
        self.path = os.ttyname(self.slave)
        hold_as_controlling_terminal(self.path)
        self.buffer = b""
        self.reset()
        with open(os.path.join(folder, "pty"), "w") as f:
            f.write(self.path + "\n")

    def reset(self):
        self.registers = DeviceRegisters()
        self.faults = []
        self.late = []      # (when, bytes) of replies and their rests held back, in order
        self.commands_logged = 0
        if getattr(self, "events", None) is None:
            # Appends land at the end even after a test has emptied the file.
            self.events = open(os.path.join(self.folder, "events"), "a", buffering=1)
        self.events.truncate(0)

    def log(self, line):
        self.events.write("%s %.3f\n" % (line, time.monotonic()))

    def take_control(self):
        path = os.path.join(self.folder, "control")
        try:
            with open(path) as f:
                lines = [line.strip() for line in f if line.strip()]
            os.unlink(path)
        except FileNotFoundError:
            return
        self.faults = []
        for line in lines:
            if line == "reset":
                self.reset()
            elif line.startswith("storedelay "):
                delay = line.split()[1]
                self.registers.store_delay = None if delay == "never" else float(delay)
            elif line.startswith("setwords "):
                _, register, data = line.split()
                self.registers.set_words(int(register), bytes.fromhex(data))
            else:
                self.faults.append(Fault.parse(line))

    def receive(self):
        try:
            self.buffer += os.read(self.master, 4096)
        except OSError:
            return
        while self.buffer:
            length = expected_length(self.buffer)
            if length is None or len(self.buffer) < length:
                # Wait for the rest, or for the pause that ends the frame.
                ready, _, _ = select.select([self.master], [], [], FRAME_GAP)
                if ready:
                    try:
                        self.buffer += os.read(self.master, 4096)
                    except OSError:
                        return
                    continue
                length = len(self.buffer)
            frame, self.buffer = self.buffer[:length], self.buffer[length:]
            self.answer(frame)

    def answer(self, frame):
        self.take_control()
        self.log("rx " + frame.hex())
        try:
            request = rtu.parse_request(frame)
        except rtu.FrameError:
            request = None
        reply = None
        delay = 0.0
        at_once = None      # how many bytes go now, when not all
        if request is not None and request.slave == SLAVE_ADDRESS:
            fault = next((f for f in self.faults if f.times > 0 and f.matches(request)), None)
            if fault is not None:
                fault.times -= 1
                # A mangled reply still comes from a device that did the work.
                true_reply = rtu.answer(self.registers, request) if fault.kind in MANGLING else None
                reply = fault.apply(request, true_reply)
                delay = float(fault.arg) if fault.kind == "late" else 0.0
                if fault.kind == "split":
                    at_once, delay = int(fault.args[0]), float(fault.args[1]) / 1000
            else:
                reply = rtu.answer(self.registers, request)
        for code in self.registers.commands[self.commands_logged:]:
            self.log("command %d" % code)
        self.commands_logged = len(self.registers.commands)
        if reply and at_once is not None:
            reply, rest = reply[:at_once], reply[at_once:]
            if rest:
                self.hold(delay, rest)
        elif reply and delay > 0:
            self.hold(delay, reply)
            self.log("late " + reply.hex())
            return
        self.log("tx " + (reply.hex() if reply else "-"))
        if reply:
            os.write(self.master, reply)

    def hold(self, delay, data):
        """Queues bytes to be sent that long from now, in the order they fall due."""
        bisect.insort(self.late, (time.monotonic() + delay, data))

    def next_due(self):
        return self.late[0][0] if self.late else None

    def send_due(self):
        while self.late and self.late[0][0] <= time.monotonic():
            _, reply = self.late.pop(0)
            self.log("tx " + reply.hex())
            os.write(self.master, reply)


def serve(devices):
    by_fd = {device.master: device for device in devices}
    while True:
        due = [d for d in (device.next_due() for device in devices) if d is not None]
        timeout = max(0.0, min(due) - time.monotonic()) if due else None
        ready, _, _ = select.select(list(by_fd), [], [], timeout)
        for fd in ready:
            by_fd[fd].receive()
        for device in devices:
            device.send_due()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lab", required=True)
    parser.add_argument("--ports", type=int, default=1)
    parser.add_argument("--daemon", action="store_true")
    args = parser.parse_args()
    os.makedirs(args.lab, exist_ok=True)

    ready_read, ready_write = os.pipe()
    if args.daemon and os.fork() != 0:
        os.close(ready_write)
        # Returns when the ports are there, or fails when the server died first.
        sys.exit(0 if os.read(ready_read, 1) == b"1" else 1)
    os.close(ready_read)
    if args.daemon:
        os.setsid()
        log = os.open(os.path.join(args.lab, "server.log"), os.O_WRONLY | os.O_CREAT | os.O_APPEND)
        null = os.open(os.devnull, os.O_RDONLY)
        os.dup2(null, 0)
        os.dup2(log, 1)
        os.dup2(log, 2)
    devices = [SerialDevice(os.path.join(args.lab, "port%d" % n)) for n in range(1, args.ports + 1)]
    with open(os.path.join(args.lab, "pid"), "w") as f:
        f.write("%d\n" % os.getpid())
    os.write(ready_write, b"1")
    os.close(ready_write)
    serve(devices)


if __name__ == "__main__":
    main()
