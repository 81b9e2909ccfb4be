#!/usr/bin/env bash
# Installs the cross toolchains (32-bit and 64-bit), Wine (both widths),
# Xvfb, xrandr and a compositing manager, NSIS, npm,
# ImageMagick, clang for fuzzing, clang-format and the test tools on a
# Debian machine.
# Does nothing when everything is already there.
set -euo pipefail

need=()
command -v i686-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-i686 binutils-mingw-w64-i686)
command -v x86_64-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64)
# 64-bit prefixes: 64-bit programs run there, 32-bit ones under WoW64.
command -v wine >/dev/null || need+=(wine)
[ -x /usr/lib/wine/wine ] || need+=(wine32:i386)
[ -x /usr/lib/wine/wine64 ] || need+=(wine64)
# Two monitors under Xvfb: xrandr splits the screen, and Wine reads the
# layout through the Xinerama library of each width.
command -v xrandr >/dev/null || need+=(x11-xserver-utils)
[ -e /usr/lib/i386-linux-gnu/libXinerama.so.1 ] || need+=(libxinerama1:i386)
[ -e /usr/lib/x86_64-linux-gnu/libXinerama.so.1 ] || need+=(libxinerama1)
command -v Xvfb >/dev/null || need+=(xvfb)
# A compositing manager, for the runs that judge a partly transparent pixel
# as a person sees it.
command -v xcompmgr >/dev/null || need+=(xcompmgr)
command -v cmake >/dev/null || need+=(cmake)
# pkg-config, for the tests of the package's pkg-config files.
command -v pkg-config >/dev/null || need+=(pkgconf)
# The picture checks' fuzz target: clang with libFuzzer and the sanitizers,
# and llvm-cov for make fuzz's coverage.
command -v clang++ >/dev/null || need+=(clang)
ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || need+=(libclang-rt-dev)
command -v llvm-dlltool >/dev/null || ls /usr/bin/llvm-dlltool-* >/dev/null 2>&1 || need+=(llvm)
# The suite checks the sources' formatting against .clang-format.
command -v clang-format >/dev/null || need+=(clang-format)
command -v makensis >/dev/null || need+=(nsis)
/usr/bin/python3 -c 'import pefile' 2>/dev/null || need+=(python3-pefile)
[ -d /usr/src/googletest ] || need+=(googletest)
# Inno Setup's compiler comes from the npm registry (scripts/iscc.sh), checked
# with openssl; the demo's contact sheet and gallery are made with ImageMagick.
command -v npm >/dev/null || need+=(npm)
command -v openssl >/dev/null || need+=(openssl)
[ -x /usr/bin/montage ] || need+=(imagemagick)
# A font Wine finds for Cyrillic, Greek and Hebrew text (through fontconfig).
[ -e /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ] || need+=(fonts-dejavu-core)
[ ${#need[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages: ${need[*]} (run as root to install them)" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
