#!/usr/bin/env python3
"""Runs what the README shows where it does what the README says, and checks
that it did: the C snippets compiled against the header and import library
and run under Wine with what they act on standing; the NSIS and Inno Setup
snippets built with their real compilers and run with their wizards shown,
watched from outside; the shell commands, each make target's own recipe
against this build (neither its dependency check nor its configure and build
again: that is the suite's own), and the ctest line listing what it selects.

    readme_test.py --list SOURCE_DIR          the parts, one a line
    readme_test.py SOURCE_DIR BUILD_DIR [PART]  runs one part, or all

Each snippet is a part of its own, and so is each shell line, so that the
suite can run them side by side.
"""
import os
import re
import subprocess
import sys
import tempfile
import zipfile

listing = sys.argv[1] == "--list"
if listing:
    source, build, only = os.path.abspath(sys.argv[2]), None, None
else:
    source, build = (os.path.abspath(p) for p in sys.argv[1:3])
    only = sys.argv[3] if len(sys.argv) > 3 else None
    wine_run = [os.path.join(source, "scripts", "wine-run.sh"), "--pool", os.path.join(build, "wine")]
readme = open(os.path.join(source, "README.md")).read()
blocks = re.findall(r"```(\w+)\n(.*?)```", readme, re.S)
failures = []
GALLERY_TILES = 37

C_DRIVER = r"""
#include <stdio.h>
static LRESULT CALLBACK owner_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}
static void pump(DWORD milliseconds)
{
    DWORD start = GetTickCount();
    MSG message;
    while (GetTickCount() - start < milliseconds) {
        while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        Sleep(10);
    }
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
    (void)pump;
    SNIPPET_SETUP
    SNIPPET_CALL
    SNIPPET_CHECK
    if (FindWindowA("STATIC", PELWICK_PROGRESSBAR_TITLE) || FindWindowA("STATIC", PELWICK_STATUSTEXT_TITLE) ||
        FindWindowA("STATIC", PELWICK_BILLBOARD_TITLE)) {
        printf("an element was left standing\n");
        return 1;
    }
    printf("the snippet did what the README says\n");
    return 0;
}
"""

# The posted step must be taken: three steps announced, one by the snippet,
# so the next call leaves one to come.
POSTED_STEP_SETUP = """
    ProgressBarInit(owner, 100, 100, 300, 24);
    ProgressBarSetNumOfSteps(3);
    ProgressBarShow(TRUE);
    ProgressBarStart();
"""
POSTED_STEP_CHECK = """
    pump(300);
    if (ProgressBarNextStep() != 1) {
        printf("the posted step was not taken\\n");
        return 1;
    }
    ProgressBarUnInit();
"""


def run(command, **options):
    print("$", " ".join(command) if isinstance(command, list) else command, flush=True)
    result = subprocess.run(command, **options)
    if result.returncode:
        failures.append(f"{command} exited {result.returncode}")
    return result.returncode == 0


def output_of(command, **options):
    print("$", " ".join(command) if isinstance(command, list) else command, flush=True)
    # What the installers print may name windows in another code page.
    result = subprocess.run(command, capture_output=True, text=True, errors="replace", **options)
    print(result.stdout + result.stderr, flush=True)
    if result.returncode:
        failures.append(f"{command} exited {result.returncode}")
    return result.stdout


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def c_snippet(index, code):
    work = tempfile.mkdtemp(prefix="readme-c-", dir=build)
    setup = check = ""
    if "void install(" in code:
        picture = windows_path(os.path.join(source, "examples", "pictures", "welcome.png")).replace("\\", "\\\\")
        body, call = code, f'install(owner, "{picture}");'
    elif "WM_PROGRESSBAR_NEXTSTEP" in code:
        body, call, setup, check = "", "{\n" + code + "\n}", POSTED_STEP_SETUP, POSTED_STEP_CHECK
    else:
        failures.append(f"C snippet {index}: nothing here knows what it should do")
        return
    driver = C_DRIVER.replace("SNIPPET_SETUP", setup).replace("SNIPPET_CALL", call).replace("SNIPPET_CHECK", check)
    program = os.path.join(work, f"snippet{index}.c")
    with open(program, "w") as handle:
        handle.write("#include <pelwick.h>\n" + body + driver)
    # For each DLL, beside it, with its own import library.
    for compiler, width in (("i686-w64-mingw32-gcc", ""), ("x86_64-w64-mingw32-gcc", "x64")):
        folder = os.path.join(build, "bin", width)
        exe = os.path.join(folder, f"readme_snippet{index}.exe")
        if run([compiler, "-std=c99", "-Wall", "-Werror", "-I", os.path.join(source, "include"), program, "-o", exe,
                os.path.join(build, "lib", width, "libpelwick.dll.a"), "-luser32", "-static"]):
            run(wine_run + [exe], cwd=folder)


