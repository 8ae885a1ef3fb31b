#!/usr/bin/env bash
# Runs a Windows program of the x86_64 build under a file-size limit of the process
# (in KB): its writes past that size fail as they do on a full disk. The program is
# told the limit through ORBALIN_FILE_SIZE_LIMIT_KB.
# Usage: with_file_size_limit.sh KB PROGRAM [ARGUMENTS...]
set -euo pipefail
limit=$1
shift
source "$(dirname "$0")/../../scripts/wine-env.sh"
wine_prefix_current || wine_prefix_ensure
# The prefix's wineserver writes the registry: it must run without the limit, so it is
# started here first (a running one is kept).
"$wine_server" -p10 2>/dev/null || true
export ORBALIN_FILE_SIZE_LIMIT_KB=$limit
# A write past the limit then fails instead of ending the process.
trap '' XFSZ
ulimit -f "$limit"
exec "$wine_loader" "$@"
