#!/bin/sh
# Runs one test binary. Deliberately retried, and only in this one case: LeakSanitizer's own thread-stopping
# tracer now and then crashes at exit ("Tracer caught signal 11") on a loaded machine, after the tests passed,
# with only the main thread left. That says nothing about the code under test, so the binary runs again, up to
# three times in all; any other failure, or a crash in every run, stands.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
attempt=1
while :; do
  "$@" >"$out" 2>&1
  status=$?
  if [ "$status" -ne 0 ] && [ "$attempt" -lt 3 ] && grep -q "Tracer caught signal" "$out" &&
     grep -q "LeakSanitizer has encountered a fatal error" "$out"; then
    attempt=$((attempt + 1))
    continue
  fi
  break
done
cat "$out"
exit "$status"