def installer_folder(prefix):
    """A folder laid out as the snippets expect: include/, build/bin/ and the
    README and LICENSE beside the script."""
    work = tempfile.mkdtemp(prefix=prefix, dir=build)
    os.symlink(os.path.join(source, "include"), os.path.join(work, "include"))
    os.makedirs(os.path.join(work, "build"))
    os.symlink(os.path.join(build, "bin"), os.path.join(work, "build", "bin"))
    for name in ("README.md", "LICENSE"):
        os.symlink(os.path.join(source, name), os.path.join(work, name))
    return work


def watch(work, installer, wizard, least_lengths):
    """Runs the installer under the watcher, which clicks through its wizard
    and reads the bar off the screen; the bar must show and take at least
    so many lengths."""
    command = ["installer_watch.exe", "--limit", "120"]
    if wizard:
        command += ["--click", wizard]
    summary = output_of(wine_run + [os.path.join(build, "bin", command[0])] + command[1:] + ["--"] + installer,
                        cwd=work)
    found = re.search(r"summary: bar (seen|never seen), (\d+) distinct lengths.*installer (\w+) with (\d+)", summary)
    if not found or found.group(1) != "seen" or found.group(3) != "ended" or found.group(4) != "0":
        failures.append(f"{installer[0]}: the bar did not show through a whole run")
    elif int(found.group(2)) < least_lengths:
        failures.append(f"{installer[0]}: the bar took {found.group(2)} lengths, fewer than {least_lengths}")


def nsis_snippet(code):
    work = installer_folder("readme-nsis-")
    with open(os.path.join(work, "snippet.nsi"), "w") as handle:
        handle.write(code)
    # It creeps from 1% to 49%, then on to 99%, a point every 50 ms.
    if run(["makensis", "-V2", "-WX", "-NOCD", "snippet.nsi"], cwd=work):
        watch(work, ["pelwick-nsis.exe"], "#32770", 20)


def inno_snippet(code):
    work = installer_folder("readme-inno-")
    with open(os.path.join(work, "snippet.iss"), "w") as handle:
        handle.write(code)
    # It shows the bar over the installing page while the two files install;
    # they take too little time for the watcher to see each step.
    if run(["bash", os.path.join(source, "scripts", "iscc.sh"), build, "/Q", "/O" + windows_path(work),
            windows_path(os.path.join(work, "snippet.iss"))]):
        watch(work, ["pelwick-inno.exe", "/SILENT", "/SUPPRESSMSGBOXES"], "", 1)


