#!/usr/bin/env bash
# Sets up, builds and starts Playdex on its embedded database. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
exec build/playdex "$@"
