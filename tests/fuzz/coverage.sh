#!/usr/bin/env bash
# How much of the data store, and of the screens' lookups over the data read,
# the fuzz inputs reach: builds the replay with clang's source-based coverage
# in build-coverage/, replays the seeds of the sample folder, the kept corpus
# and the corpus a fuzz run grew (build-fuzz/corpus, when there is one; not
# while the run goes on, as its workers remove inputs), and prints the line
# and region coverage. A grown corpus holds inputs that name no reader; they
# run nothing and are left out.
#   tests/fuzz/coverage.sh [corpus folder...]     (those three by default)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
version=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1)
tool() { if command -v "$1-$version" >/dev/null; then echo "$1-$version"; else echo "$1"; fi; }
profdata=$(tool llvm-profdata)
cov=$(tool llvm-cov)
build=build-coverage
flags="-fprofile-instr-generate -fcoverage-mapping"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate" >/dev/null
cmake --build "$build" --target fuzz_replay datafolder -j "${COVERAGE_JOBS:-4}" >/dev/null
replay=$root/$build/tests/fuzz/fuzz_replay

corpora=("$@")
if [ "${#corpora[@]}" -eq 0 ]; then
  rm -rf "$build/seeds"
  LLVM_PROFILE_FILE="$root/$build/seeds.profraw" QT_QPA_PLATFORM=offscreen "$replay" --seeds "$build/sendera15_16" "$build/seeds" >/dev/null
  rm -f "$build/seeds.profraw"
  corpora=("$build/seeds" tests/fuzz/corpus)
  [ -d build-fuzz/corpus ] && corpora+=(build-fuzz/corpus)
fi
rm -f "$build"/replay-*.profraw
inputs=0
for c in "${corpora[@]}"; do
  n=$(find "$c" -type f | wc -l)
  inputs=$((inputs + n))
  LLVM_PROFILE_FILE="$root/$build/replay-%p.profraw" QT_QPA_PLATFORM=offscreen "$replay" --skip-unnamed "$c" >/dev/null
done
"$profdata" merge -sparse "$build"/replay-*.profraw -o "$build/replay.profdata"
echo "inputs replayed: $inputs (${corpora[*]})"

report() { "$cov" report "$replay" -instr-profile="$build/replay.profdata" "$@"; }
# The columns kept: file, regions, missed, cover, lines, missed, cover.
columns() {
  awk 'BEGIN { printf "%-44s %8s %8s %8s %8s %8s %8s\n", "File", "Regions", "Missed", "Cover", "Lines", "Missed", "Cover" }
       NF == 13 && $1 != "Filename" { printf "%-44s %8s %8s %8s %8s %8s %8s\n", $1, $2, $3, $4, $8, $9, $10 }'
}

echo
echo "The data store (the datastore library's sources):"
sources=$(sed -n '/^add_library(datastore STATIC/,/)/p' src/datastore/CMakeLists.txt | grep -o '[a-z_]*\.cpp' | sed 's|^|src/datastore/|')
# shellcheck disable=SC2086
report $sources | columns

echo
echo "The screens' load lists:"
report src/catalogue/catload.cpp src/vocational/medioload.cpp src/vocational/certifiload.cpp \
  src/statistics/estadisticaload.cpp src/questionnaires/questionnaireloads.cpp src/degrees/gradosload.cpp \
  | columns

echo
echo "The screens' lookups over the data read, by function:"
lookups='^(sendera::)?(catalogueFamilyName|catalogueRows|catalogueDetail|splitDescription|titlesOfFamily|requirementLines|jobLines|moduleLines|readFamilyGroups|titleProfile|profilePage|alternativeNames|universityWebAddress)\('
report -show-functions -Xdemangler=c++filt src/catalogue/catU.cpp src/vocational/titlespath.cpp src/degrees/titletree.cpp \
  src/degrees/dondeestudiar.cpp \
  | awk -v re="$lookups" '
      /^Name/ { if (!shown) { printf "%-44s %8s %8s %8s %8s %8s %8s\n", "Function", "Regions", "Missed", "Cover", "Lines", "Missed", "Cover"; shown = 1 } next }
      {
        # The name may hold blanks (its parameters); the last nine columns are
        # the regions, lines and branches, each counted, missed and covered.
        n = NF; name = $1; for (i = 2; i <= n - 9; ++i) name = name " " $i
        if (name ~ re) {
          sub(/^sendera::/, "", name); sub(/\(.*/, "", name)
          printf "%-44s %8s %8s %8s %8s %8s %8s\n", name, $(n-8), $(n-7), $(n-6), $(n-5), $(n-4), $(n-3)
          r += $(n-8); rm += $(n-7); l += $(n-5); lm += $(n-4)
        }
      }
      END { if (r > 0) printf "%-44s %8d %8d %7.2f%% %8d %8d %7.2f%%\n", "TOTAL", r, rm, 100 * (r - rm) / r, l, lm, 100 * (l - lm) / l }'
