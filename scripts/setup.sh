#!/usr/bin/env bash
# Installs what Playdex needs to build, run and test on Debian 12. Safe to run again: it installs
# only what is missing, and refreshes the package lists once, before the first install.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    build-essential cmake pkg-config git ca-certificates
    libcpp-httplib-dev nlohmann-json3-dev libcurl4-openssl-dev libssl-dev libsqlite3-dev
    libturbojpeg0-dev libcairo2-dev libexif-dev libzip-dev
    librsvg2-bin sqlite3
    libgtest-dev libgmock-dev
)
with_tests=0
[ "${1:-}" = "--tests" ] && with_tests=1
if [ "$with_tests" = 1 ]; then
    # poppler-utils reads the printed pages back (pdftotext).
    packages+=(chromium poppler-utils)
    command -v node >/dev/null 2>&1 || packages+=(nodejs npm)
fi

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [ "$with_tests" = 1 ] && [ ! -d tests/browser/node_modules/playwright-core ]; then
    (cd tests/browser && npm install --no-audit --no-fund)
fi
