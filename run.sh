#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
#   ./run.sh          the program, in the build's program folder
#   ./run.sh --demo   the program in a scratch folder with an emulated analyzer on COM2
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/install-deps"
if [ "${1:-}" = "--demo" ]; then
  "$root/scripts/build" "$root/build" -DQUARNEL_TESTS=OFF
  exec "$root/scripts/demo" "$root/build"
fi
"$root/scripts/build" "$root/build" -DQUARNEL_TESTS=OFF
exec "$root/build/bin/quarnel" "$@"
