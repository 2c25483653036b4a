#!/usr/bin/env bash
# Checks the export and import tables of the Windows DLL:
#  - every export has a name, undecorated, at the ordinal the module-definition
#    file gives it, and the DLL exports nothing else;
#  - every name of the module-definition file is exported (with --complete;
#    otherwise the missing ones are listed as not implemented yet);
#  - every imported DLL is a system DLL, none of the compiler's runtime.
# Usage: check-dll-exports.sh [--complete] DLL DEF
set -euo pipefail

complete=0
if [ "${1:-}" = "--complete" ]; then complete=1; shift; fi
dll=$1 def=$2
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}

dump=$(mktemp)
trap 'rm -f "$dump"' EXIT
"$objdump" -p "$dll" >"$dump"

# "ORDINAL NAME" lines, sorted by ordinal.
expected=$(awk '/^EXPORTS/ {on = 1; next}
                on && $2 ~ /^@[0-9]+$/ {print substr($2, 2), $1}' "$def" | sort -n)
exported=$(awk '/^Export Address Table -- Ordinal Base/ {base = $NF}
                /^\[Ordinal\/Name Pointer\] Table/ {names = 1; next}
                names && /^$/ {names = 0}
                names {gsub(/[][]/, " "); print $1 + base, $2}' "$dump" | sort -n)
unnamed=$(awk '/^Export Address Table --/ {eat = 1; next}
               eat && /^$/ {eat = 0}
               eat {sub(/.*\+base\[ */, ""); sub(/\].*/, ""); print}' "$dump" |
          sort -n | comm -23 - <(cut -d' ' -f1 <<<"$exported" | sort -n))

faults=0
fault() { echo "$dll: $*"; faults=$((faults + 1)); }

[ -z "$unnamed" ] || fault "exports without a name at ordinals: $(echo $unnamed)"
wrong=$(comm -13 <(sort <<<"$expected") <(sort <<<"$exported") | sort -n)
[ -z "$wrong" ] || fault "unexpected exports (ordinal name): $(echo $wrong)"
missing=$(comm -23 <(sort <<<"$expected") <(sort <<<"$exported") | sort -n | cut -d' ' -f2)
if [ -n "$missing" ]; then
  if [ $complete -eq 1 ]; then
    fault "$(wc -w <<<"$missing") of 25 exports missing: $(echo $missing)"
  else
    echo "$dll: not implemented yet: $(echo $missing)"
  fi
fi

system_dll='^(kernel32|msvcrt|ntdll|user32|advapi32|ucrtbase|api-ms-win-[a-z0-9-]+)\.dll$'
while read -r imported; do
  lower=$(tr '[:upper:]' '[:lower:]' <<<"$imported")
  [[ $lower =~ $system_dll ]] || fault "imports $imported, which is not a system DLL"
done < <(awk '/DLL Name:/ {print $3}' "$dump")

if [ $faults -ne 0 ]; then exit 1; fi
echo "$dll: $(wc -l <<<"$exported") exports at their ordinals, system imports only"
