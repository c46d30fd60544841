#!/usr/bin/env bash
# Sets up (when needed) and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
exec build/tessarune "$@"
