"""The simulated device's Modbus RTU frames, straight from bytes."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "kt47sim"))

import rtu  # noqa: E402
from registers import DeviceRegisters, DEFAULT_GUARD_WORD  # noqa: E402


def frame(hex_without_crc):
    return rtu.with_crc(bytes.fromhex(hex_without_crc))


class Crc(unittest.TestCase):
    def test_known_frames(self):
        cases = [
            ("01030fb0002d", "8724"),      # read of the network settings
            ("01030fe60001", None),
            ("", "ffff"),
        ]
        for body, crc in cases:
            with self.subTest(body=body):
                full = rtu.with_crc(bytes.fromhex(body))
                if crc is not None:
                    self.assertEqual(crc, full[-2:].hex())
                self.assertTrue(len(full) < 4 or rtu.has_valid_crc(full))

    def test_a_changed_byte_breaks_it(self):
        good = bytearray(frame("01030fb0002d"))
        for i in range(len(good)):
            bad = bytearray(good)
            bad[i] ^= 0x01
            self.assertFalse(rtu.has_valid_crc(bytes(bad)), i)


class ParseRequest(unittest.TestCase):
    def test_read_and_write(self):
        read = rtu.parse_request(frame("01030fb0002d"))
        self.assertEqual((1, 3, 4016, 45), (read.slave, read.function, read.address, read.count))
        write = rtu.parse_request(frame("01100fe600010200" "01"))
        self.assertEqual((16, 4070, 1, b"\x00\x01"), (write.function, write.address, write.count, write.data))

    def test_what_is_no_request(self):
        for raw in [b"", b"\x01", frame("0103")[:3], frame("01030fb0002d")[:-1] + b"\x00",
                    frame("01030fb0002d00"), frame("01100fe6000104000100")[:-3]]:
            with self.subTest(raw=raw.hex()):
                with self.assertRaises(rtu.FrameError):
                    rtu.parse_request(raw)


class Answer(unittest.TestCase):
    def setUp(self):
        self.regs = DeviceRegisters(mac=bytes.fromhex("024b54000001"))

    def ask(self, hex_without_crc):
        return rtu.answer(self.regs, rtu.parse_request(frame(hex_without_crc)))

    def test_read_reply_carries_the_registers(self):
        reply = self.ask("01030fb0002d")
        self.assertEqual(5 + 90, len(reply))
        self.assertEqual("01035a024b54000001", reply[:9].hex())
        self.assertTrue(rtu.has_valid_crc(reply))

    def test_write_reply_echoes_address_and_count(self):
        self.assertEqual(frame("01100fe60001"), self.ask("01100fe60001020001"))
        self.assertEqual(3, self.regs.word(4070))

    def test_exceptions(self):
        cases = [
            ("01030fa20001", "018302"),                   # below the map
            ("01100fa5000102" "0001", "019003"),          # command without the guard word
            ("01060fa50001", "018601"),                   # function the device has not
            ("01100fe6000102" "0001" "00", None),         # byte count and data disagree
        ]
        for request, reply in cases:
            with self.subTest(request=request):
                if reply is None:
                    with self.assertRaises(rtu.FrameError):
                        rtu.parse_request(frame(request))
                else:
                    self.assertEqual(frame(reply), self.ask(request))

    def test_guarded_command(self):
        self.ask("01100fa4000102%04x" % DEFAULT_GUARD_WORD)
        self.assertEqual(frame("01100fa50001"), self.ask("01100fa5000102" "0001"))
        self.assertEqual([1], self.regs.commands)


if __name__ == "__main__":
    unittest.main()
