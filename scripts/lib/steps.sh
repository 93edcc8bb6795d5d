# shellcheck shell=bash
# Sourced by every script: the project's folders, and steps that keep their output in a log.

set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
DEPS=$ROOT/.deps
BUILD_DIR=$(realpath -m "${BUILD_DIR:-$ROOT/build}")
LOGS=$BUILD_DIR/logs
export BUILD_DIR

die() {
  echo "error: $*" >&2
  exit 1
}

# step TITLE LOG COMMAND...: runs the command with its output in $LOGS/LOG.log; a failure ends the script.
step() {
  local title=$1 log=$LOGS/$2.log status
  shift 2
  echo "==> $title"
  mkdir -p "$LOGS"
  # Not "command || ...": in a condition the shell would ignore failures inside a function.
  set +e
  (
    set -e
    "$@"
  ) >"$log" 2>&1 </dev/null
  status=$?
  set -e
  if ((status != 0)); then
    tail -n 40 "$log" >&2
    die "step \"$title\" failed; its log is $log"
  fi
}

# For the scripts that sign packages themselves.
build_with_development_key() {
  if grep -qs '^HOTFIX_PUBLIC_KEY:[A-Z]*=.' "$BUILD_DIR/CMakeCache.txt"; then
    die "$BUILD_DIR is built for a producer's key, which nothing here can sign for; choose another BUILD_DIR"
  fi
  "$ROOT/scripts/build"
}
