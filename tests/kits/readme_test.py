#!/usr/bin/env python3
"""Runs what the README and the pages in docs/ show where they say what it
does, and checks that it did: the C and C++ snippets compiled against the
headers and import libraries of both widths and run under Wine with what
they act on standing; a CMake project built from its page's C++ snippet
against the installed tree, for both widths; the NSIS and Inno Setup
snippets built with their real compilers and run with their wizards shown,
watched from outside; the shell commands, each make target's own recipe
against this build (neither its dependency check nor its configure and
build again: that is the suite's own), the ctest line listing what it
selects, and the examples' build commands run in the unpacked release.
Blocks marked text are illustrations, not examples, and run nowhere.

    readme_test.py --list SOURCE_DIR          the parts, one a line
    readme_test.py SOURCE_DIR BUILD_DIR [PART]  runs one part, or all

Each snippet is a part of its own, and so is each shell line, so that the
suite can run them side by side.
"""
import os
import re
import shlex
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
# Each page with its blocks: the README, then the docs by name.
PAGES = ["README.md"] + sorted("docs/" + name for name in os.listdir(os.path.join(source, "docs"))
                               if name.endswith(".md"))
pages = {page: open(os.path.join(source, page)).read() for page in PAGES}


def blocks(page):
    """The page's fenced blocks, as (language, code)."""
    return re.findall(r"```(\w+)\n(.*?)```", pages[page], re.S)


failures = []
GALLERY_TILES = 40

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


CPP_DRIVER = r"""
#include <cstdio>
static LRESULT CALLBACK owner_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}
int main()
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = owner_procedure;
    windowClass.lpszClassName = L"ReadmeOwner";
    RegisterClassW(&windowClass);
    HWND owner = CreateWindowExW(0, L"ReadmeOwner", L"readme", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                 nullptr, nullptr, nullptr);
    (void)owner;
    SNIPPET_CALL
    if (FindWindowA("STATIC", PELWICK_PROGRESSBAR_TITLE) || FindWindowA("STATIC", PELWICK_STATUSTEXT_TITLE) ||
        FindWindowA("STATIC", PELWICK_BILLBOARD_TITLE)) {
        std::printf("an element was left standing\n");
        return 1;
    }
    std::printf("the snippet did what the page says\n");
    return 0;
}
"""

WIDTHS = (("i686", ""), ("x86_64", "x64"))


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


def picture_argument(wide):
    picture = windows_path(os.path.join(source, "examples", "pictures", "welcome.png")).replace("\\", "\\\\")
    return ("L" if wide else "") + f'"{picture}"'


def build_and_run(name, program, compile_line):
    """Builds the program for each DLL, beside it, with its own import
    library, and runs it there."""
    for width, folder_name in WIDTHS:
        folder = os.path.join(build, "bin", folder_name)
        exe = os.path.join(folder, f"readme_{name}.exe")
        if run(compile_line(width) + [program, "-o", exe, os.path.join(build, "lib", folder_name, "libpelwick.dll.a"),
                                     "-luser32", "-static"]):
            run(wine_run + [exe], cwd=folder)


def c_snippet(name, code):
    work = tempfile.mkdtemp(prefix="readme-c-", dir=build)
    setup = check = ""
    if "void install(" in code:
        body, call = code, f"install(owner, {picture_argument(False)});"
    elif "WM_PROGRESSBAR_NEXTSTEP" in code:
        body, call, setup, check = "", "{\n" + code + "\n}", POSTED_STEP_SETUP, POSTED_STEP_CHECK
    else:
        failures.append(f"C snippet {name}: nothing here knows what it should do")
        return
    driver = C_DRIVER.replace("SNIPPET_SETUP", setup).replace("SNIPPET_CALL", call).replace("SNIPPET_CHECK", check)
    program = os.path.join(work, f"{name}.c")
    with open(program, "w") as handle:
        handle.write("#include <pelwick.h>\n" + body + driver)
    build_and_run(name, program, lambda width: [f"{width}-w64-mingw32-gcc", "-std=c99", "-Wall", "-Werror", "-I",
                                                os.path.join(source, "include")])


