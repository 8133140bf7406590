#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in a plain build,
# once with AddressSanitizer and UndefinedBehaviorSanitizer, the worker-thread
# tests once more with ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DWERROR=ON -DSANITIZE=ON -DBUILD_BENCH=OFF
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"

# The tests of worker threads (label "threads") once more under ThreadSanitizer;
# only their targets are built.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWERROR=ON -DSANITIZE_THREAD=ON -DBUILD_BENCH=OFF
cmake --build build-tsan -j"$jobs" --target thread_tests
ctest --test-dir build-tsan --output-on-failure -j"$jobs" -L threads --no-tests=error

# The readers' libFuzzer programs, where clang is present: built, and their
# seed corpus replayed once.
if command -v clang++ >/dev/null 2>&1; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_FUZZERS=ON -DBUILD_BENCH=OFF
  cmake --build build-fuzz -j"$jobs" --target richtext_fuzz_rtf_reader richtext_fuzz_native_reader richtext_fuzz_seeds
  fz=build-fuzz/tests/platform/richtext_model
  "$fz/richtext_fuzz_rtf_reader" -runs=0 tests/platform/richtext_model/rtf
  "$fz/richtext_fuzz_native_reader" -runs=0 "$fz/native_seeds"
fi
