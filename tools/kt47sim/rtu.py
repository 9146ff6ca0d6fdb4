"""Modbus RTU frames of a simulated KT47, as pure functions over bytes.

A frame is the slave address, the function code, its data and the CRC-16
(polynomial 0xA001 reflected, start 0xFFFF), low byte first.
"""

from registers import ModbusError, ILLEGAL_FUNCTION, ILLEGAL_DATA_VALUE

READ_REGISTERS = 0x03
WRITE_REGISTERS = 0x10


class FrameError(Exception):
    """Bytes that are no request a slave could answer: it stays silent."""


def crc16(data):
    crc = 0xFFFF
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def with_crc(frame):
    crc = crc16(frame)
    return bytes(frame) + bytes((crc & 0xFF, crc >> 8))


def has_valid_crc(frame):
    return len(frame) >= 4 and with_crc(frame[:-2]) == bytes(frame)


class Request:
    def __init__(self, slave, function, address=0, count=0, data=b""):
        self.slave = slave
        self.function = function
        self.address = address
        self.count = count
        self.data = data

    def touches(self, register):
        return self.address <= register < self.address + self.count

    def written(self, register):
        """The value a write puts into the register, None for any other request."""
        offset = 2 * (register - self.address)
        if self.function != WRITE_REGISTERS or not self.touches(register) or offset + 2 > len(self.data):
            return None
        return _word(self.data, offset)


def parse_request(frame):
    """A request frame, CRC included; raises FrameError for what is no request."""
    frame = bytes(frame)
    if not has_valid_crc(frame):
        raise FrameError("bad CRC or too short")
    slave, function, body = frame[0], frame[1], frame[2:-2]
    if function == READ_REGISTERS:
        if len(body) != 4:
            raise FrameError("read request of %d bytes" % len(frame))
        return Request(slave, function, _word(body, 0), _word(body, 2))
    if function == WRITE_REGISTERS:
        if len(body) < 5 or body[4] != len(body) - 5:
            raise FrameError("write request whose byte count does not fit")
        return Request(slave, function, _word(body, 0), _word(body, 2), body[5:])
    return Request(slave, function)


def _word(data, offset):
    return (data[offset] << 8) | data[offset + 1]


def _word_bytes(value):
    return bytes(((value >> 8) & 0xFF, value & 0xFF))


def read_reply(slave, data):
    return with_crc(bytes((slave, READ_REGISTERS, len(data))) + bytes(data))


def write_reply(slave, address, count):
    return with_crc(bytes((slave, WRITE_REGISTERS)) + _word_bytes(address) + _word_bytes(count))


def exception_reply(slave, function, code):
    return with_crc(bytes((slave, (function | 0x80) & 0xFF, code)))


def answer(registers, request):
    """The reply of a slave with these registers to a parsed request."""
    try:
        if request.function == READ_REGISTERS:
            return read_reply(request.slave, registers.read(request.address, request.count))
        if request.function == WRITE_REGISTERS:
            if len(request.data) != 2 * request.count:
                raise ModbusError(ILLEGAL_DATA_VALUE)
            registers.write(request.address, request.data)
            return write_reply(request.slave, request.address, request.count)
        raise ModbusError(ILLEGAL_FUNCTION)
    except ModbusError as error:
        return exception_reply(request.slave, request.function, error.code)
