#!/usr/bin/env bash
# Fuzzes every data-store reader for a bounded time with parallel workers.
#   tests/fuzz/run-fuzz.sh [seconds] [workers]     (60 seconds, 4 workers)
# The corpus in build-fuzz/corpus starts from the sample data folder's files
# and the kept corpus in tests/fuzz/corpus; crashes land in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
workers=${2:-4}
for p in clang libclang-rt-14-dev; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    sudo_cmd=(); [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev >/dev/null
    break
  fi
done
# Optimised with the checks kept (assertions on, -O1 as the sanitizer
# advises): unoptimised, an input took several times as long.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSENDERA_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address" -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" >/dev/null
cmake --build build-fuzz --target fuzz_readers fuzz_replay datafolder -j "$(nproc)"
mkdir -p build-fuzz/corpus
# Seeds: one input per data file reader, from the sample folder.
ASAN_OPTIONS=detect_leaks=0 build-fuzz/tests/fuzz/fuzz_replay --seeds build-fuzz/sendera15_16 build-fuzz/corpus >/dev/null
# The target works in a folder of its own, so every path it is given is absolute.
root=$PWD
cd build-fuzz
rm -f fuzz-*.log # the workers' logs of an earlier run
status=0
# No allocation stacks are recorded: storing them took a fifth of every
# input, and a crash's input is kept (crash-*), so its replay gives the
# report with them. Workers look for each other's finds every 10 seconds
# rather than every second.
ASAN_OPTIONS=detect_leaks=0:malloc_context_size=0 "$root/build-fuzz/tests/fuzz/fuzz_readers" -jobs="$workers" -workers="$workers" \
  -max_total_time="$seconds" -reload=10 -rss_limit_mb=2048 -max_len=800000 -print_final_stats=1 \
  -artifact_prefix="$root/build-fuzz/" "$root/build-fuzz/corpus" "$root/tests/fuzz/corpus" || status=$?
# Each worker's log is fuzz-N.log; the executions it made are in its last lines.
grep -h "stat::number_of_executed_units" fuzz-*.log | awk '{n += $2} END {print "executions:", n}'
grep -h "stat::average_exec_per_sec" fuzz-*.log | awk '{n += $2; w++} END {print "workers:", w, "executions per second:", n}'
ls "$root"/build-fuzz/crash-* 2>/dev/null || echo "no crashes"
exit "$status"