def cpp_program(code):
    """The snippet with a driver that calls what it defines, or None."""
    if "void install(" in code:
        call = f"install(owner, {picture_argument(True)});"
    elif "bool run_and_wait(" in code:
        call = ('wchar_t command[] = L"ping -n 2 127.0.0.1";\n'
                '    if (!run_and_wait(owner, command)) { std::printf("the wait failed\\n"); return 1; }')
    else:
        return None
    return code + CPP_DRIVER.replace("SNIPPET_CALL", call)


def cpp_snippet(name, code):
    program_text = cpp_program(code)
    if program_text is None:
        failures.append(f"C++ snippet {name}: nothing here knows what it should do")
        return
    work = tempfile.mkdtemp(prefix="readme-cpp-", dir=build)
    program = os.path.join(work, f"{name}.cpp")
    with open(program, "w") as handle:
        handle.write(program_text)
    build_and_run(name, program, lambda width: [f"{width}-w64-mingw32-g++-posix", "-std=c++17", "-Wall", "-Wextra",
                                                "-Werror", "-I", os.path.join(source, "include")])


def installed_tree(work):
    tree = os.path.join(work, "tree")
    run(["cmake", "--install", build, "--prefix", tree], stdout=subprocess.DEVNULL)
    return tree


def cmake_snippet(name, code, page):
    """The page's CMake project, built with the page's first C++ snippet as
    its installer.cpp against the installed tree, for each width, and its
    installed program run where its own install put it."""
    sources = [c for language, c in blocks(page) if language == "cpp"]
    program_text = cpp_program(sources[0]) if sources else None
    if program_text is None:
        failures.append(f"CMake snippet {name}: its page has no C++ snippet to build")
        return
    work = tempfile.mkdtemp(prefix="readme-cmake-", dir=build)
    project = os.path.join(work, "project")
    os.makedirs(project)
    with open(os.path.join(project, "CMakeLists.txt"), "w") as handle:
        handle.write(code)
    with open(os.path.join(project, "installer.cpp"), "w") as handle:
        handle.write(program_text)
    tree = installed_tree(work)
    for width, _ in WIDTHS:
        out = os.path.join(work, "out-" + width)
        if (run(["cmake", "-S", project, "-B", out, f"-DCMAKE_TOOLCHAIN_FILE={source}/cmake/mingw-{width}.cmake",
                 f"-DCMAKE_PREFIX_PATH={tree}", "-DCMAKE_EXE_LINKER_FLAGS=-static"], stdout=subprocess.DEVNULL)
                and run(["cmake", "--build", out]) and run(["cmake", "--install", out, "--prefix", out + "/installed"])):
            run(wine_run + [os.path.join(out, "installed", "installer.exe")], cwd=os.path.join(out, "installed"))


def installer_folder(prefix):
    """A folder laid out as the snippets expect, the release's: include/,
    bin/ and the README and LICENSE beside the script."""
    work = tempfile.mkdtemp(prefix=prefix, dir=build)
    os.symlink(os.path.join(source, "include"), os.path.join(work, "include"))
    os.symlink(os.path.join(build, "bin"), os.path.join(work, "bin"))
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
    installer = re.search(r'^OutFile "([^"]+)"', code, re.M)
    if not installer:
        failures.append("an NSIS snippet with no OutFile")
        return
    # Each creeps at a point every 50 ms through a step of two seconds or so.
    if run(["makensis", "-V2", "-WX", "-NOCD", "snippet.nsi"], cwd=work):
        watch(work, [installer.group(1)], "#32770", 20)


