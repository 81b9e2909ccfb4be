#!/usr/bin/env python3
"""Reads a built Pelwick.dll and checks what makes it load where it should:
the 32-bit one on both Windows families, the 64-bit one on 64-bit Windows.
The export table, the imports, the headers, the size and the version
resource, which must carry the project's version as the build has it.

    check_pe.py PELWICK.DLL i386|x64 VERSION SECURITY_PAGE

The security page must name the 64-bit DLL's imports beyond Windows 95's
as the 64-bit DLL has them.
"""
import re
import sys
import unittest

import pefile

DLL = None
ARCH = None
VERSION = None
PAGE = None

EXPORTS = {
    1: "ProgressBarInit", 2: "ProgressBarUnInit", 3: "ProgressBarShow", 4: "ProgressBarRepaint",
    5: "ProgressBarSetPosition", 6: "ProgressBarSetNumOfSteps", 7: "ProgressBarSetRange",
    8: "ProgressBarStart", 9: "ProgressBarNextStep", 10: "ProgressBarSetBkgdColor",
    11: "ProgressBarSetBarColor", 12: "ProgressBarShowPercentText", 13: "ProgressBarResize",
    14: "ProgressBarMove", 15: "ProgressBarSetBarImage", 16: "ProgressBarSetBkgdImage",
    17: "ProgressBarSetInterval",
    18: "ProgressBarSetBarImageW", 19: "ProgressBarSetBkgdImageW", 20: "ProgressBarShowOnTaskbar",
    21: "ProgressBarSetState", 22: "ProgressBarSetMarquee", 23: "ProgressBarSetStateColors",
    24: "ProgressBarSetAnchor",
    50: "StatusTextInit", 51: "StatusTextUnInit", 52: "StatusTextShow", 53: "StatusTextRepaint",
    54: "StatusTextSetText", 55: "StatusTextSetBkgdColor", 56: "StatusTextFontColor",
    57: "StatusTextSetFontHeight", 58: "StatusTextSetStyle", 59: "StatusTextResize",
    60: "StatusTextMove", 61: "StatusTextSetTextW", 62: "StatusTextSetAnchor",
    100: "GetBitmapInfo", 101: "DelayEx", 102: "GetBitmapInfoW",
    148: "BBDisplayStandBehind", 149: "BBDisplaySetFileW",
    150: "BBDisplayInit", 151: "BBDisplayUnInit", 152: "BBDisplayShow", 153: "BBDisplayRepaint",
    154: "BBDisplaySetFile", 155: "BBDisplaySetBkgdColor", 156: "BBDisplayGetCtrlHandle",
}

# Every function here was already in Windows 95's system libraries.  The
# 64-bit DLL may import the pointer-sized window and class longs too, which
# every 64-bit user32 has (in a 32-bit build they are the 32-bit ones).
ALLOWED_IMPORTS = {
    "KERNEL32.dll": {
        "CloseHandle", "CreateEventA", "CreateFileA", "CreateThread", "FindClose", "FindFirstFileA", "FindNextFileA",
        "FreeLibrary", "GetACP", "GetCurrentProcessId", "GetCurrentThreadId",
        "GetModuleFileNameA", "GetModuleHandleA", "GetProcAddress",
        "GetSystemDefaultLangID", "GetSystemDirectoryA", "GetTickCount", "GetVersionExA", "IsBadReadPtr", "IsBadStringPtrA",
        "IsDBCSLeadByte", "LoadLibraryA", "MulDiv", "MultiByteToWideChar", "ReadFile", "ResetEvent", "SetEvent",
        "SetFilePointer", "SetThreadPriority", "Sleep",
        "WaitForSingleObject", "WideCharToMultiByte", "lstrcmpA", "lstrlenA",
    },
    "USER32.dll": {
        "BeginPaint", "CallWindowProcA", "CreateWindowExA", "DestroyWindow", "DrawTextA", "EndPaint",
        "FillRect", "FindWindowA", "FindWindowExA", "GetClassLongA", "GetClientRect", "GetDC",
        "GetDesktopWindow", "GetParent", "GetSysColor", "GetWindow", "GetWindowDC", "GetWindowLongA", "GetWindowRect",
        "GetWindowThreadProcessId", "InvalidateRect", "IsChild", "IsWindow", "IsWindowUnicode", "IsWindowVisible",
        "LoadImageA", "MoveWindow",
        "MsgWaitForMultipleObjects", "PeekMessageA", "PtInRect", "ReleaseDC", "SendMessageA",
        "RegisterWindowMessageA", "SetForegroundWindow", "SetWindowLongA", "SetWindowPos", "ShowWindow",
        "SystemParametersInfoA", "UpdateWindow",
        "ValidateRect", "wsprintfA",
    },
    "GDI32.dll": {
        "BitBlt", "CreateCompatibleBitmap", "CreateCompatibleDC", "CreateDIBSection", "CreateFontIndirectA",
        "CreatePatternBrush", "CreatePen", "CreateRectRgn", "CreateSolidBrush", "DeleteDC", "DeleteObject",
        "GetDeviceCaps", "GetDIBits", "GetTextMetricsA", "GetObjectA", "GetStockObject", "LineTo", "MoveToEx",
        "Rectangle", "SelectClipRgn", "SelectObject", "SetBkColor", "SetBkMode", "SetTextColor", "StretchDIBits",
    },
}


