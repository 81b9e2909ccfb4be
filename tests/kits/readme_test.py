#!/usr/bin/env python3
"""Runs what the README, the release's own README (README-release.md, the
zip's README.md) and the pages in docs/ show, and checks that it did what
they say.  What a user of the release would type runs as written from the
release zip, unpacked in a folder of its own elsewhere, with the snippet's
files beside it: the C and C++ snippets compiled against its headers and
import libraries of both widths and run under Wine beside its DLLs, with a
window of the kind they take, watched while they run; the NSIS and Inno
Setup snippets built with their real compilers and run under the watcher,
their wizards shown and dragged, the bar on the gauge and the billboard
behind the wizard; a page's shell block as one script in that folder, with
the page's CMake project and C and C++ sources, and every program it
leaves run under Wine; the example installers' build commands in the
unpacked release.  What a developer of this tree types runs here: each
make target's own recipe against this build (neither its dependency check
nor its configure and build again: that is the suite's own), and the ctest
line listing what it selects.  A block marked text shows output, and runs
nowhere.

    readme_test.py --list SOURCE_DIR          the parts, one a line
    readme_test.py SOURCE_DIR BUILD_DIR [PART]  runs one part, or all

Each snippet is a part of its own, and so is each make target, so that the
suite can run them side by side.
"""
import os
import re
import shlex
import shutil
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
# The release's own README, as the source tree keeps it.
RELEASE_README = "README-release.md"
# Each page with its blocks: the README, the release's, then the docs by name.
PAGES = ["README.md", RELEASE_README] + sorted("docs/" + name for name in os.listdir(os.path.join(source, "docs"))
                                               if name.endswith(".md"))
pages = {page: open(os.path.join(source, page)).read() for page in PAGES}


def blocks(page):
    """The page's fenced blocks, as (language, code)."""
    return re.findall(r"```(\w+)\n(.*?)```", pages[page], re.S)


failures = []
GALLERY_TILES = 41