def inno_snippet(code):
    work = installer_folder("readme-inno-")
    with open(os.path.join(work, "snippet.iss"), "w") as handle:
        handle.write(code)
    # It shows the bar over the installing page while the two files install;
    # they take too little time for the watcher to see each step.
    if run(["bash", os.path.join(source, "scripts", "iscc.sh"), build, "/Q", "/O" + windows_path(work),
            windows_path(os.path.join(work, "snippet.iss"))]):
        watch(work, ["pelwick-inno.exe", "/SILENT", "/SUPPRESSMSGBOXES"], "", 1)


def example_runs():
    """The example installers' runs, as scripts/example-runs.txt lists them:
    (the screenshots' name, whether the run fails)."""
    for line in open(os.path.join(source, "scripts", "example-runs.txt")):
        words = line.split()
        if words and not words[0].startswith("#"):
            yield (words[0] if words[1] == "example" else f"{words[0]}-{words[1]}"), "--fail" in words


def check_demo():
    shots = os.path.join(build, "demo-screenshots")
    names = os.listdir(shots) if os.path.isdir(shots) else []
    patterns = [r"0\d-.*\.png", r"x64-0\d-.*\.png", r"contact-sheet\.png", r"gallery\.png"]
    for name, fails in example_runs():
        patterns += [re.escape(name) + r"-\d\.png", re.escape(name) + r"-marquee-[12]\.png"]
        if fails:
            patterns.append(re.escape(name) + r"-error\.png")
    for pattern in patterns:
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


TREE_FILES = ("bin/Pelwick.dll", "bin/x64/Pelwick.dll", "lib/libpelwick.dll.a", "lib/Pelwick.lib",
              "lib/x64/libpelwick.dll.a", "lib/x64/Pelwick.lib", "include/pelwick.h", "include/pelwick.hpp",
              "include/pelwick.nsh", "include/pelwick.iss", "lib/cmake/Pelwick/PelwickConfig.cmake",
              "lib/cmake/Pelwick/PelwickConfigVersion.cmake", "lib/pkgconfig/pelwick.pc",
              "lib/x64/pkgconfig/pelwick.pc")


def linked_files():
    """Every file the README and the docs link, as a path from the top."""
    for page, text in pages.items():
        for target in re.findall(r"\]\(([^)#:]+)\)", text):
            yield os.path.normpath(os.path.join(os.path.dirname(page), target)).replace(os.sep, "/")


def check_dist():
    archives = [name for name in os.listdir(os.path.join(build, "dist")) if name.endswith(".zip")]
    if not archives:
        failures.append("make dist left no zip")
        return
    with zipfile.ZipFile(os.path.join(build, "dist", archives[0])) as archive:
        names = {name.split("/", 1)[1] for name in archive.namelist()}
    for wanted in TREE_FILES + ("README.md", "LICENSE", "examples/nsis/pelwick-example.nsi",
                                "examples/innosetup/pelwick-example.iss", "SHA256SUMS") + tuple(linked_files()):
        if wanted not in names:
            failures.append(f"the release lacks {wanted}")


def check_install():
    tree = os.path.join(build, "install")
    for wanted in TREE_FILES:
        if not os.path.exists(os.path.join(tree, wanted)):
            failures.append(f"make install left no {wanted} in {tree}")


def release_folder():
    """The release as make dist packs it, unpacked in a folder of its own."""
    work = tempfile.mkdtemp(prefix="readme-release-", dir=build)
    packed = os.path.join(work, "packed")
    os.makedirs(packed)
    unpacked = os.path.join(work, "unpacked")
    if run(["python3", os.path.join(source, "scripts", "make-dist.py"), source, installed_tree(work), packed],
           stdout=subprocess.DEVNULL):
        for name in os.listdir(packed):
            with zipfile.ZipFile(os.path.join(packed, name)) as unpacking:
                unpacking.extractall(unpacked)
    folders = os.listdir(unpacked) if os.path.isdir(unpacked) else []
    if len(folders) != 1:
        failures.append(f"the release unpacked into {folders}, not one folder")
        return unpacked
    return os.path.join(unpacked, folders[0])


