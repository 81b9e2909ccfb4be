#!/usr/bin/env bash
# Runs Inno Setup 6's compiler under Wine.  It comes from the npm registry's
# package innosetup, pinned to one version and checked against its
# published SHA-512, unpacked into the build tree on first use (no install
# script of the package's runs).
#
#   iscc.sh BUILD_DIR [ISCC arguments...]     (paths as Windows paths: Z:\...)
#   iscc.sh BUILD_DIR --path                   fetches it and prints where ISCC.exe stands
set -euo pipefail
version=6.4.1
integrity=sha512-Bh/dNlyyFsFKBGoTf19n1msPnm4Njfb0CWVirw2CV1MSJXYy0ajRI+xjo/Yr9DtZFLLafhnwm1ZsxTu309F8lQ==
scripts=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
shift
tools=$build/tools/innosetup-$version
# Runs side by side fetch it once: the first under the lock, the others after.
mkdir -p "$build/tools"
exec 7>"$build/tools/innosetup.lock"
flock -w 300 7 || { echo "iscc: the fetch of innosetup-$version is locked" >&2; exit 1; }
if [ ! -f "$tools/bin/ISCC.exe" ]; then
    rm -rf "$tools" "$tools.download"
    mkdir -p "$tools.download"
    (cd "$tools.download" && npm pack --silent "innosetup@$version" >/dev/null)
    tarball=$tools.download/innosetup-$version.tgz
    actual="sha512-$(openssl dgst -sha512 -binary "$tarball" | base64 -w0)"
    if [ "$actual" != "$integrity" ]; then
        echo "iscc: innosetup-$version.tgz does not match its pinned SHA-512" >&2
        exit 1
    fi
    tar -xzf "$tarball" -C "$tools.download"
    mv "$tools.download/package" "$tools"
    rm -rf "$tools.download"
fi
exec 7>&-
if [ "${1:-}" = --path ]; then
    echo "$tools/bin/ISCC.exe"
    exit 0
fi
cd "$tools/bin"
exec "$scripts/wine-run.sh" --pool "$build/wine" ISCC.exe "$@"
