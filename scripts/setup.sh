#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# As root it runs apt-get; otherwise it prints the exact command and fails.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    googletest libgtest-dev libbenchmark-dev
    mingw-w64 wine wine64 xvfb xauth xdotool imagemagick openbox x11-utils locales
    libfreetype-dev fonts-ipafont-mincho fonts-ipafont-gothic
    clang libclang-rt-14-dev clang-format
    fairy-stockfish strace
    parallel  # GNU parallel: the README's match spread over machines
    nodejs
)
# Some Node.js builds carry npm in their nodejs package; Debian's has it apart.
if ! command -v npm > /dev/null; then
    packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

cmd="apt-get install -y ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get update && $cmd" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
$cmd
