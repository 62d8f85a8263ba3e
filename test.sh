#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests, and runs every test through CTest.
# The tests are built whatever the build folder was configured with before (./run.sh configures
# it without them); a run that finds no test fails, and so does a test that needs a tool which
# is missing (QUARNEL_REQUIRE_TOOLS: scripts/install-deps installs every tool the tests use).
# Arguments are further CMake options of the build (./test.sh -DQUARNEL_WERROR=ON); the tests are
# built whatever they say, so that no test list of an earlier configuration is run.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/install-deps"
"$root/scripts/build" "$root/build" "$@" -DQUARNEL_TESTS=ON
cd "$root/build" && QT_QPA_PLATFORM=offscreen QUARNEL_REQUIRE_TOOLS=1 \
  ctest --output-on-failure --no-tests=error -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
