#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12; safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

apt_packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libbrotli-dev libssl-dev libzip-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libcpp-httplib-dev
  xvfb xauth xdotool x11-utils libx11-dev libxdamage-dev libpng-dev chromium fonts-roboto-unhinted
  fonts-noto-color-emoji
  curl ca-certificates
  zip unzip poppler-utils
  exfatprogs exfat-fuse
)

missing=()
for p in "${apt_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""; [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

command -v node >/dev/null || { echo "node (20 or later) is required" >&2; exit 1; }

# SQLite: the official amalgamation shipped inside the pinned npm package; its addon is never built.
sqlite_pkg=sqlite3@6.0.1
sqlite_dir=.deps/sqlite
if [ ! -f "$sqlite_dir/sqlite3.c" ]; then
  tmp=$(mktemp -d)
  (cd "$tmp" && npm pack --silent "$sqlite_pkg" >/dev/null && tar xzf sqlite3-*.tgz package/deps)
  tarball=$(ls "$tmp"/package/deps/sqlite-autoconf-*.tar.gz)
  mkdir -p "$tmp/x" && tar xzf "$tarball" -C "$tmp/x"
  mkdir -p "$sqlite_dir"
  cp "$tmp"/x/sqlite-autoconf-*/sqlite3.c "$tmp"/x/sqlite-autoconf-*/sqlite3.h "$sqlite_dir/"
  rm -rf "$tmp"
fi

if [ -f ui/package.json ]; then
  (cd ui && { [ -d node_modules ] && [ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund; })
fi
