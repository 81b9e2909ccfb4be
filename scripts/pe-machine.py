#!/usr/bin/env python3
"""Prints the processor a Windows program or DLL is built for: i386, x64,
or the header's machine number in hex for any other.

    pe-machine.py FILE
"""
import sys

import pefile

MACHINES = {0x14C: "i386", 0x8664: "x64"}

machine = pefile.PE(sys.argv[1], fast_load=True).FILE_HEADER.Machine
print(MACHINES.get(machine, hex(machine)))
