#!/usr/bin/env bash
# Checks that no code of a vector routine set can stand in for code of
# another set: the objects of the SSE2, AVX2 and AVX-512 sets must define
# no weak (mergeable) function outside their own private namespace, or the
# linker could pick a copy built for a wider set than the processor runs.
# Usage: check-isa-objects.sh BUILD_DIR
set -euo pipefail
dir=$1
nm=${NM:-nm}
status=0
for set in sse2 avx2 avx512; do
  objs=$(find "$dir" -path '*routine_parts/*' \( -name "${set}_*.cpp.o" -o -name "${set}_*.cpp.obj" \) | sort)
  if [ -z "$objs" ]; then
    echo "check-isa-objects: no object of the $set set under $dir"
    exit 1
  fi
  for obj in $objs; do
    shared=$("$nm" -C "$obj" | awk '$2 == "W" || $2 == "i"' | grep -v '(anonymous namespace)' || true)
    if [ -n "$shared" ]; then
      echo "check-isa-objects: $(basename "$obj") of the $set set defines shared code:"
      echo "$shared" | head -n 20
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "isa objects: every vector set keeps its code to itself"
exit $status
