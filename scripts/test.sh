#!/usr/bin/env bash
# Sets up, builds and runs every test: units, flows and browser tests, then the unit tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
scripts/build.sh build
(cd build && ctest --output-on-failure -j 2)
scripts/build.sh build-sanitize -DPLAYDEX_SANITIZE=ON -DPLAYDEX_UNIT_TESTS_ONLY=ON -DCMAKE_BUILD_TYPE=Debug
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/../scripts/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -L unit -j 2)
echo "All tests passed."