def files_under(folder):
    return {os.path.join(top, name) for top, _, names in os.walk(folder) for name in names}


def release_command(command):
    """One of the examples' build commands, run as the page gives it in the
    unpacked release; each must leave its installer.  Inno Setup's compiler
    runs under Wine, through the suite's fetch of it."""
    folder = release_folder()
    before = files_under(folder)
    words = shlex.split(command)
    if words[0] == "iscc":
        words = ["bash", os.path.join(source, "scripts", "iscc.sh"), build] + [
            windows_path(os.path.join(folder, word)) if word.endswith(".iss") else word for word in words[1:]]
    if not run(words, cwd=folder):
        return
    made = sorted(path for path in files_under(folder) - before if path.endswith(".exe"))
    if not made:
        failures.append(f"{command} left no installer")
    print("made:", *made)


def check_sizes(output):
    """Each size printed is that of the installer make demo built."""
    for kind, prefix in (("NSIS", "nsis"), ("Inno Setup", "inno")):
        size = re.search(kind + r" example installer: (\d+) bytes with PNG and JPEG pictures, (\d+) bytes with the "
                         r"same as BMP", output)
        if not size:
            failures.append(f"make demo printed no sizes of the {kind} example installer")
            continue
        for printed, pictures in zip(size.groups(), ("png", "bmp")):
            built = os.path.join(build, "installer-sizes", f"{prefix}-{pictures}.exe")
            actual = os.path.getsize(built) if os.path.exists(built) else None
            if actual != int(printed):
                failures.append(f"make demo printed {printed} bytes for the {kind} installer with {pictures} "
                                f"pictures, whose file holds {actual}")


def agrees(ratio, numerator, denominator):
    """Whether a printed ratio is the quotient of its printed figures, to
    their rounding: figures to a tenth, the ratio to a hundredth."""
    if numerator <= 0 or denominator <= 0.05:
        return False
    lowest = (numerator - 0.05) / (denominator + 0.05)
    highest = (numerator + 0.05) / (denominator - 0.05)
    return lowest - 0.005 <= ratio <= highest + 0.005


def check_bench(output, lines):
    if any("bench.sh" in line for line in lines):
        for width in ("32-bit", "64-bit"):
            for worker, unit in (("creep", "point"), ("marquee", "tick")):
                figure = re.search(r"^" + width + r"\s+" + worker + r"\s+([\d.]+) us of processor time per " + unit
                                   + r" .* over (\d+) " + unit + r"s, (\d+) ms in all", output, re.M)
                # Processor time comes in ticks of 10 ms, which a short run
                # may not reach: what must hold is that the worker served
                # its points.
                if not figure or int(figure.group(2)) < 90 or int(figure.group(3)) <= 0:
                    failures.append(f"make bench printed no {width} {worker} figure over its {unit}s")
            for label, unit in (("billboard repaint, 800x600 PNG", "us"), ("bar pass, PNG tiles", "us"),
                                ("bar pass, error state", "us"), ("bar pass, paused state", "us"),
                                ("bar pass, marquee", "us"), ("host message, elements up", "ns"),
                                ("host message, bare window", "ns"), ("wizard moved, two following", "us"),
                                ("billboard repaint, 144 DPI", "us")):
                figure = re.search("^" + width + r"\s+" + re.escape(label) + r"\s+([\d.]+) " + unit + r" .*?([\d.]+) "
                                   + unit + r"\s+ratio\s+([\d.]+)", output, re.M)
                if not figure or not agrees(float(figure.group(3)), float(figure.group(1)), float(figure.group(2))):
                    failures.append(f"make bench printed no {width} {label} figure with the ratio of its figures")
            decodes = re.findall(r"photo-800x600\.(png|jpg|gif|bmp) (\d+) us",
                                 "\n".join(line for line in output.splitlines() if line.startswith(width)))
            if sorted(kind for kind, _ in decodes) != ["bmp", "gif", "jpg", "png"] or any(int(us) <= 0 for _, us in decodes):
                failures.append(f"make bench printed no {width} first decode of each kind above 0")
        for label in ("progress bar pass", "status text change", "billboard repaint", "bar pass, PNG tiles"):
            side = re.search(r"^  " + re.escape(label) + r"\s+([\d.]+) us\s+([\d.]+) us\s+ratio\s+([\d.]+)",
                             output, re.M)
            if not side or not agrees(float(side.group(3)), float(side.group(2)), float(side.group(1))):
                failures.append(f"make bench printed no {label} of the two DLLs side by side with their ratio")
    if any("bench-install" in line for line in lines):
        install = re.search(r"^install, Pelwick's display\s+(\d+) ms .*?(\d+) ms\s+ratio\s+([\d.]+)", output, re.M)
        if not install or not agrees(float(install.group(3)), float(install.group(1)), float(install.group(2))):
            failures.append("make bench printed no install benchmark with the ratio of its figures")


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
    {"demo": check_demo, "dist": check_dist, "install": check_install}.get(target, lambda: None)()
    if target == "fuzz":
        check_fuzz(output)
    if target == "demo":
        check_sizes(output)
    if target == "bench":
        check_bench(output, lines)


