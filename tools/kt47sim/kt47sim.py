#!/usr/bin/python3
"""A network of simulated KT47 devices, for the lab's device-side namespace.

Each device has its own address (slot i is --device-base + i), MAC address
02:4B:54:00:hi:lo, admin password "admin", and the registers of registers.py.
It answers the search on UDP port 2323, takes the change-IP and the three
device commands addressed by its MAC address, and serves Modbus TCP on its own
address at the port it announces. A changed IP address takes effect when the
device restarts (at once with the change-IP command's restart flag), when the
lab holds that address.

A control channel (TCP, one line in, one line out) sets up every test:

    reset N                     N fresh devices, faults and logs cleared
    fault I|all NAME [ARG]      drop | delay S | duplicate | refuse | badcrc |
                                length N | sender IP | silent |
                                split | reset | resetafter N | tcpdelay S |
                                tcpsilent |
                                oversize N | exception CODE [REGISTER] |
                                refusewrite CODE REGISTER (the next write only)
    storedelay I S|never        delay of the value 3 in the save register
    guard OPCODE HEX8           the 4-byte guard a device expects for an opcode
    guardword HEX4              the guard word before a command code
    password I TEXT             admin password of device I
    word I REGISTER             a register's value
    setwords I REGISTER HEX     registers from REGISTER set to these words
    commands I                  codes carried out through the command register
    udpcommands I               device commands taken over UDP (opcodes)
    stored I                    1 when the configuration has been stored
    writes I                    the register writes of device I, in order, as
                                REGISTER:HEX@SECONDS (a monotonic clock)
    tcplog I                    the Modbus TCP requests of device I, hex
    datagrams                   number of datagrams received
    lastdatagram                the last datagram received, hex
    send FROM TO PORT HEX       send a datagram from a lab address
    flood FROM TO PORT COUNT SIZE
    chatter FROM TO PORT SECONDS INTERVAL   junk datagrams spread over a while
    info I                      address and MAC of device I
    data I REGISTER V...        16-bit measured-data registers from REGISTER
    datatext I REGISTER N TEXT  a text in N registers from REGISTER
    wide I REGISTER V...        32-bit registers from REGISTER
    cycle I REGISTER V...       a register that answers V... in turn
    ftp ADDRESS ROOT USER PASSWORD [refuselogin] [refusedelete] [refusesize]
        [dropafter N] [abortafter N] [listdelay S] [nosizes] [rate B] [port N]
                                an FTP server on ADDRESS serving the folder ROOT,
                                on port N or a free one; replies with its id and
                                port (the switches: tools/kt47sim/ftp_server.py)
    ftpstop ID                  ends that FTP server and removes its folder, whose
                                names the test's own side may not be able to remove
    ftpfile ID PATH DATA        a file in that server's folder; PATH (relative,
                                "/" between parts) and DATA in hex, so that a
                                name may hold anything a device's may
Replies start with "ok" or "error".
"""

import argparse
import heapq
import ipaddress
import os
import selectors
import shutil
import socket
import struct
import subprocess
import sys
import threading
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import device_protocol as dp  # noqa: E402
from registers import DeviceRegisters, ModbusError, ILLEGAL_FUNCTION, ILLEGAL_DATA_VALUE  # noqa: E402

IP_PKTINFO = getattr(socket, "IP_PKTINFO", 8)
RESTART_SECONDS = 1.0


class Device:
    def __init__(self, index, address, guard_word):
        self.index = index
        self.address = address
        mac = bytes((0x02, 0x4B, 0x54, 0x00, (index >> 8) & 0xFF, index & 0xFF))
        self.regs = DeviceRegisters(ip=address, mac=mac, name="KT47-%03d" % (index % 1000),
                                    guard_word=guard_word)
        self.serial_no = "%08d" % (47000000 + index)
        self.version = "1.0.47"
        self.answer_name = None
        self.password = dp.password_field("admin")
        self.faults = {}
        self.silent_until = 0.0
        self.udp_commands = []
        self.tcp_requests = []
        self.listener = None
        self.pending_address = None

    def silent(self):
        return "silent" in self.faults or time.monotonic() < self.silent_until


