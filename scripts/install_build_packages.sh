#!/usr/bin/env bash
# Installs the libraries the build needs, when they are missing: the JSON
# library (bakedump and bake read and write JSON) and the hashing library
# (bake's fingerprints), both headers only. Shared by the set-up script and
# the test script, so a fresh machine gets the same packages from either.
set -euo pipefail

missing=()
for package in nlohmann-json3-dev libxxhash-dev; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing ${missing[*]}"
sudo=$([ "$(id -u)" -eq 0 ] || echo sudo)
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q "${missing[@]}"
