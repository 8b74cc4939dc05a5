#!/bin/sh
# Fails when a tracked C++ file differs from what clang-format makes of it.
# Usage: tools/check-format.sh [clang-format binary]
CLANG_FORMAT=${1:-clang-format}
cd "$(dirname "$0")/.." || exit 1
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null)
[ -z "$files" ] && files=$(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
# shellcheck disable=SC2086
exec "$CLANG_FORMAT" --dry-run --Werror $files
