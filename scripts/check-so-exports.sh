#!/usr/bin/env bash
# Checks that a Linux build of the library exports the names of the
# module-definition file and nothing else (every other symbol is hidden).
# Usage: check-so-exports.sh [--complete] LIBRARY DEF
set -euo pipefail

complete=0
if [ "${1:-}" = "--complete" ]; then complete=1; shift; fi
library=$1 def=$2

expected=$(awk '/^EXPORTS/ {on = 1; next} on && $2 ~ /^@[0-9]+$/ {print $1}' "$def" | sort)
exported=$(nm -D --defined-only "$library" | awk '{print $NF}' | sort)

status=0
extra=$(comm -13 <(echo "$expected") <(echo "$exported"))
if [ -n "$extra" ]; then
  echo "$library: exports more than the interface: $(echo $extra)"
  status=1
fi
missing=$(comm -23 <(echo "$expected") <(echo "$exported"))
if [ -n "$missing" ] && [ $complete -eq 1 ]; then
  echo "$library: $(wc -w <<<"$missing") of 25 exports missing: $(echo $missing)"
  status=1
fi
[ $status -ne 0 ] || echo "$library: $(wc -w <<<"$exported") exports, none outside the interface"
exit $status
