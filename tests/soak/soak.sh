#!/usr/bin/env bash
# Drives every door of the main menu and the main path of every screen for
# a while in one build, offscreen, and prints memory, the heap in use, open
# files and threads every 10 s.
#   tests/soak/soak.sh [build folder] [seconds]     (build, 300 seconds)
# Under the sanitizer build the allocator's quarantine is off, so memory
# that is freed shows as freed; any sanitizer report ends the run with it.
# What the program asked of the desktop (messages, prints, addresses) is
# logged instead of shown, and summed up at the end.
set -u
cd "$(dirname "$0")/../.."
build=${1:-build}
seconds=${2:-300}
cmake --build "$build" --target soak_driver -j4 >/dev/null || exit 1
log=$(mktemp)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${SOAK_ASAN_OPTIONS:-detect_leaks=0:quarantine_size_mb=0:halt_on_error=1} UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$build/tests/soak/soak_driver" "$seconds" "$build/sendera15_16" "$log" 2> >(grep -v "^QStandardPaths\|does not support" >&2)
code=$?
echo "exit code $code"
if [ -s "$log" ]; then
  echo "asked of the desktop:"
  sed -e 's/^\(url\|document\) .*/\1/' "$log" | sort | uniq -c | sort -rn
fi
rm -f "$log"
exit "$code"