def check_demo():
    shots = os.path.join(build, "demo-screenshots")
    names = os.listdir(shots) if os.path.isdir(shots) else []
    for pattern in (r"0\d-.*\.png", r"x64-0\d-.*\.png", r"nsis-\d\.png", r"inno-\d\.png", r"nsis-marquee-[12]\.png",
                    r"inno-marquee-[12]\.png", r"nsis-fail-error\.png", r"inno-fail-error\.png", r"nsis-x64-\d\.png",
                    r"nsis-russian-\d\.png", r"inno-russian-\d\.png", r"nsis-hebrew-\d\.png", r"inno-hebrew-\d\.png",
                    r"nsis-dpi144-\d\.png", r"inno-dpi144-\d\.png", r"contact-sheet\.png", r"gallery\.png"):
        if not any(re.fullmatch(pattern, name) for name in names):
            failures.append(f"make demo left no {pattern} in {shots}")
    listing = os.path.join(build, "gallery-tiles", "tiles.txt")
    tiles = [line.split("\t") for line in open(listing).read().splitlines()] if os.path.exists(listing) else []
    if len(tiles) != GALLERY_TILES:
        failures.append(f"the gallery has {len(tiles)} tiles, not {GALLERY_TILES}")
    for _, name, label in tiles:
        colours = subprocess.run(["/usr/bin/identify", "-format", "%k", os.path.join(build, "gallery-tiles", name)],
                                 capture_output=True, text=True).stdout
        if not colours.isdigit() or int(colours) < 3:
            failures.append(f"gallery tile {name} ({label}) is blank")


def check_dist():
    archives = [name for name in os.listdir(os.path.join(build, "dist")) if name.endswith(".zip")]
    if not archives:
        failures.append("make dist left no zip")
        return
    with zipfile.ZipFile(os.path.join(build, "dist", archives[0])) as archive:
        names = {name.split("/", 1)[1] for name in archive.namelist()}
        for wanted in ("bin/Pelwick.dll", "bin/x64/Pelwick.dll", "lib/x64/libpelwick.dll.a", "lib/x64/Pelwick.lib",
                       "include/pelwick.nsh", "include/pelwick.iss",
                       "examples/nsis/pelwick-example.nsi", "examples/innosetup/pelwick-example.iss", "SHA256SUMS"):
            if wanted not in names:
                failures.append(f"the release lacks {wanted}")


def check_sizes(output):
    for kind in ("NSIS", "Inno Setup"):
        size = re.search(kind + r" example installer: (\d+) bytes with PNG and JPEG pictures, (\d+) bytes with the "
                         r"same as BMP", output)
        if not size or int(size.group(1)) <= 0 or int(size.group(2)) <= 0:
            failures.append(f"make demo printed no sizes of the {kind} example installer")


def check_bench(output, lines):
    if any("bench.sh" in line for line in lines):
        for width in ("32-bit", "64-bit"):
            for worker in ("creep", "marquee"):
                figure = re.search(r"^" + width + r"\s+" + worker + r"\s+([\d.]+) us", output, re.M)
                if not figure or float(figure.group(1)) <= 0:
                    failures.append(f"make bench printed no {width} {worker} figure above 0")
            for label in ("billboard repaint, 800x600 PNG", "bar pass, PNG tiles", "bar pass, error state",
                          "bar pass, paused state", "bar pass, marquee"):
                figure = re.search("^" + width + r"\s+" + re.escape(label) + r"\s+([\d.]+) us .* ratio\s+([\d.]+)",
                                   output, re.M)
                if not figure or float(figure.group(1)) <= 0 or float(figure.group(2)) <= 0:
                    failures.append(f"make bench printed no {width} {label} figure with a ratio above 0")
            decodes = re.findall(r"photo-800x600\.(png|jpg|gif|bmp) (\d+) us",
                                 "\n".join(line for line in output.splitlines() if line.startswith(width)))
            if len(decodes) != 4 or any(int(us) <= 0 for _, us in decodes):
                failures.append(f"make bench printed no {width} first decode of each kind above 0")
        for label in ("progress bar pass", "status text change", "billboard repaint", "bar pass, PNG tiles"):
            side = re.search(r"^  " + re.escape(label) + r"\s+([\d.]+) us\s+([\d.]+) us\s+ratio\s+([\d.]+)",
                             output, re.M)
            if not side or min(float(value) for value in side.groups()) <= 0:
                failures.append(f"make bench printed no {label} of the two DLLs side by side")
    if any("bench-install" in line for line in lines):
        install = re.search(r"^install, Pelwick's display\s+(\d+) ms .* ratio\s+([\d.]+)", output, re.M)
        if not install or int(install.group(1)) <= 0 or float(install.group(2)) <= 0:
            failures.append("make bench printed no install benchmark with a ratio above 0")


