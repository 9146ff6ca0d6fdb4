"""Datagrams of the device protocol on UDP port 2323, as a KT47 builds and reads them."""

import socket
import struct

# The device checks its datagrams with the CRC of its Modbus RTU frames.
from rtu import crc16

PORT = 2323
SIZE = 84
REFUSAL = b"\xf0"

OPCODE_RESTART = 0xFC
OPCODE_DEFAULT_CONFIG = 0xFB
OPCODE_DELETE_ARCHIVE = 0xFD

# Must match the program's built-in guards (comm/CommandGuards.h).
DEFAULT_GUARDS = {
    OPCODE_RESTART: bytes.fromhex("4b545253"),
    OPCODE_DEFAULT_CONFIG: bytes.fromhex("4b544446"),
    OPCODE_DELETE_ARCHIVE: bytes.fromhex("4b544441"),
}


def with_crc_high_first(body):
    crc = crc16(body)
    return bytes(body) + bytes((crc >> 8, crc & 0xFF))


def with_crc_low_first(body):
    crc = crc16(body)
    return bytes(body) + bytes((crc & 0xFF, crc >> 8))


def is_search_request(data):
    return len(data) == 6 and data[:3] == b"\xff\x06\x02"


def _text(value, length):
    raw = value.encode("latin-1")[:length]
    return raw + bytes(length - len(raw))


def _carried(address_bytes):
    """An address as datagrams carry it: last octet first."""
    return bytes(reversed(address_bytes))


def _port(value):
    return struct.pack(">H", value)


def build_answer(device):
    """The 84-byte answer to a search, from the device's registers."""
    regs = device.regs
    b = bytearray(82)
    b[0:3] = b"\xfe\x54\x02"
    b[3] = 0
    b[4] = regs.dhcp & 0xFF
    b[9:15] = regs.mac
    b[15:19] = _carried(regs.gateway)
    b[19:23] = _carried(regs.mask)
    b[23:31] = _text(device.serial_no, 8)
    b[31:37] = _text(device.version, 6)
    b[37:41] = b"\x00\x01\x00\x02"
    b[41:43] = _port(regs.ftp_data_port)
    b[43:45] = _port(regs.ftp_command_port)
    b[45:47] = _port(regs.web_port)
    b[47:49] = _port(regs.modbus_port)
    b[60:82] = _text(device.answer_name or regs.name, 22)
    return with_crc_high_first(b)


def build_reply(device):
    """The settings record a device sends back after a command."""
    regs = device.regs
    b = bytearray(82)
    b[0:3] = b"\xfe\x54\x03"
    b[4] = regs.dhcp & 0xFF
    b[15:19] = _carried(regs.gateway)
    b[19:23] = _carried(regs.mask)
    b[23:31] = _text(device.serial_no, 8)
    b[31:37] = _text(device.version, 6)
    b[37:39] = _port(regs.ftp_data_port)
    b[39:41] = _port(regs.ftp_command_port)
    b[41:43] = _port(regs.web_port)
    b[43:45] = _port(regs.modbus_port)
    return with_crc_high_first(b)


class ChangeIp:
    """A parsed change-IP command (addresses first octet first)."""

    def __init__(self, data):
        self.valid = (len(data) == SIZE and data[:3] == b"\xfe\x54\x03"
                      and data[82:84] == with_crc_high_first(data[:82])[82:84])
        self.restart = data[3] if len(data) > 3 else 0
        self.dhcp = data[4] if len(data) > 4 else 0
        self.ip = _carried(data[5:9])
        self.mac = bytes(data[9:15])
        self.gateway = _carried(data[15:19])
        self.mask = _carried(data[19:23])
        self.ports = struct.unpack(">4H", data[37:45]) if len(data) >= 45 else (0, 0, 0, 0)
        self.password = bytes(data[50:65])


class Command:
    """A parsed restart, default-configuration or delete-archive datagram."""

    def __init__(self, data):
        self.opcode = data[0] if data else 0
        self.valid = (len(data) == SIZE and self.opcode in DEFAULT_GUARDS
                      and data[82:84] == with_crc_low_first(data[:82])[82:84])
        self.guard = bytes(data[1:5])
        self.mac = bytes(data[5:11])
        self.password = bytes(data[50:65])


def password_field(text):
    return _text(text, 15)


def ip_bytes(text):
    return socket.inet_aton(text)