class Simulator:
    def __init__(self, args):
        self.args = args
        self.selector = selectors.DefaultSelector()
        self.timers = []
        self.devices = []
        self.by_address = {}
        self.guards = dict(dp.DEFAULT_GUARDS)
        self.guard_word = 0x4B47
        self.datagram_count = 0
        self.last_datagram = b""
        self.control_buffers = {}
        self.ftp_servers = {}
        base = ipaddress.IPv4Address(args.device_base)
        self.slots = [str(base + i) for i in range(args.device_slots)]

        self.udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.udp.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.udp.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
        self.udp.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1 << 20)
        self.udp.setsockopt(socket.IPPROTO_IP, IP_PKTINFO, 1)
        self.udp.bind(("0.0.0.0", dp.PORT))
        self.selector.register(self.udp, selectors.EVENT_READ, self.on_datagram)

        self.control = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.control.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.control.bind((args.control_address, args.control_port))
        self.control.listen(16)
        self.selector.register(self.control, selectors.EVENT_READ, self.on_control_accept)
        self.reset(args.devices)

    # -- devices -----------------------------------------------------------------
    def reset(self, count):
        for device in self.devices:
            self.close_listener(device)
        self.timers.clear()
        self.guards = dict(dp.DEFAULT_GUARDS)
        self.guard_word = 0x4B47
        self.datagram_count = 0
        self.last_datagram = b""
        self.devices = [Device(i, self.slots[i], self.guard_word) for i in range(count)]
        self.by_address = {d.address: d for d in self.devices}
        for device in self.devices:
            self.open_listener(device)

    def open_listener(self, device):
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        listener.bind((device.address, device.regs.modbus_port))
        listener.listen(8)
        listener.setblocking(False)
        device.listener = listener
        self.selector.register(listener, selectors.EVENT_READ, lambda s, d=device: self.on_modbus_accept(d))

    def close_listener(self, device):
        if device.listener is not None:
            self.selector.unregister(device.listener)
            device.listener.close()
            device.listener = None

    # -- datagrams -------------------------------------------------------------
    def send_from(self, source, data, destination):
        ancillary = [(socket.IPPROTO_IP, IP_PKTINFO,
                      struct.pack("=I4s4s", 0, socket.inet_aton(source), bytes(4)))]
        try:
            self.udp.sendmsg([data], ancillary, 0, destination)
        except OSError as error:
            print("kt47sim: send from %s failed: %s" % (source, error), file=sys.stderr)

    def device_send(self, device, data, destination, after=0.0):
        """Sends as the device would, through its faults, `after` seconds from now."""
        faults = device.faults
        if "drop" in faults:
            return
        if "badcrc" in faults and len(data) == dp.SIZE:
            data = data[:82] + bytes((data[82] ^ 0x55, data[83] ^ 0xAA))
        if "length" in faults:
            size = int(faults["length"])
            data = (data + bytes(max(0, size - len(data))))[:size]
        source = faults.get("sender", device.address)
        copies = 2 if "duplicate" in faults else 1
        delay = float(faults.get("delay", 0)) + after
        for _ in range(copies):
            if delay > 0:
                self.at(time.monotonic() + delay, lambda: self.send_from(source, data, destination))
            else:
                self.send_from(source, data, destination)

    def on_datagram(self, sock):
        data, ancillary, _, sender = sock.recvmsg(65535, socket.CMSG_SPACE(12))
        destination = None
        for level, kind, payload in ancillary:
            if level == socket.IPPROTO_IP and kind == IP_PKTINFO:
                destination = socket.inet_ntoa(payload[8:12])
        self.datagram_count += 1
        self.last_datagram = data
        if destination in self.by_address:
            candidates = [self.by_address[destination]]
        elif destination is None or destination.endswith(".255"):
            candidates = self.devices
        else:
            candidates = []
        candidates = [d for d in candidates if not d.silent()]
        if dp.is_search_request(data):
            # Answers leave one after another, as they would share a wire.
            for n, device in enumerate(candidates):
                self.device_send(device, dp.build_answer(device), sender, n * self.args.answer_gap)
        elif len(data) >= 3 and data[0] == 0xFE and data[2] == 0x03:
            self.on_change_ip(dp.ChangeIp(data), candidates, sender)
        elif data[:1] and data[0] in dp.DEFAULT_GUARDS:
            self.on_command(dp.Command(data), candidates, sender)

    def on_change_ip(self, command, candidates, sender):
        if not command.valid:
            return
        for device in (d for d in candidates if d.regs.mac == command.mac):
            if command.password != device.password or "refuse" in device.faults:
                self.device_send(device, dp.REFUSAL, sender)
                continue
            regs = device.regs
            regs.set_network(ip=socket.inet_ntoa(command.ip), mask=socket.inet_ntoa(command.mask),
                             gateway=socket.inet_ntoa(command.gateway))
            with regs.lock:
                regs.regs[4025] = command.dhcp
                regs.regs[4032], regs.regs[4031], regs.regs[4029], regs.regs[4062] = command.ports
            device.udp_commands.append(0xFE)
            self.device_send(device, dp.build_reply(device), sender)
            # The new address takes effect when the device starts again.
            device.pending_address = socket.inet_ntoa(command.ip)
            if command.restart:
                self.restart(device)

    def on_command(self, command, candidates, sender):
        if not command.valid:
            return
        for device in (d for d in candidates if d.regs.mac == command.mac):
            if (command.guard != self.guards[command.opcode] or command.password != device.password
                    or "refuse" in device.faults):
                self.device_send(device, dp.REFUSAL, sender)
                continue
            device.udp_commands.append(command.opcode)
            self.device_send(device, dp.build_reply(device), sender)
            if command.opcode == dp.OPCODE_RESTART:
                self.restart(device)
            elif command.opcode == dp.OPCODE_DEFAULT_CONFIG:
                device.regs.restore_defaults()
            else:
                device.regs.archive_deleted += 1

    def restart(self, device):
        device.silent_until = time.monotonic() + RESTART_SECONDS
        if device.pending_address is not None:
            address, device.pending_address = device.pending_address, None
            self.at(device.silent_until, lambda: self.move(device, address))

    def move(self, device, address):
        """The device comes back at its new address, when the lab has that address."""
        if address == device.address or address not in self.slots or address in self.by_address:
            return
        self.close_listener(device)
        del self.by_address[device.address]
        device.address = address
        self.by_address[address] = device
        self.open_listener(device)

    # -- Modbus TCP --------------------------------------------------------------
    def on_modbus_accept(self, device):
        try:
            connection, _ = device.listener.accept()
        except OSError:
            return
        connection.setblocking(True)
        connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        threading.Thread(target=serve_modbus, args=(device, connection), daemon=True).start()

    # -- control ---------------------------------------------------------------
    def on_control_accept(self, sock):
        connection, _ = sock.accept()
        connection.setblocking(True)
        self.selector.register(connection, selectors.EVENT_READ, self.on_control_line)
        self.control_buffers[connection] = b""

    def on_control_line(self, connection):
        chunk = connection.recv(4096)
        if not chunk:
            self.selector.unregister(connection)
            del self.control_buffers[connection]
            connection.close()
            return
        buffer = self.control_buffers[connection] + chunk
        while b"\n" in buffer:
            line, buffer = buffer.split(b"\n", 1)
            try:
                reply = "ok " + self.run_control(line.decode().split())
            except Exception as error:  # the test sees the message, the simulator goes on
                reply = "error %s" % error
            connection.sendall(reply.strip().encode() + b"\n")
        self.control_buffers[connection] = buffer

    def targets(self, which):
        return self.devices if which == "all" else [self.devices[int(which)]]

    def run_control(self, words):
        command, args = words[0], words[1:]
        if command == "reset":
            self.reset(int(args[0]) if args else 1)
            return ""
        if command == "fault":
            for device in self.targets(args[0]):
                if args[1] == "exception":
                    device.regs.inject_exception(int(args[2]), int(args[3]) if len(args) > 3 else None, 1 << 30)
                elif args[1] == "refusewrite":
                    device.regs.inject_exception(int(args[2]), int(args[3]), 1, writes_only=True)
                else:
                    device.faults[args[1]] = args[2] if len(args) > 2 else "1"
            return ""
        if command == "storedelay":
            for device in self.targets(args[0]):
                device.regs.store_delay = None if args[1] == "never" else float(args[1])
            return ""
        if command == "guard":
            self.guards[int(args[0], 16)] = bytes.fromhex(args[1])
            return ""
        if command == "guardword":
            self.guard_word = int(args[0], 16)
            for device in self.devices:
                device.regs.guard_word = self.guard_word
            return ""
        if command == "ftp":
            return self.start_ftp(args)
        if command == "ftpfile":
            root = self.ftp_servers[int(args[0])].kt47_root
            path = os.path.join(root, bytes.fromhex(args[1]).decode("latin-1"))
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as file:
                file.write(bytes.fromhex(args[2]) if len(args) > 2 else b"")
            return ""
        if command == "ftpstop":
            server = self.ftp_servers.pop(int(args[0]))
            server.kill()
            server.wait()
            shutil.rmtree(server.kt47_root, ignore_errors=True)
            return ""
        device = self.devices[int(args[0])] if args and args[0].isdigit() else None
        if command in ("data", "wide", "cycle"):
            values = [int(v, 0) for v in args[2:]]
            setter = {"data": device.regs.set_data, "wide": device.regs.set_wide, "cycle": device.regs.set_cycle}
            setter[command](int(args[1]), values)
            return ""
        if command == "datatext":
            device.regs.set_text_data(int(args[1]), " ".join(args[3:]), int(args[2]))
            return ""
        if command == "password":
            device.password = dp.password_field(args[1] if len(args) > 1 else "")
            return ""
        if command == "word":
            return str(device.regs.word(int(args[1])))
        if command == "setwords":
            device.regs.set_words(int(args[1]), bytes.fromhex(args[2]))
            return ""
        if command == "commands":
            return " ".join(str(c) for c in device.regs.commands)
        if command == "udpcommands":
            return " ".join("%02X" % c for c in device.udp_commands)
        if command == "stored":
            return "1" if device.regs.stored is not None else "0"
        if command == "writes":
            return " ".join("%d:%s@%.3f" % (a, d.hex(), t) for a, d, t in list(device.regs.writes))
        if command == "tcplog":
            return " ".join(r.hex() for r in list(device.tcp_requests))
        if command == "info":
            return "%s %s" % (device.address, device.regs.mac.hex())
        if command == "datagrams":
            return str(self.datagram_count)
        if command == "lastdatagram":
            return self.last_datagram.hex()
        if command == "send":
            self.send_from(args[0], bytes.fromhex(args[3]) if len(args) > 3 else b"", (args[1], int(args[2])))
            return ""
        if command == "chatter":
            source, destination, interval = args[0], (args[1], int(args[2])), float(args[4])
            start = time.monotonic()
            for i in range(int(float(args[3]) / interval)):
                self.at(start + i * interval, lambda: self.send_from(source, b"\x01" * 10, destination))
            return ""
        if command == "flood":
            for i in range(int(args[3])):
                self.send_from(args[0], bytes((i & 0xFF,)) * int(args[4]), (args[1], int(args[2])))
            return ""
        raise ValueError("unknown command %s" % command)

    def start_ftp(self, args):
        command = [sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "ftp_server.py"),
                   "--address", args[0], "--root", args[1], "--user", args[2], "--password", args[3]]
        switches = iter(args[4:])
        for switch in switches:
            if switch == "refuselogin":
                command.append("--refuse-login")
            elif switch == "refusedelete":
                command.append("--refuse-delete")
            elif switch == "refusesize":
                command.append("--refuse-size")
            elif switch == "dropafter":
                command += ["--drop-after", next(switches)]
            elif switch == "abortafter":
                command += ["--abort-after", next(switches)]
            elif switch == "listdelay":
                command += ["--list-delay", next(switches)]
            elif switch == "nosizes":
                command.append("--list-no-sizes")
            elif switch == "rate":
                command += ["--rate", next(switches)]
            elif switch == "port":
                command += ["--port", next(switches)]
            else:
                raise ValueError("unknown ftp switch %s" % switch)
        server = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
        port = server.stdout.readline().strip()
        if not port:
            server.wait()
            raise RuntimeError("the FTP server did not start")
        server.kt47_root = args[1]
        self.ftp_servers[server.pid] = server
        return "%d %s" % (server.pid, port)

    # -- loop ------------------------------------------------------------------
    def at(self, when, action):
        heapq.heappush(self.timers, (when, id(action), action))

    def run(self):
        if self.args.ready_file:
            with open(self.args.ready_file, "w") as ready:
                ready.write("%d\n" % os.getpid())
        while True:
            timeout = None
            if self.timers:
                timeout = max(0.0, self.timers[0][0] - time.monotonic())
            for key, _ in self.selector.select(timeout):
                try:
                    key.data(key.fileobj)
                except Exception:  # one bad datagram or connection must not end the network
                    traceback.print_exc()
            now = time.monotonic()
            while self.timers and self.timers[0][0] <= now:
                heapq.heappop(self.timers)[2]()


