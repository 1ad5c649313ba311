#!/usr/bin/env bash
# Fails when a C or C++ file does not follow .clang-format; names each one.
# Mend with: git ls-files '*.cpp' '*.hpp' '*.c' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh clang-format
git ls-files -z '*.cpp' '*.hpp' '*.c' | xargs -0 clang-format --dry-run --Werror
