#!/bin/sh
# Fails when a C++ source of the project is not formatted as .clang-format says.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "formatting: every C++ file as .clang-format says"
