"""Holding registers of one simulated KT47, apart from any transport.

The Modbus TCP server and the Modbus RTU server both sit on this model:

    regs = DeviceRegisters(ip="198.19.0.10", mac=bytes.fromhex("024b54000001"))
    try:
        data = regs.read(4016, 45)          # 90 bytes, high byte first
        regs.write(4070, b"\\x00\\x01")     # register values as bytes
    except ModbusError as e:
        reply_with_exception(e.code)        # 1..8

Register map (every register is a big-endian word):

    4004        command guard word: must be written just before a command code
    4005        command code: 1 restart, 2 restore defaults, 3 store defaults,
                6 delete archive, 7 default MAC address
    4006-4012   serial ports: slave address, slave speed code, slave other
                rate, slave mode, master speed code, master other rate,
                master mode
    4016-4060   network: MAC (4016-4018), IP (4019-4020), mask (4021-4022),
                gateway (4023-4024), DHCP (4025), rate code (4026), web port
                (4029), FTP command port (4031), FTP data port (4032), name
                8 chars (4041-4044), description 20 chars (4045-4054)
    4061-4064   Modbus TCP slave: address, port, connections, time-out [s]
    4070        save: write 1 to store the configuration; it reads 1 while
                storing, 3 once stored; then the program writes 2 and it
                reads 2

Measured data (read only):

    4170-6899   the channel area; reads 0 until set. A device shows one
                channel at a time here: 4172 channel state (1 or 3 present),
                4175 base register of the values, 4176 register width (2:
                16-bit value registers), 4177 value type, 4378 + k unit code
                of value k, 4607 number of values, 4170 + 8 x channel the
                8-register name block of a channel
    set_data    any other 16-bit register a test gives (the value registers)
    set_wide    32-bit registers: a read of n of them answers 4n bytes
    set_cycle   a live register: each read that covers it answers the next
                of its values, round and round

Addresses outside the configuration, the channel area and the registers set
give exception 2; writes go to the configuration only; a request for more registers
than Modbus allows, or a write whose byte count is odd, exception 3; a command
code written without the guard word right before it, exception 3.

What tests inspect: `writes` (every accepted write, in order, as
(address, bytes, clock time)), `commands` (codes carried out), `refused_commands`,
`stored` (the configuration as last stored, or None), `save_value`.
Faults: `inject_exception(code, address=None, times=1, writes_only=False)`
makes the next matching read or write (write only, with writes_only) fail with
that exception code; `store_delay` (seconds, None = never) delays the value 3
of the save register.

Thread-safe: one lock around every operation, since the servers answer
several connections at once.
"""

import threading
import time

FIRST_REGISTER = 4004
LAST_REGISTER = 4070
CHANNEL_AREA_FIRST = 4170
CHANNEL_AREA_LAST = 6899

REG_COMMAND_GUARD = 4004
REG_COMMAND = 4005
REG_SERIAL_SETTINGS = 4006
REG_NETWORK_SETTINGS = 4016
REG_TCP_SLAVE_SETTINGS = 4061
REG_SAVE = 4070

# Must match the program's built-in guard word (comm/CommandGuards.h); the
# simulator can be given another one, as the program's profile can.
DEFAULT_GUARD_WORD = 0x4B47

ILLEGAL_FUNCTION = 1
ILLEGAL_ADDRESS = 2
ILLEGAL_DATA_VALUE = 3
SLAVE_DEVICE_FAILURE = 4

COMMAND_RESTART = 1
COMMAND_RESTORE_DEFAULTS = 2
COMMAND_STORE_DEFAULTS = 3
COMMAND_DELETE_ARCHIVE = 6
COMMAND_DEFAULT_MAC = 7

SAVE_START = 1
SAVE_DONE = 2
SAVE_STORED = 3


class ModbusError(Exception):
    """A Modbus exception reply; `code` is the exception code (1..8)."""

    def __init__(self, code):
        super().__init__("Modbus exception %d" % code)
        self.code = code


def _words(data):
    return [(data[i] << 8) | data[i + 1] for i in range(0, len(data), 2)]


def _text(value, length):
    raw = value.encode("latin-1")[:length]
    return raw + bytes(length - len(raw))


