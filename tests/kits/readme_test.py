#!/usr/bin/env python3
"""Runs what the README shows, as it shows it: the shell commands (but
`make test`, which is this suite itself), the C snippets compiled against the
header and import library and run under Wine, and the NSIS snippet built with
makensis and run silently.

    readme_test.py SOURCE_DIR BUILD_DIR
"""
import os
import re
import subprocess
import sys
import tempfile

source, build = (os.path.abspath(p) for p in sys.argv[1:3])
wine_run = [os.path.join(source, "scripts", "wine-run.sh"), "--prefix", os.path.join(build, "wineprefix")]
readme = open(os.path.join(source, "README.md")).read()
blocks = re.findall(r"```(\w+)\n(.*?)```", readme, re.S)
failures = []

C_DRIVER = r"""
#include <stdio.h>
static LRESULT CALLBACK owner_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}
int main(void)
{
    WNDCLASSA windowClass = {0};
    windowClass.lpfnWndProc = owner_procedure;
    windowClass.lpszClassName = "ReadmeOwner";
    RegisterClassA(&windowClass);
    HWND owner = CreateWindowExA(0, "ReadmeOwner", "readme", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, NULL, NULL,
                                 NULL, NULL);
    (void)owner;
    SNIPPET_CALL
    if (FindWindowA("STATIC", PELWICK_PROGRESSBAR_TITLE) || FindWindowA("STATIC", PELWICK_STATUSTEXT_TITLE) ||
        FindWindowA("STATIC", PELWICK_BILLBOARD_TITLE)) {
        printf("an element was left standing\n");
        return 1;
    }
    return 0;
}
"""


def run(command, **options):
    print("$", " ".join(command) if isinstance(command, list) else command, flush=True)
    result = subprocess.run(command, **options)
    if result.returncode:
        failures.append(f"{command} exited {result.returncode}")
    return result.returncode == 0


def c_snippet(index, code):
    work = tempfile.mkdtemp(prefix="readme-c-", dir=build)
    if "void install(" in code:
        picture = "Z:" + os.path.join(source, "examples", "pictures", "welcome.bmp").replace("/", "\\\\")
        body = code + C_DRIVER.replace("SNIPPET_CALL", f'install(owner, "{picture}");')
    else:
        body = C_DRIVER.replace("SNIPPET_CALL", "{\n" + code + "\n}")
    program = os.path.join(work, f"snippet{index}.c")
    with open(program, "w") as handle:
        handle.write("#include <pelwick.h>\n" + body)
    exe = os.path.join(build, "bin", f"readme_snippet{index}.exe")
    if run(["i686-w64-mingw32-gcc", "-std=c99", "-Wall", "-Werror", "-I", os.path.join(source, "include"),
            program, "-o", exe, os.path.join(build, "lib", "libpelwick.dll.a"), "-luser32", "-static"]):
        run(wine_run + [exe], cwd=os.path.join(build, "bin"))


def nsis_snippet(code):
    work = tempfile.mkdtemp(prefix="readme-nsis-", dir=build)
    os.symlink(os.path.join(source, "include"), os.path.join(work, "include"))
    os.makedirs(os.path.join(work, "build"))
    os.symlink(os.path.join(build, "bin"), os.path.join(work, "build", "bin"))
    with open(os.path.join(work, "snippet.nsi"), "w") as handle:
        handle.write(code)
    if run(["makensis", "-V2", "-NOCD", "snippet.nsi"], cwd=work):
        run(wine_run + ["pelwick-nsis.exe", "/S"], cwd=work)


def shell_block(code):
    environment = dict(os.environ, BUILD=build)
    for line in code.splitlines():
        command = line.split("#")[0].strip()
        if not command:
            continue
        if command == "make test":
            print("(make test: the suite that runs this)")
            continue
        # The README's build folder is build/ in the checkout; this run's may
        # stand elsewhere.
        command = re.sub(r"^cd build\b", "cd " + build, command)
        run(command, shell=True, cwd=source, env=environment)


for index, (language, code) in enumerate(blocks):
    if language == "c":
        c_snippet(index, code)
    elif language == "nsis":
        nsis_snippet(code)
    elif language == "sh":
        shell_block(code)
    else:
        failures.append(f"a block of {language} that nothing runs")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
