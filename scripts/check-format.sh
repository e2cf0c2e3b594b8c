#!/usr/bin/env bash
# Fails when a C++ file of the project does not match .clang-format. Run by ./test.sh;
# "clang-format -i FILE" brings a file into shape. Skipped, with a message, where
# clang-format is missing (scripts/install-deps.sh installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
  echo "check-format: clang-format is not installed; the format check is skipped" >&2
  exit 0
fi
if [ -d .git ] || git rev-parse --git-dir >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build -prune -o -path './build-*' -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -type f -print)
fi
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
report=$(mktemp)
trap 'rm -f "$report"' EXIT
# Batches of 50 files, as many at once as there are processors.
if ! printf '%s\0' "${existing[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format --dry-run --Werror 2>"$report"; then
  grep -E '^[^ ].*: (error|warning):' "$report" | cut -d: -f1 | sort -u |
    sed 's/^/check-format: not formatted: /' >&2
  echo "check-format: run clang-format -i on the files above" >&2
  exit 1
fi
echo "check-format: ${#existing[@]} files match .clang-format"