def shell_parts(name, code):
    """The parts of a shell block: (name, what runs it) for each line."""
    parts = []
    for number, line in enumerate(code.splitlines()):
        command = line.split("#")[0].strip()
        if not command:
            continue
        if command in ("make test", "make"):
            continue  # the suite that runs this, and the build it stands on
        target = re.fullmatch(r"make (\w+)", command)
        listing = re.fullmatch(r"cd build && (ctest .*)", command)
        if target and target.group(1) == "bench":
            for line in range(len(recipe_lines("bench", "build"))):
                parts.append((f"make_bench_{line + 1}", lambda l=line: make_target("bench", l)))
        elif target:
            parts.append((f"make_{target.group(1)}", lambda t=target.group(1): make_target(t)))
        elif listing:
            parts.append((f"{name}_ctest_line_{number}", lambda c=command, l=listing.group(1): ctest_line(c, l)))
        elif command.split()[0] in ("makensis", "iscc"):
            parts.append((f"{name}_{command.split()[0]}_line_{number}", lambda c=command: release_command(c)))
        else:
            parts.append((f"{name}_shell_line_{number}",
                          lambda c=command: failures.append(f"a shell line that nothing here runs: {c}")))
    return parts


def ctest_line(command, ctest):
    # Listed, not run: the suite runs them already.
    output = output_of(ctest + " -N", shell=True, cwd=build)
    if not re.search(r"Total Tests: [1-9]", output):
        failures.append(f"{command} selects no test")


def parts():
    found = []
    for page in PAGES:
        prefix = "snippet" if page == "README.md" else "docs_" + os.path.basename(page)[:-3].replace("-", "_")
        for index, (language, code) in enumerate(blocks(page)):
            name = f"{prefix}_{language}_{index}"
            if language == "c":
                found.append((name, lambda n=name, c=code: c_snippet(n, c)))
            elif language == "cpp":
                found.append((name, lambda n=name, c=code: cpp_snippet(n, c)))
            elif language == "cmake":
                found.append((name, lambda n=name, c=code, p=page: cmake_snippet(n, c, p)))
            elif language == "nsis":
                found.append((name, lambda c=code: nsis_snippet(c)))
            elif language == "pascal":
                found.append((name, lambda c=code: inno_snippet(c)))
            elif language == "sh":
                found += shell_parts(f"{prefix}_{index}", code)
            elif language != "text":
                found.append((name, lambda l=language: failures.append(f"a block of {l} that nothing runs")))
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