def recipe_lines(target, build_dir):
    """The target's own recipe, as make would run it, without the
    dependency check, the configure and the build it starts with.  make
    fuzz fuzzes for seconds, not minutes: the suite fuzzes on its own."""
    recipe = subprocess.run(["make", "-n", target, f"BUILD={build_dir}", "FUZZ_SECONDS=5"], cwd=source,
                            capture_output=True, text=True).stdout
    return [line for line in recipe.splitlines()
            if line and not line.startswith(("bash scripts/install-deps.sh", "cmake -S", "cmake --build", "make"))]


def check_fuzz(output):
    if not re.search(r"^corpus: [1-9]\d* inputs", output, re.M):
        failures.append("make fuzz printed no corpus")
    if not re.search(r"format\.cpp\s+\d+\s+\d+\s+[\d.]+%", output):
        failures.append("make fuzz printed no coverage of the picture checks")


def make_target(target, only_line=None):
    """Runs the recipe, or one line of it when its lines are parts of their
    own (make bench's two benchmarks), and checks what it left and printed."""
    lines = recipe_lines(target, build)
    print("$ make", target, "(its own recipe" + ("" if only_line is None else f", line {only_line + 1}") + ")",
          flush=True)
    if not lines:
        failures.append(f"make {target}: no recipe of its own")
    if only_line is not None:
        lines = lines[only_line:only_line + 1]
    output = ""
    # The benchmark prints the same lines from short runs: what it prints is
    # checked here, its figures are for make bench itself.
    environment = dict(os.environ, PELWICK_BENCH_QUICK="1") if target == "bench" else None
    for line in lines:
        output += output_of(line, shell=True, cwd=source, env=environment)
    {"demo": check_demo, "dist": check_dist}.get(target, lambda: None)()
    if target == "fuzz":
        check_fuzz(output)
    if target == "demo":
        check_sizes(output)
    if target == "bench":
        check_bench(output, lines)


def shell_parts(index, code):
    """The parts of a shell block: (name, what runs it) for each line."""
    parts = []
    for number, line in enumerate(code.splitlines()):
        command = line.split("#")[0].strip()
        if not command:
            continue
        if command == "make test":
            continue  # the suite that runs this
        target = re.fullmatch(r"make (\w+)", command)
        listing = re.fullmatch(r"cd build && (ctest .*)", command)
        if target and target.group(1) == "bench":
            for line in range(len(recipe_lines("bench", "build"))):
                parts.append((f"make_bench_{line + 1}", lambda l=line: make_target("bench", l)))
        elif target:
            parts.append((f"make_{target.group(1)}", lambda t=target.group(1): make_target(t)))
        elif listing:
            parts.append((f"ctest_line_{index}_{number}", lambda c=command, l=listing.group(1): ctest_line(c, l)))
        else:
            parts.append((f"shell_line_{index}_{number}",
                          lambda c=command: failures.append(f"a shell line that nothing here runs: {c}")))
    return parts


def ctest_line(command, ctest):
    # Listed, not run: the suite runs them already.
    output = output_of(ctest + " -N", shell=True, cwd=build)
    if not re.search(r"Total Tests: [1-9]", output):
        failures.append(f"{command} selects no test")


def parts():
    found = []
    for index, (language, code) in enumerate(blocks):
        if language == "c":
            found.append((f"c_snippet_{index}", lambda i=index, c=code: c_snippet(i, c)))
        elif language == "nsis":
            found.append((f"nsis_snippet_{index}", lambda c=code: nsis_snippet(c)))
        elif language == "pascal":
            found.append((f"inno_snippet_{index}", lambda c=code: inno_snippet(c)))
        elif language == "sh":
            found += shell_parts(index, code)
        else:
            found.append((f"block_{index}", lambda l=language: failures.append(f"a block of {l} that nothing runs")))
    return found


if listing:
    print("\n".join(name for name, _ in parts()))
    sys.exit(0)
selected = [(name, action) for name, action in parts() if only in (None, name)]
if not selected:
    failures.append(f"the README has no part {only}")
for name, action in selected:
    print(f"== {name}", flush=True)
    action()

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
