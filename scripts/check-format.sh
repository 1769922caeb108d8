#!/bin/sh
# Fails when a C++ source of the project is not formatted as .clang-format
# says, or does not include headers the one way the project does: public
# headers as <lorquin/...>, <fennisk/...>, <quenmoor/...>, a library's own
# headers by their path inside it (never "../"), and #pragma once in every
# header.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "formatting: every C++ file as .clang-format says"

status=0
if git grep -n -E '#include "(\.\./|(lorquin|fennisk|quenmoor|quenmoor_host)/)' -- '*.cpp' '*.h'; then
    echo "includes: a public header in quotes or a path with ../ (see above)" >&2
    status=1
fi
for header in $(git ls-files '*.h'); do
    if ! grep -q '^#pragma once' "$header"; then
        echo "$header: no #pragma once" >&2
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "includes: one style in every C++ file"
exit "$status"
