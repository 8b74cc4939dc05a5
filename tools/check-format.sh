#!/bin/sh
# Fails when a C++ file of the project differs from what clang-format makes of it.
# Usage: tools/check-format.sh [clang-format binary]
CLANG_FORMAT=${1:-clang-format}
cd "$(dirname "$0")/.." || exit 1
if git rev-parse --git-dir >/dev/null 2>&1; then
    list() { git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.c'; }
else
    list() { find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print; }
fi
status=0
for f in $(list); do
    [ -f "$f" ] || continue
    "$CLANG_FORMAT" --dry-run --Werror "$f" || status=1
done
exit $status
