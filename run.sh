#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/install-deps"
"$root/scripts/build" "$root/build" -DQUARNEL_TESTS=OFF
exec "$root/build/bin/quarnel" "$@"
