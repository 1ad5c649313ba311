#!/usr/bin/env bash
# Installs what is missing, builds the game, its tests and benchmarks, runs
# every test, then builds and runs the whole suite once more with
# AddressSanitizer and UndefinedBehaviorSanitizer, assertions on, and last
# builds the browser version and plays it in headless Chromium. Warnings are
# errors in the desktop builds, and every C++ file must follow .clang-format.
# Any failure fails the script.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

echo "== Code layout"
bash scripts/check-format.sh

echo "== Release build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DRIDGELINE_TESTS=ON -DRIDGELINE_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== Sanitizer build and tests"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIDGELINE_SANITIZE=ON -DRIDGELINE_TESTS=ON \
  -DRIDGELINE_WERROR=ON >/dev/null
cmake --build build-asan -j"$jobs" --target ridgeline ridgeline-tests
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== Browser build and play test"
bash scripts/web/browser-test.sh