POINTER_SIZED_IMPORTS = {"USER32.dll": {"GetClassLongPtrA", "GetWindowLongPtrA", "SetWindowLongPtrA"}}

# Per width: the machine, the optional header's magic, the first Windows
# that runs it (as subsystem and system versions), the DLL characteristics
# it must carry and its largest size.
WIDTHS = {
    "i386": {"machine": 0x14C, "magic": 0x10B, "version": (4, 0), "size": 40 * 1024,
             "characteristics": {"DYNAMIC_BASE": 0x40, "NX_COMPAT": 0x100}},
    "x64": {"machine": 0x8664, "magic": 0x20B, "version": (5, 2), "size": 48 * 1024,
            "characteristics": {"HIGH_ENTROPY_VA": 0x20, "DYNAMIC_BASE": 0x40, "NX_COMPAT": 0x100}},
}


class BuiltDll(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pe = pefile.PE(DLL)
        cls.width = WIDTHS[ARCH]

    def test_is_a_gui_dll_of_its_width_for_its_first_windows(self):
        pe = self.pe
        self.assertEqual(pe.FILE_HEADER.Machine, self.width["machine"])
        self.assertTrue(pe.FILE_HEADER.Characteristics & 0x2000, "not a DLL")
        opt = pe.OPTIONAL_HEADER
        self.assertEqual(opt.Magic, self.width["magic"])
        self.assertEqual(opt.Subsystem, 2)
        self.assertEqual((opt.MajorSubsystemVersion, opt.MinorSubsystemVersion), self.width["version"])
        self.assertEqual((opt.MajorOperatingSystemVersion, opt.MinorOperatingSystemVersion), self.width["version"])

    def test_takes_any_base_runs_without_execute_on_data_and_is_small(self):
        for name, flag in self.width["characteristics"].items():
            self.assertTrue(self.pe.OPTIONAL_HEADER.DllCharacteristics & flag, f"no {name}")
        size = len(self.pe.__data__)
        self.assertLessEqual(size, self.width["size"], f"{size} bytes")

    def test_carries_no_date_and_its_own_checksum(self):
        self.assertEqual(self.pe.FILE_HEADER.TimeDateStamp, 0)
        self.assertEqual(self.pe.DIRECTORY_ENTRY_EXPORT.struct.TimeDateStamp, 0)
        self.assertNotEqual(self.pe.OPTIONAL_HEADER.CheckSum, 0)
        self.assertEqual(self.pe.OPTIONAL_HEADER.CheckSum, self.pe.generate_checksum())

    def test_has_relocations_and_no_tls(self):
        dirs = self.pe.OPTIONAL_HEADER.DATA_DIRECTORY
        reloc = dirs[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_BASERELOC"]]
        tls = dirs[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_TLS"]]
        self.assertGreater(reloc.Size, 0)
        self.assertEqual(tls.VirtualAddress, 0)
        self.assertEqual(tls.Size, 0)

    def test_exports_the_names_at_their_ordinals(self):
        exports = self.pe.DIRECTORY_ENTRY_EXPORT
        self.assertEqual(exports.name, b"Pelwick.dll")
        self.assertEqual(exports.struct.Base, 1)
        self.assertEqual(exports.struct.NumberOfFunctions, 156)
        self.assertEqual(exports.struct.NumberOfNames, len(EXPORTS))
        named = {}
        for symbol in exports.symbols:
            self.assertIsNotNone(symbol.name, f"ordinal {symbol.ordinal} exported without a name")
            self.assertIsNone(symbol.forwarder, f"{symbol.name} is forwarded")
            named[symbol.ordinal] = symbol.name.decode()
        self.assertEqual(named, EXPORTS)

    def test_empty_ordinals_hold_nothing(self):
        exports = self.pe.DIRECTORY_ENTRY_EXPORT
        table = exports.struct.AddressOfFunctions
        for ordinal in range(1, 157):
            address = self.pe.get_dword_at_rva(table + 4 * (ordinal - 1))
            if ordinal in EXPORTS:
                self.assertTrue(self._in_code(address), f"ordinal {ordinal} is not code")
            else:
                self.assertEqual(address, 0, f"empty ordinal {ordinal} holds {address:#x}")

    def _in_code(self, rva):
        for section in self.pe.sections:
            if section.contains_rva(rva):
                return bool(section.Characteristics & 0x20000000)
        return False

    def test_imports_only_allowed_functions(self):
        for entry in self.pe.DIRECTORY_ENTRY_IMPORT:
            dll = entry.dll.decode()
            self.assertIn(dll, ALLOWED_IMPORTS, f"imports from {dll}")
            allowed = ALLOWED_IMPORTS[dll] | (POINTER_SIZED_IMPORTS.get(dll, set()) if ARCH == "x64" else set())
            for imported in entry.imports:
                self.assertIsNotNone(imported.name, f"import by ordinal from {dll}")
                self.assertIn(imported.name.decode(), allowed, f"{dll}!{imported.name}")

    def test_the_security_page_names_the_imports_beyond_windows_95(self):
        if ARCH != "x64":
            self.skipTest("the 32-bit DLL has none")
        beyond = {imported.name.decode() for entry in self.pe.DIRECTORY_ENTRY_IMPORT
                  for imported in entry.imports if imported.name.decode() not in ALLOWED_IMPORTS[entry.dll.decode()]}
        said = re.search(r"the 64-bit DLL also the pointer-sized window and class\s+longs,\s+(.*?), which",
                         open(PAGE).read(), re.S)
        self.assertIsNotNone(said, "the page names no imports of the 64-bit DLL's own")
        self.assertEqual(set(re.findall(r"`(\w+)`", said.group(1))), beyond)

    def test_version_resource(self):
        pe = self.pe
        resources = pe.DIRECTORY_ENTRY_RESOURCE.entries
        version = [e for e in resources if e.id == pefile.RESOURCE_TYPE["RT_VERSION"]]
        self.assertEqual(len(version), 1)
        ids = version[0].directory.entries
        self.assertEqual([e.id for e in ids], [1])
        languages = ids[0].directory.entries
        self.assertEqual([e.id for e in languages], [1033])

        parts = [int(part) for part in VERSION.split(".")]
        self.assertEqual(len(parts), 4, VERSION)
        version = (parts[0] << 16 | parts[1], parts[2] << 16 | parts[3])
        fixed = pe.VS_FIXEDFILEINFO[0]
        self.assertEqual((fixed.FileVersionMS, fixed.FileVersionLS), version)
        self.assertEqual((fixed.ProductVersionMS, fixed.ProductVersionLS), version)
        self.assertEqual(fixed.FileFlagsMask, 0x3F)
        self.assertEqual(fixed.FileFlags, 0)
        self.assertEqual(fixed.FileOS, 0x00040004)
        self.assertEqual(fixed.FileType, 2)
        self.assertEqual(fixed.FileSubtype, 0)
        self.assertEqual((fixed.FileDateMS, fixed.FileDateLS), (0, 0))

        tables = [t for info in pe.FileInfo[0] if info.Key == b"StringFileInfo" for t in info.StringTable]
        self.assertEqual([t.LangID for t in tables], [b"000004b0"])
        strings = {k.decode(): v.decode() for k, v in tables[0].entries.items()}
        self.assertEqual(len(strings), 12)
        written = ", ".join(str(part) for part in parts)
        for key, value in {"FileVersion": written, "InternalName": "Pelwick",
                           "OriginalFilename": "Pelwick.dll", "ProductVersion": written,
                           "Comments": "", "LegalTrademarks": "", "PrivateBuild": "",
                           "SpecialBuild": ""}.items():
            self.assertEqual(strings.get(key), value, key)
        for key in ("CompanyName", "FileDescription", "ProductName", "LegalCopyright"):
            self.assertTrue(strings.get(key), key)

        translations = [v for info in pe.FileInfo[0] if info.Key == b"VarFileInfo" for v in info.Var]
        self.assertEqual([v.entry for v in translations], [{b"Translation": "0x0000 0x04b0"}])


if __name__ == "__main__":
    DLL = sys.argv.pop(1)
    ARCH = sys.argv.pop(1)
    VERSION = sys.argv.pop(1)
    PAGE = sys.argv.pop(1)
    unittest.main()
