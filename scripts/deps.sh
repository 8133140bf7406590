#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need,
# only those that are missing.
set -euo pipefail
pkgs=(
  build-essential cmake pkg-config git
  qt6-base-dev qt6-translations-l10n libsqlcipher-dev libssl-dev libjpeg62-turbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core xdg-utils
  xvfb xauth
  clang python3-pil libjpeg-turbo-progs sqlcipher
  ripgrep poppler-utils
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
