#!/usr/bin/env bash
# Puts the files of the published leaflet@1.3.4 package into a folder (the demo server serves them
# to the map page there), checked against the digests of shell/LeafletIntegrity.h (or those of
# another version, see Usage). Quick and
# silent when the folder already holds them; otherwise fetched with `npm pack` (npm keeps its own
# cache) and written into place only when they match.
#
# Usage: [LEAFLET_VERSION=1.5.1] tools/leaflet/fetch.sh DIR   (1.5.1: the car parks map's Leaflet,
#        checked against shell/LeafletIntegrity151.h)
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 DIR" >&2; exit 2; }
dest=$(realpath -m "$1")
cd "$(dirname "$0")/../.."
. tools/leaflet/common.sh

pinnedCss=$(leaflet_pinned Css)
pinnedJs=$(leaflet_pinned Js)
[ -n "$pinnedCss" ] && [ -n "$pinnedJs" ] || { echo "fetch.sh: no digests in $leaflet_header" >&2; exit 1; }

# Whether a folder holds every file, the style sheet and the script under the pinned digests.
matches() {
  local dir=$1
  for f in "${leaflet_files[@]}"; do [ -f "$dir/$f" ] || return 1; done
  [ "$(leaflet_sri "$dir/leaflet.css")" = "$pinnedCss" ] && [ "$(leaflet_sri "$dir/leaflet.js")" = "$pinnedJs" ]
}

matches "$dest" && exit 0

command -v npm >/dev/null || { echo "fetch.sh: npm is needed to fetch leaflet@$leaflet_version" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
tgz=$(leaflet_pack "$tmp") || { echo "fetch.sh: npm could not fetch leaflet@$leaflet_version" >&2; exit 1; }
leaflet_unpack "$tgz" "$tmp/dist"
if ! matches "$tmp/dist"; then
  echo "fetch.sh: the fetched leaflet@$leaflet_version differs from the digests of $leaflet_header" >&2
  exit 1
fi
mkdir -p "$(dirname "$dest")"
rm -rf "$dest.new"
mv "$tmp/dist" "$dest.new"
rm -rf "$dest"
mv "$dest.new" "$dest"
echo "Leaflet $leaflet_version is in $dest"