class DeviceRegisters:
    """The register file of one device, with the command and save protocols."""

    def __init__(self, ip="198.19.0.10", mac=bytes.fromhex("024b54000001"),
                 name="KT47", description="Data concentrator",
                 guard_word=DEFAULT_GUARD_WORD, store_delay=0.0,
                 clock=time.monotonic):
        self.lock = threading.RLock()
        self.clock = clock
        self.guard_word = guard_word
        self.store_delay = store_delay
        self.factory_mac = bytes(mac)
        self.regs = {}
        self.defaults = {}
        self._set_defaults(ip, bytes(mac), name, description)
        self.defaults = dict(self.regs)
        self.writes = []
        self.commands = []
        self.refused_commands = []
        self.stored = None
        self.save_value = 0
        self._store_started = None
        self._guard_armed = False
        self._faults = []
        self.archive_deleted = 0
        self.data = {}
        self.wide = {}
        self.cycles = {}

    # -- layout -----------------------------------------------------------
    def _set_defaults(self, ip, mac, name, description):
        for address in range(FIRST_REGISTER, LAST_REGISTER + 1):
            self.regs[address] = 0
        self._put_words(4006, [1, 3, 0, 3, 3, 0, 3])
        self.set_network(ip=ip, mask="255.255.0.0", gateway="198.18.0.1", mac=mac)
        self._put_words(4025, [0, 0])                  # DHCP off, rate auto
        self._put_words(4029, [80])
        self._put_words(4031, [21, 20])
        self.set_text(name, description)
        self._put_words(4061, [1, 502, 4, 60])

    def _put_words(self, address, words):
        for i, word in enumerate(words):
            self.regs[address + i] = word & 0xFFFF

    def _put_bytes(self, address, data):
        self._put_words(address, _words(data))

    def _get_bytes(self, address, count):
        out = bytearray()
        for a in range(address, address + count):
            out += bytes(((self.regs[a] >> 8) & 0xFF, self.regs[a] & 0xFF))
        return bytes(out)

    # -- views for the other protocols and for tests ------------------------
    def set_network(self, ip=None, mask=None, gateway=None, mac=None):
        with self.lock:
            if mac is not None:
                self._put_bytes(4016, bytes(mac))
            for address, text in ((4019, ip), (4021, mask), (4023, gateway)):
                if text is not None:
                    self._put_bytes(address, bytes(int(p) for p in text.split(".")))

    def set_text(self, name=None, description=None):
        with self.lock:
            if name is not None:
                self._put_bytes(4041, _text(name, 8))
            if description is not None:
                self._put_bytes(4045, _text(description, 20))

    def set_words(self, address, data):
        """Register values as a device might hold them, no protocol run."""
        with self.lock:
            self._put_bytes(address, data)

    def block(self, address, count):
        """Raw bytes of registers, no checks and no side effects."""
        with self.lock:
            return self._get_bytes(address, count)

    def word(self, address):
        with self.lock:
            return self.regs[address]

    @property
    def mac(self):
        return self.block(4016, 3)

    @property
    def ip(self):
        return ".".join(str(b) for b in self.block(4019, 2))

    @property
    def mask(self):
        return self.block(4021, 2)

    @property
    def gateway(self):
        return self.block(4023, 2)

    @property
    def dhcp(self):
        return self.word(4025)

    @property
    def web_port(self):
        return self.word(4029)

    @property
    def ftp_command_port(self):
        return self.word(4031)

    @property
    def ftp_data_port(self):
        return self.word(4032)

    @property
    def modbus_port(self):
        return self.word(4062)

    @property
    def name(self):
        return self.block(4041, 4).split(b"\0")[0].decode("latin-1")

    # -- measured data ----------------------------------------------------------
    def set_data(self, address, words):
        with self.lock:
            for i, word in enumerate(words):
                self.data[address + i] = word & 0xFFFF

    def set_text_data(self, address, text, registers):
        """A device text in `registers` registers, padded with zero bytes."""
        self.set_data(address, _words(_text(text, 2 * registers)))

    def set_wide(self, address, values):
        with self.lock:
            for i, value in enumerate(values):
                self.wide[address + i] = value & 0xFFFFFFFF

    def set_cycle(self, address, values):
        with self.lock:
            self.cycles[address] = [[v & 0xFFFF for v in values], 0]

    def _readable(self, address):
        return (FIRST_REGISTER <= address <= LAST_REGISTER or address in self.data or address in self.cycles
                or CHANNEL_AREA_FIRST <= address <= CHANNEL_AREA_LAST)

    def _read_word(self, address):
        if FIRST_REGISTER <= address <= LAST_REGISTER:
            return self.regs[address]
        if address in self.cycles:
            values, position = self.cycles[address]
            self.cycles[address][1] = (position + 1) % len(values)
            return values[position]
        return self.data.get(address, 0)

    # -- faults ---------------------------------------------------------------
    def inject_exception(self, code, address=None, times=1, writes_only=False):
        """The next `times` reads or writes (writes only, with `writes_only`)
        touching `address` (any when None) fail with exception `code`."""
        with self.lock:
            self._faults.append([code, address, times, writes_only])

    def _take_fault(self, address, count, writing=False):
        for fault in self._faults:
            code, at, times, writes_only = fault
            if writes_only and not writing:
                continue
            if at is None or address <= at < address + count:
                fault[2] -= 1
                if fault[2] <= 0:
                    self._faults.remove(fault)
                raise ModbusError(code)

    # -- Modbus functions ---------------------------------------------------------
    def read(self, address, count):
        """Function code 3: `count` registers from `address` as 2*count bytes."""
        with self.lock:
            if not 1 <= count <= 125:
                raise ModbusError(ILLEGAL_DATA_VALUE)
            if address in self.wide:
                return self._read_wide(address, count)
            if not all(self._readable(a) for a in range(address, address + count)):
                raise ModbusError(ILLEGAL_ADDRESS)
            self._take_fault(address, count)
            self._advance_save()
            return b"".join(self._read_word(a).to_bytes(2, "big") for a in range(address, address + count))

    def _read_wide(self, address, count):
        if count > 62 or not all(a in self.wide for a in range(address, address + count)):
            raise ModbusError(ILLEGAL_ADDRESS)
        self._take_fault(address, count)
        return b"".join(self.wide[a].to_bytes(4, "big") for a in range(address, address + count))

    def write(self, address, data):
        """Function code 16: register values `data` (2 bytes each) from `address`."""
        with self.lock:
            data = bytes(data)
            count = len(data) // 2
            if len(data) % 2 or not 1 <= count <= 123:
                raise ModbusError(ILLEGAL_DATA_VALUE)
            self._check_range(address, count)
            self._take_fault(address, count, writing=True)
            self.writes.append((address, data, self.clock()))
            for i, value in enumerate(_words(data)):
                self._write_one(address + i, value)

    @staticmethod
    def _check_range(address, count):
        if address < FIRST_REGISTER or address + count - 1 > LAST_REGISTER:
            raise ModbusError(ILLEGAL_ADDRESS)

    def _write_one(self, address, value):
        if address == REG_COMMAND_GUARD:
            self.regs[address] = value
            self._guard_armed = value == self.guard_word
            return
        armed, self._guard_armed = self._guard_armed, False
        if address == REG_COMMAND:
            if not armed:
                self.refused_commands.append(value)
                raise ModbusError(ILLEGAL_DATA_VALUE)
            self.regs[address] = value
            self._run_command(value)
        elif address == REG_SAVE:
            self._write_save(value)
        else:
            self.regs[address] = value

    # -- protocols -------------------------------------------------------------
    def restore_defaults(self):
        """The default configuration, as command 2 and the UDP command restore it."""
        with self.lock:
            ip = self.ip
            self.regs.update(self.defaults)
            self.set_network(ip=ip)         # the lab address stays reachable

    def _run_command(self, code):
        self.commands.append(code)
        if code == COMMAND_RESTORE_DEFAULTS:
            self.restore_defaults()
        elif code == COMMAND_STORE_DEFAULTS:
            self.stored = self._configuration()
        elif code == COMMAND_DELETE_ARCHIVE:
            self.archive_deleted += 1
        elif code == COMMAND_DEFAULT_MAC:
            self._put_bytes(4016, self.factory_mac)

    def _configuration(self):
        return {a: v for a, v in self.regs.items() if a not in (REG_COMMAND_GUARD, REG_COMMAND, REG_SAVE)}

    def _write_save(self, value):
        self.save_value = value
        self.regs[REG_SAVE] = value
        if value == SAVE_START:
            self._store_started = self.clock()
            self._advance_save()
        else:
            self._store_started = None

    def _advance_save(self):
        if self._store_started is None or self.store_delay is None:
            return
        if self.clock() - self._store_started >= self.store_delay:
            self._store_started = None
            self.stored = self._configuration()
            self.save_value = SAVE_STORED
            self.regs[REG_SAVE] = SAVE_STORED


