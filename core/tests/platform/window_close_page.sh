#!/usr/bin/env bash
# Usage: window_close_page.sh WINDOW_CLOSE_PAGE [CASE]
# Runs the program of window_close_page.cpp on CASE under Xvfb in a home folder of its own.
set -u
program=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
bash "$(dirname "$0")/with_xvfb.sh" 1600x1000x24 "$program" "${@:2}"
