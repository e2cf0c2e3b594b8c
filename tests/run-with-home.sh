#!/usr/bin/env bash
# Runs one test with a fresh, private HOME so that nothing touches the user's data.
set -u
home=$(mktemp -d "${TMPDIR:-/tmp}/vordanthis-test.XXXXXX")
trap 'rm -rf "$home"' EXIT
export HOME="$home"
export XDG_CONFIG_HOME="$home/.config"
export XDG_DATA_HOME="$home/.local/share"
export XDG_CACHE_HOME="$home/.cache"
export XDG_RUNTIME_DIR="$home/.runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export TZ=UTC
export LC_ALL=C.UTF-8
"$@"