if __name__ == "__main__":
    r = DeviceRegisters()
    assert len(r.read(4016, 45)) == 90
    r.write(4070, b"\x00\x01")
    assert r.read(4070, 1) == b"\x00\x03" and r.stored is not None
    r.write(4070, b"\x00\x02")
    assert r.read(4070, 1) == b"\x00\x02"
    try:
        r.write(4005, b"\x00\x01")
        raise AssertionError("command without guard taken")
    except ModbusError as e:
        assert e.code == ILLEGAL_DATA_VALUE
    r.write(4004, DEFAULT_GUARD_WORD.to_bytes(2, "big"))
    r.write(4005, b"\x00\x01")
    assert r.commands == [COMMAND_RESTART]
    try:
        r.read(4071, 1)
        raise AssertionError("read beyond the map")
    except ModbusError as e:
        assert e.code == ILLEGAL_ADDRESS
    r.set_data(5000, [0x4148, 0])
    r.set_cycle(4172, [2, 1])
    assert r.read(4172, 1) == b"\x00\x02" and r.read(4170, 8)[4:6] == b"\x00\x01"
    assert r.read(4172, 1) == b"\x00\x02" and r.read(5000, 2) == bytes.fromhex("41480000")
    assert r.read(6000, 1) == b"\x00\x00"
    r.set_wide(7000, [0x41480000])
    assert r.read(7000, 1) == bytes.fromhex("41480000")
    try:
        r.read(7001, 1)
        raise AssertionError("read of a register that does not exist")
    except ModbusError as e:
        assert e.code == ILLEGAL_ADDRESS
    print("ok")
