#!/usr/bin/env bash
# Pelwick as a C or C++ host outside its tree takes it, in one of its parts,
# which run side by side once the trees stand:
#   trees: the installed tree (cmake --install) and the release zip, built
#       as make dist builds it and unpacked; the same bytes in bin/,
#       include/ and lib/;
#   installed_x86, installed_x64, zip_x86, zip_x64: the host project in
#       host/ found Pelwick in that tree (by CMAKE_PREFIX_PATH, or by
#       Pelwick_DIR for the zip), for that width, built, installed with its
#       DLL, and its program ran under Wine: every element made and removed
#       by scope;
#   pkgconfig: the C host built with pkg-config --cflags --libs pelwick,
#       through each width's own pelwick.pc (PKG_CONFIG_LIBDIR), from the
#       unpacked zip, and run under Wine;
#   wrong_use: each wrong use fails at configure time with a message that
#       names what is wrong: a tree without the width asked for, another
#       major version or a later one of the same, a missing DLL.
#
#   package_test.sh SOURCE_DIR BUILD_DIR VERSION PART
#
# VERSION is the project's, as the build has it.
set -euo pipefail
source_dir=$1
build_dir=$2
version=$3
part=$4
work=$build_dir/package
trees=$work/trees
run=("$source_dir/scripts/wine-run.sh" --pool "$build_dir/wine")

toolchain() { # i686 | x86_64
    echo "$source_dir/cmake/mingw-$1.cmake"
}
# host WIDTH FOLDER [cmake options...]: configures, builds and installs the
# host project, which the options tell where Pelwick is; the program lands
# in FOLDER/installed.
host() {
    local width=$1 folder=$2
    shift 2
    rm -rf "$folder"
    cmake -S "$source_dir/tests/package/host" -B "$folder" -DCMAKE_TOOLCHAIN_FILE="$(toolchain "$width")" \
        -DCMAKE_BUILD_TYPE=Release "$@" >"$folder.configure.txt" 2>&1 || { cat "$folder.configure.txt"; return 1; }
    cmake --build "$folder" -j 2
    cmake --install "$folder" --prefix "$folder/installed" >/dev/null
}
run_host() { # FOLDER
    ls "$1/installed/Pelwick.dll" >/dev/null
    (cd "$1/installed" && "${run[@]}" host.exe)
}

case $part in
trees)
    rm -rf "$trees"
    mkdir -p "$trees"
    cmake --install "$build_dir" --prefix "$trees/installed" >/dev/null
    zip=$(python3 "$source_dir/scripts/make-dist.py" "$source_dir" "$trees/installed" "$trees")
    [ "$zip" = "$trees/pelwick-$version.zip" ] || { echo "package_test: the release is $zip" >&2; exit 1; }
    (cd "$trees" && python3 -m zipfile -e "$zip" unpacked)
    for folder in bin include lib; do
        diff -r "$trees/installed/$folder" "$trees/unpacked/pelwick-$version/$folder"
    done
    echo "the zip holds the installed tree's bin/, include/ and lib/ as they are"
    ;;
installed_x86 | installed_x64 | zip_x86 | zip_x64)
    kind=${part%_*}
    bits=${part#*_}
    width=$([ "$bits" = x64 ] && echo x86_64 || echo i686)
    folder=$work/$part
    if [ "$kind" = installed ]; then
        host $width "$folder" -DCMAKE_PREFIX_PATH="$trees/installed"
    else
        host $width "$folder" -DPelwick_DIR="$trees/unpacked/pelwick-$version/lib/cmake/Pelwick"
    fi
    # The package says the project's version, and the DLL the host got is
    # the one of its width.
    grep -qF "Pelwick $version: " "$folder.configure.txt" ||
        { echo "package_test: the package's version is not $version:" >&2; cat "$folder.configure.txt" >&2; exit 1; }
    machine=$(/usr/bin/python3 "$source_dir/scripts/pe-machine.py" "$folder/installed/Pelwick.dll")
    [ "$machine" = "$([ "$bits" = x64 ] && echo x64 || echo i386)" ] ||
        { echo "package_test: the host's DLL is $machine" >&2; exit 1; }
    run_host "$folder"
    ;;
pkgconfig)
    tree=$trees/unpacked/pelwick-$version
    for width in i686 x86_64; do
        folder=$work/pkgconfig-$width
        rm -rf "$folder"
        mkdir -p "$folder/installed"
        libdir=$tree/lib$([ $width = x86_64 ] && echo /x64 || true)/pkgconfig
        said=$(PKG_CONFIG_LIBDIR=$libdir pkg-config --modversion pelwick)
        [ "$said" = "$version" ] || { echo "package_test: pelwick.pc says version $said" >&2; exit 1; }
        # shellcheck disable=SC2046 # the flags, as pkg-config gives them
        $width-w64-mingw32-gcc -std=c99 -Wall -Wextra -Werror "$source_dir/tests/package/host/host.c" \
            -o "$folder/installed/host.exe" $(PKG_CONFIG_LIBDIR=$libdir pkg-config --cflags --libs pelwick) -static-libgcc
        cp "$(PKG_CONFIG_LIBDIR=$libdir pkg-config --variable=bindir pelwick)/Pelwick.dll" "$folder/installed/"
        run_host "$folder"
    done
    ;;
wrong_use)
    failures=0
    # expect_refusal NAME PATTERN TREE WIDTH [cmake options...]
    expect_refusal() {
        local name=$1 pattern=$2 tree=$3 width=$4
        shift 4
        local folder=$work/wrong-$name
        if host "$width" "$folder" -DCMAKE_PREFIX_PATH="$tree" "$@" >/dev/null 2>&1; then
            echo "FAILED: $name: the host was configured"
            failures=$((failures + 1))
        elif ! tr -s ' \n' ' ' <"$folder.configure.txt" | grep -qF "$pattern"; then
            echo "FAILED: $name: the message does not say \"$pattern\":"
            cat "$folder.configure.txt"
            failures=$((failures + 1))
        else
            echo "$name: refused, saying: $(tr -s ' \n' ' ' <"$folder.configure.txt" | grep -oF "$pattern")"
        fi
    }
    only32=$work/tree-32-bit-only
    nodll=$work/tree-without-dll
    rm -rf "$only32" "$nodll"
    cp -r "$trees/installed" "$only32"
    rm -rf "$only32/bin/x64" "$only32/lib/x64"
    cp -r "$trees/installed" "$nodll"
    rm "$nodll/bin/Pelwick.dll"
    expect_refusal no-64-bit "holds no 64-bit (x64) DLL" "$only32" x86_64
    next_major=$((${version%%.*} + 1)).0
    expect_refusal major-version "compatible with requested version \"$next_major\"" "$trees/installed" i686 \
        -DPELWICK_WANTED=$next_major
    # Within the major version, a request above this version is refused
    # too: a host that needs 1.1 cannot take 1.0.
    IFS=. read -r major minor _ <<<"$version"
    later_minor=$major.$((minor + 1))
    expect_refusal later-minor-version "compatible with requested version \"$later_minor\"" "$trees/installed" \
        i686 -DPELWICK_WANTED=$later_minor
    expect_refusal missing-dll "bin/Pelwick.dll is missing" "$nodll" i686
    [ $failures -eq 0 ]
    ;;
*)
    echo "package_test: trees, installed_x86, installed_x64, zip_x86, zip_x64, pkgconfig or wrong_use" >&2
    exit 2
    ;;
esac