# A window of the kind the snippets take: a dialog with a progress bar and
# a status line of its own, watched by a timer while the snippet runs.
# Once every element stands, the bar must stand on the gauge, the text on
# the status line and the billboard behind the window, owned by none and
# at the bottom of the stacking order, and the window must show; then
# the window is moved, and all must hold again at once.
DRIVER = r"""
#include <stdio.h>
static HWND owner, gauge, status_line;
static int looks, moved, wrong;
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
static int on(HWND element, HWND place)
{
    RECT a, b;
    GetWindowRect(element, &a);
    GetWindowRect(place, &b);
    return EqualRect(&a, &b);
}
/* No shown window below it. */
static int at_bottom(HWND window)
{
    int i;
    for (i = 0; i < 10000 && (window = GetWindow(window, GW_HWNDNEXT)) != NULL; i++)
        if (IsWindowVisible(window))
            return 0;
    return 1;
}
static int behind(HWND window, HWND above)
{
    int i;
    for (i = 0; i < 10000 && above; i++) {
        above = GetWindow(above, GW_HWNDNEXT);
        if (above == window)
            return 1;
    }
    return 0;
}
static void complain(const char *what)
{
    printf("%s\n", what);
    wrong++;
}
static void CALLBACK look(HWND window, UINT message, UINT_PTR id, DWORD time)
{
    HWND bar = FindWindowA("STATIC", PELWICK_PROGRESSBAR_TITLE);
    HWND text = FindWindowA("STATIC", PELWICK_STATUSTEXT_TITLE);
    HWND billboard = FindWindowA("STATIC", PELWICK_BILLBOARD_TITLE);
    RECT at;
    (void)window, (void)message, (void)id, (void)time;
    if (looks >= 2 || !bar || !text || !billboard || !IsWindowVisible(bar) || !IsWindowVisible(text))
        return;
    looks++;
    if (!on(bar, gauge))
        complain(moved ? "the bar did not follow the window" : "the bar is not on the gauge");
    if (!on(text, status_line))
        complain(moved ? "the text did not follow the window" : "the text is not on the status line");
    if (!behind(billboard, owner) || GetWindow(billboard, GW_OWNER) || !at_bottom(billboard))
        complain("the billboard does not stand behind the window, at the bottom");
    if (!IsWindowVisible(owner))
        complain("the window is hidden");
    if (moved)
        return;
    GetWindowRect(owner, &at);
    SetWindowPos(owner, NULL, at.left + 40, at.top + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    moved = 1;
    look(NULL, 0, 0, 0);
}
int main(void)
{
    WNDCLASSA windowClass;
    UINT_PTR timer;
    ZeroMemory(&windowClass, sizeof windowClass);
    windowClass.lpfnWndProc = owner_procedure;
    windowClass.lpszClassName = "ReadmeOwner";
    RegisterClassA(&windowClass);
    owner = CreateWindowExA(0, "ReadmeOwner", "readme", WS_POPUP | WS_VISIBLE, 100, 100, 640, 480, NULL, NULL,
                            NULL, NULL);
    gauge = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 20, 300, 400, 24, owner, NULL, NULL, NULL);
    status_line = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 20, 330, 400, 20, owner, NULL, NULL,
                                  NULL);
    (void)pump;
    timer = SetTimer(NULL, 0, 100, look);
    SNIPPET_SETUP
    SNIPPET_CALL
    SNIPPET_CHECK
    KillTimer(NULL, timer);
    if (WATCHED && looks < 2)
        complain("the elements were never seen standing together");
    if (FindWindowA("STATIC", PELWICK_PROGRESSBAR_TITLE) || FindWindowA("STATIC", PELWICK_STATUSTEXT_TITLE) ||
        FindWindowA("STATIC", PELWICK_BILLBOARD_TITLE))
        complain("an element was left standing");
    if (wrong)
        return 1;
    printf("the snippet did what the page says\n");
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
    if (ProgressBarNextStep() != 1)
        complain("the posted step was not taken");
    ProgressBarUnInit();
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


def installed_tree(work):
    tree = os.path.join(work, "tree")
    run(["cmake", "--install", build, "--prefix", tree], stdout=subprocess.DEVNULL)
    return tree


def release_folder():
    """The release as make dist packs it, unpacked in a folder of its own:
    (that folder, the release's folder in it)."""
    work = tempfile.mkdtemp(prefix="readme-", dir=build)
    packed = tempfile.mkdtemp(prefix="readme-packed-", dir=build)
    if run(["python3", os.path.join(source, "scripts", "make-dist.py"), source, installed_tree(packed), packed],
           stdout=subprocess.DEVNULL):
        for name in os.listdir(packed):
            if name.endswith(".zip"):
                with zipfile.ZipFile(os.path.join(packed, name)) as unpacking:
                    unpacking.extractall(work)
    folders = os.listdir(work)
    if len(folders) != 1:
        failures.append(f"the release unpacked into {folders}, not one folder")
        return work, work
    return work, os.path.join(work, folders[0])


def snippet_call(code, wide, picture):
    """How the driver calls what the snippet defines, with the picture
    named: (call, setup, check, whether the elements are watched), or
    None."""
    if "void install(" in code:
        literal = ("L" if wide else "") + '"' + windows_path(picture).replace("\\", "\\\\") + '"'
        return f"install(owner, gauge, status_line, {literal});", "", "", 1
    if "bool run_and_wait(" in code:
        return ('wchar_t command[] = L"ping -n 2 127.0.0.1";\n'
                '    if (!run_and_wait(owner, command)) complain("the wait failed");'), "", "", 0
    if "WM_PROGRESSBAR_NEXTSTEP" in code and not wide:
        return "{\n" + code + "\n}", POSTED_STEP_SETUP, POSTED_STEP_CHECK, 0
    return None


def whole_program(code):
    """Whether the snippet is a whole host, with its own WinMain, taken as
    it is."""
    return "WinMain(" in code


def program_text(code, wide, picture):
    """The snippet with the driver that calls it, a whole host as it is, or
    None."""
    if whole_program(code):
        return code
    call = snippet_call(code, wide, picture)
    if call is None:
        return None
    body = "" if call[1] else code
    header = "#include <pelwick.hpp>\n" if wide else "#include <pelwick.h>\n"
    driver = (DRIVER.replace("SNIPPET_SETUP", call[1]).replace("SNIPPET_CALL", call[0])
              .replace("SNIPPET_CHECK", call[2]).replace("WATCHED", str(call[3])))
    return header + body + driver


def put_picture(work, release):
    """The first examples' picture, where an installer would have put it
    (in the folder of the snippet, standing for its temporary folder)."""
    picture = os.path.join(work, "welcome.png")
    with open(os.path.join(release, "examples", "pictures", "welcome.png"), "rb") as handle, \
            open(picture, "wb") as copy:
        copy.write(handle.read())
    return picture


def run_programs(folder, programs, whole=False, picture=None):
    """Runs each program from its own folder, where its DLL must stand: a
    whole host under the watcher, with its picture beside it."""
    for program in programs:
        if not os.path.exists(os.path.join(os.path.dirname(program), "Pelwick.dll")):
            failures.append(f"{program} has no Pelwick.dll beside it")
            continue
        if whole:
            shutil.copy(picture, os.path.join(os.path.dirname(program), "welcome.png"))
            watch(os.path.dirname(program), [program], "", 10, "SetAnchor SetAnchor StandBehind",
                  watcher_of(program))
            continue
        output = output_of(wine_run + [program], cwd=os.path.dirname(program))
        if "did what the page says" not in output:
            failures.append(f"{os.path.relpath(program, folder)} did not do what the page says")


def compiled_snippet(name, code, wide):
    """Builds the snippet for each width against the unpacked release, with
    its DLL beside the program, and runs it there."""
    work, release = release_folder()
    picture = put_picture(work, release)
    text = program_text(code, wide, picture)
    if text is None:
        failures.append(f"snippet {name}: nothing here knows what it should do")
        return
    program = os.path.join(work, name + (".cpp" if wide else ".c"))
    with open(program, "w") as handle:
        handle.write(text)
    for width, folder_name in WIDTHS:
        out = os.path.join(work, "out-" + width)
        os.makedirs(out)
        compiler = ([f"{width}-w64-mingw32-g++", "-std=c++17", "-Wextra"] if wide
                    else [f"{width}-w64-mingw32-gcc", "-std=c99"])
        exe = os.path.join(out, name + ".exe")
        libraries = ["-lcomctl32"] if whole_program(code) else []
        if run(compiler + ["-Wall", "-Werror", "-I", os.path.join(release, "include"), program, "-o", exe,
                           os.path.join(release, "lib", folder_name, "libpelwick.dll.a")] + libraries + ["-static"]):
            with open(os.path.join(release, "bin", folder_name, "Pelwick.dll"), "rb") as dll, \
                    open(os.path.join(out, "Pelwick.dll"), "wb") as copy:
                copy.write(dll.read())
            run_programs(work, [exe], whole_program(code), picture)


def first_of(language, *page_names):
    for page in page_names:
        found = [code for kind, code in blocks(page) if kind == language]
        if found:
            return found[0]
    return None


def files_under(folder):
    return {os.path.join(top, name) for top, _, names in os.walk(folder) for name in names}


def shell_block(name, code, page):
    """A block of commands a reader types, run as one script in a folder
    with the release unpacked and the page's files beside it: its CMake
    project as CMakeLists.txt, its first C++ snippet (or the release
    README's) as installer.cpp, the release README's C snippet as
    installer.c, each with the driver's main.  Every program it leaves
    outside the release is run where it stands."""
    work, release = release_folder()
    picture = put_picture(work, release)
    sources = {"CMakeLists.txt": first_of("cmake", page),
               "installer.cpp": program_text(first_of("cpp", page, RELEASE_README) or "", True, picture),
               "installer.c": program_text(first_of("c", page, RELEASE_README) or "", False, picture)}
    for file_name, text in sources.items():
        if text:
            with open(os.path.join(work, file_name), "w") as handle:
                handle.write(text)
    before = files_under(work)
    if not run(["bash", "-e", "-x", "-c", code], cwd=work):
        return
    programs = sorted(path for path in files_under(work) - before
                      if path.endswith(".exe") and not path.startswith(release + os.sep)
                      and "/CMakeFiles/" not in path)
    if not programs:
        failures.append(f"shell block {name} left no program")
    print("made:", *programs)
    whole = any(text and whole_program(text) for text in sources.values())
    run_programs(work, programs, whole, picture)


def watcher_of(program):
    """The watcher of the program's width."""
    machine = subprocess.run(["/usr/bin/python3", os.path.join(source, "scripts", "pe-machine.py"), program],
                             capture_output=True, text=True).stdout.strip()
    return os.path.join(build, "bin", "x64" if machine == "x64" else "", "installer_watch.exe")


def watch(work, installer, wizard, least_lengths, code, watcher=None):
    """Runs the installer under the watcher, which clicks through its wizard
    and reads the bar off the screen; the bar must show and take at least
    so many lengths.  A bar anchored to the wizard's gauge must stand on
    it, a bar and a text anchored both must keep their places while the
    wizard is dragged, and a billboard stood behind the wizard must stand
    behind it."""
    command = [watcher or os.path.join(build, "bin", "installer_watch.exe"), "--limit", "120"]
    if wizard:
        command += ["--click", wizard]
    wanted = []
    anchors = len(re.findall(r"SetAnchor", code))
    if anchors:
        command.append("--gauge")
        wanted.append(r"^gauge: the bar at .* stands on the gauge")
    if anchors >= 2:
        command.append("--move")
        wanted.append(r"^drags: the elements stood on their places")
    if re.search(r"PelwickBillboardBehind|StandBehind|Billboard::Behind", code):
        command.append("--billboard-around")
        wanted.append(r"^billboard: behind the wizard, at the bottom")
    summary = output_of(wine_run + command + ["--"] + installer, cwd=work)
    found = re.search(r"summary: bar (seen|never seen), (\d+) distinct lengths.*installer (\w+) with (\d+)", summary)
    if not found or found.group(1) != "seen" or found.group(3) != "ended" or found.group(4) != "0":
        failures.append(f"{installer[0]}: the bar did not show through a whole run")
    elif int(found.group(2)) < least_lengths:
        failures.append(f"{installer[0]}: the bar took {found.group(2)} lengths, fewer than {least_lengths}")
    for line in wanted:
        if not re.search(line, summary, re.M):
            failures.append(f"{installer[0]}: the watcher saw no {line!r}")


def script_beside_release(code, file_name, output_pattern, kind):
    """The installer script in a folder with the release unpacked beside it:
    (that folder, the installer's name as the script gives it), or None."""
    work, _ = release_folder()
    with open(os.path.join(work, file_name), "w") as handle:
        handle.write(code)
    installer = re.search(output_pattern, code, re.M)
    if not installer:
        failures.append(f"an {kind} snippet that names no installer")
        return None
    return work, installer.group(1)


def nsis_snippet(code):
    """Built for the default target and as a 64-bit installer, each under a
    name of its own that the other build leaves alone, and each run under
    the watcher of its width."""
    made = script_beside_release(code, "snippet.nsi", r'^OutFile "([^"]+)"', "NSIS")
    if not made:
        return
    installers = []
    for target in ([], ['-X"Target amd64-unicode"']):
        before = {path: os.path.getmtime(path) for path in files_under(made[0]) if path.endswith(".exe")}
        if not run(["makensis", "-V2", "-WX"] + [option.replace('"', "") for option in target] + ["snippet.nsi"],
                   cwd=made[0]):
            return
        after = {path: os.path.getmtime(path) for path in files_under(made[0]) if path.endswith(".exe")}
        new = [path for path in after if path not in before]
        if any(after.get(path) != time for path, time in before.items()):
            failures.append(f"the NSIS snippet built {' '.join(target) or 'by default'} overwrote an installer")
        if len(new) != 1:
            failures.append(f"the NSIS snippet built {' '.join(target) or 'by default'} made {len(new)} installers")
            return
        installers.append(new[0])
    # Each creeps at a point every 50 ms through steps of two seconds or so.
    for installer in installers:
        watch(made[0], [installer], "#32770", 20, code, watcher_of(installer))


def inno_snippet(code):
    made = script_beside_release(code, "snippet.iss", r"^OutputBaseFilename=(\S+)", "Inno Setup")
    # It shows the bar over the installing page while its files install,
    # with two seconds or more of work each.
    if made and run(["bash", os.path.join(source, "scripts", "iscc.sh"), build, "/Q", "/O" + windows_path(made[0]),
                     windows_path(os.path.join(made[0], "snippet.iss"))]):
        watch(made[0], [made[1] + ".exe", "/SILENT", "/SUPPRESSMSGBOXES"], "", 10, code)


def example_runs():
    """The example installers' runs, as scripts/example-runs.txt lists them:
    (the screenshots' name, whether the run fails)."""
    listed = subprocess.run(["bash", os.path.join(source, "scripts", "example-runs.sh")], capture_output=True,
                            text=True, check=True).stdout
    for words in map(str.split, listed.splitlines()):
        yield (words[0] if words[1] == "example" else f"{words[0]}-{words[1]}"), "--fail" in words


def check_demo():
    shots = os.path.join(build, "demo-screenshots")
    names = os.listdir(shots) if os.path.isdir(shots) else []
    patterns = [r"0\d-.*\.png", r"x64-0\d-.*\.png", r"contact-sheet\.png", r"gallery\.png"]
    for name, fails in example_runs():
        # A failing run may fail before the bar crosses a fifth of its
        # length, the first length screenshot.
        patterns += [re.escape(name) + (r"-error\.png" if fails else r"-\d\.png"),
                     re.escape(name) + r"-marquee-[12]\.png"]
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


def linked_files(shipped_pages):
    """Every file the release's pages link, as a path from its top."""
    for page, text in shipped_pages.items():
        for target in re.findall(r"\]\(([^)#:]+)\)", text):
            yield os.path.normpath(os.path.join(os.path.dirname(page), target)).replace(os.sep, "/")


def check_dist():
    archives = [name for name in os.listdir(os.path.join(build, "dist")) if name.endswith(".zip")]
    if not archives:
        failures.append("make dist left no zip")
        return
    with zipfile.ZipFile(os.path.join(build, "dist", archives[0])) as archive:
        names = {name.split("/", 1)[1]: name for name in archive.namelist()}
        readme = archive.read(names["README.md"]).decode() if "README.md" in names else ""
        shipped_pages = {name: archive.read(path).decode() for name, path in names.items() if name.endswith(".md")}
    # The zip holds no make target, nor the tree's folders: a page in it that
    # speaks of them says they are the source tree's.
    of_the_tree = re.compile(r"`make\b|\btests/|`src/|\bscripts/|`build/")
    for name, text in shipped_pages.items():
        for paragraph in re.split(r"\n\s*\n", re.sub(r"```.*?```", "", text, flags=re.S)):
            if of_the_tree.search(paragraph) and "source tree" not in " ".join(paragraph.split()):
                failures.append(f"the release's {name} speaks of the source tree's {of_the_tree.search(paragraph)[0]} "
                                f"without saying so: {' '.join(paragraph.split())[:80]}...")
    for wanted in TREE_FILES + ("README.md", "LICENSE", "examples/nsis/pelwick-example.nsi",
                                "examples/innosetup/pelwick-example.iss", "SHA256SUMS") + tuple(
                                    linked_files(shipped_pages)):
        if wanted not in names:
            failures.append(f"the release lacks {wanted}")
    # Its README is the release's own, which names no make target: the zip
    # holds no Makefile.
    if readme != pages[RELEASE_README]:
        failures.append(f"the release's README.md is not {RELEASE_README}")
    if re.search(r"\bmake\b", readme):
        failures.append("the release's README names make, which the release does not hold")


def check_install():
    tree = os.path.join(build, "install")
    for wanted in TREE_FILES:
        if not os.path.exists(os.path.join(tree, wanted)):
            failures.append(f"make install left no {wanted} in {tree}")


def release_command(command):
    """One of the examples' build commands, run as the page gives it in the
    unpacked release; each must leave its installer.  Inno Setup's compiler
    runs under Wine, through the suite's fetch of it."""
    _, folder = release_folder()
    before = files_under(folder)
    words = shlex.split(command)
    environment = None
    if words[0] == "wine":
        # Wine as this machine runs it, in a slot of the suite's pool, and
        # Inno Setup's compiler where the suite fetched it.
        iscc = subprocess.run(["bash", os.path.join(source, "scripts", "iscc.sh"), build, "--path"],
                              capture_output=True, text=True).stdout.strip()
        environment = dict(os.environ, ISCC=iscc)
        words = ["bash", "-c", f'wine() {{ {shlex.quote(wine_run[0])} --pool {shlex.quote(wine_run[2])} "$@"; }}; '
                 + command]
    if not run(words, cwd=folder, env=environment):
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
            # Each point is a new percentage, which a reader hears, and so
            # is the start's: the points counted are the bar's own.
            points = re.search(r"^" + width + r"\s+creep, a reader listening .* over (\d+) points", output, re.M)
            heard = re.search(r"^" + width + r"\s+(\d+) value-change events heard", output, re.M)
            if not points or not heard or int(heard.group(1)) != int(points.group(1)) + 1:
                failures.append(f"make bench's {width} creep did not count the points a reader heard")
            for label, unit in (("billboard repaint, 800x600 PNG", "us"), ("bar pass, PNG tiles", "us"),
                                ("bar pass, error state", "us"), ("bar pass, paused state", "us"),
                                ("bar pass, marquee", "us"), ("host message, elements up", "ns"),
                                ("host message, bare window", "ns"), ("a bare subclass instead", "ns"),
                                ("wizard moved, two following", "us"),
                                ("billboard repaint, 144 DPI", "us"),
                                ("status text change, live", "us")):
                figure = re.search("^" + width + r"\s+" + re.escape(label) + r"\s+([\d.]+) " + unit + r" .*?([\d.]+) "
                                   + unit + r"\s+ratio\s+([\d.]+)", output, re.M)
                if not figure or not agrees(float(figure.group(3)), float(figure.group(1)), float(figure.group(2))):
                    failures.append(f"make bench printed no {width} {label} figure with the ratio of its figures")
            median = re.search(r"^" + width + r"\s+a live change, the median of (\d+): ([\d.]+) us", output, re.M)
            if not median or int(median.group(1)) < 100 or float(median.group(2)) <= 0:
                failures.append(f"make bench printed no {width} median of live changes")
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


def shell_parts(name, code, page):
    """The parts of a shell block: (name, what runs it).  A block of this
    tree's make targets and ctest lines, or of the examples' build
    commands, is a part a line; any other is one part, run as a script."""
    lines = [(number, line.split("#")[0].strip()) for number, line in enumerate(code.splitlines())]
    lines = [(number, command) for number, command in lines if command]
    tree_lines = [command for _, command in lines if re.match(r"(make\b|cd build && ctest )", command)]
    example_lines = [command for _, command in lines if command.split()[0] in ("makensis", "wine")]
    if not tree_lines and not example_lines:
        return [(f"{name}_commands", lambda: shell_block(name, code, page))]
    if len(tree_lines) + len(example_lines) != len(lines):
        return [(f"{name}_mixed", lambda: failures.append(f"shell block {name} mixes this tree's commands and "
                                                          "others"))]
    parts = []
    for number, command in lines:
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
        else:
            parts.append((f"{name}_{command.split()[0]}_line_{number}", lambda c=command: release_command(c)))
    return parts


def ctest_line(command, ctest):
    # Listed, not run: the suite runs them already.
    output = output_of(ctest + " -N", shell=True, cwd=build)
    if not re.search(r"Total Tests: [1-9]", output):
        failures.append(f"{command} selects no test")


def parts():
    found = []
    for page in PAGES:
        prefix = {"README.md": "snippet", RELEASE_README: "release"}.get(
            page, "docs_" + os.path.basename(page)[:-3].replace("-", "_"))
        page_blocks = blocks(page)
        for index, (language, code) in enumerate(page_blocks):
            name = f"{prefix}_{language}_{index}"
            if language in ("c", "cpp"):
                found.append((name, lambda n=name, c=code, w=language == "cpp": compiled_snippet(n, c, w)))
            elif language == "cmake":
                # A project, which the page's shell block builds.
                if not any(kind == "sh" and "cmake " in text for kind, text in page_blocks):
                    found.append((name, lambda n=name: failures.append(f"{n}: no command on its page builds it")))
            elif language == "nsis":
                found.append((name, lambda c=code: nsis_snippet(c)))
            elif language == "pascal":
                found.append((name, lambda c=code: inno_snippet(c)))
            elif language == "sh":
                found += shell_parts(f"{prefix}_{index}", code, page)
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