def recv_exact(connection, count):
    data = b""
    while len(data) < count:
        chunk = connection.recv(count - len(data))
        if not chunk:
            return None
        data += chunk
    return data


def modbus_reply(regs, pdu):
    function = pdu[0]
    try:
        if function == 3 and len(pdu) >= 5:
            address, count = struct.unpack(">HH", pdu[1:5])
            data = regs.read(address, count)
            return bytes((3, len(data))) + data
        if function == 16 and len(pdu) >= 6:
            address, count, size = struct.unpack(">HHB", pdu[1:6])
            data = pdu[6:6 + size]
            if size != 2 * count or len(data) != size:
                raise ModbusError(ILLEGAL_DATA_VALUE)
            regs.write(address, data)
            return pdu[:5]
        raise ModbusError(ILLEGAL_FUNCTION)
    except ModbusError as error:
        return bytes((function | 0x80, error.code))


def serve_modbus(device, connection):
    answered = 0
    with connection:
        while True:
            try:
                header = recv_exact(connection, 7)
            except OSError:
                return
            if header is None:
                return
            transaction, _, length, unit = struct.unpack(">HHHB", header)
            if not 2 <= length <= 254:
                return
            pdu = recv_exact(connection, length - 1)
            if pdu is None:
                return
            device.tcp_requests.append(header + pdu)
            faults = device.faults
            # resetafter N: the connection breaks at the request after the first N.
            if "reset" in faults or answered >= int(faults.get("resetafter", answered + 1)):
                connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                return
            if "tcpsilent" in faults:
                continue
            answered += 1
            body = bytes((unit,)) + modbus_reply(device.regs, pdu)
            response = struct.pack(">HHH", transaction, 0, len(body)) + body
            if "oversize" in faults:
                size = int(faults["oversize"])
                response = struct.pack(">HHH", transaction, 0, size - 6) + (body + bytes(size))[:size - 6]
            time.sleep(float(faults.get("tcpdelay", 0)))
            try:
                if "split" in faults:
                    # Segments small enough that a single receive cannot take the whole response.
                    for start in range(0, len(response), 4):
                        connection.sendall(response[start:start + 4])
                        time.sleep(0.03)
                else:
                    connection.sendall(response)
            except OSError:
                return


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--control-address", default="198.18.0.2")
    parser.add_argument("--control-port", type=int, default=4747)
    parser.add_argument("--device-base", default="198.19.0.10")
    parser.add_argument("--device-slots", type=int, default=320)
    parser.add_argument("--devices", type=int, default=1, help="devices at start")
    parser.add_argument("--answer-gap", type=float, default=0.0001,
                        help="seconds between the answers of two devices to one search")
    parser.add_argument("--ready-file")
    Simulator(parser.parse_args()).run()


if __name__ == "__main__":
    main()
