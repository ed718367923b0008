# Shared by the Leaflet scripts (sourced, from the repository's root): the pinned version, the files of
# the published package the map page uses, unpacking the package and the subresource-integrity digests.

# LEAFLET_VERSION chooses the version: 1.3.4 (the map overlay's, by default) or 1.5.1 (the car parks
# map's); each has its header of digests and its constants' prefix.
leaflet_version=${LEAFLET_VERSION:-1.3.4}
case "$leaflet_version" in
  1.3.4) leaflet_header=shell/LeafletIntegrity.h leaflet_symbol=kLeaflet ;;
  1.5.1) leaflet_header=shell/LeafletIntegrity151.h leaflet_symbol=kLeaflet151 ;;
  *) echo "leaflet: no digests are kept for version $leaflet_version" >&2; return 1 ;;
esac
# The style sheet, the script and the pictures the style sheet names, under the package's dist/.
leaflet_files=(leaflet.css leaflet.js images/layers.png images/layers-2x.png images/marker-icon.png
               images/marker-icon-2x.png images/marker-shadow.png)

# leaflet_unpack TGZ DIR: the package's files into DIR (DIR/leaflet.css ...), after checking that the
# package is the pinned version.
leaflet_unpack() {
  local tgz=$1 dir=$2 work
  work=$(mktemp -d)
  local members=(package/package.json)
  for f in "${leaflet_files[@]}"; do members+=("package/dist/$f"); done
  if ! tar -xzf "$tgz" -C "$work" "${members[@]}"; then
    rm -rf "$work"
    echo "leaflet: $tgz is not the leaflet package" >&2
    return 1
  fi
  local got
  got=$(sed -n 's/^[[:space:]]*"version":[[:space:]]*"\([^"]*\)".*/\1/p' "$work/package/package.json" | head -n1)
  if [ "$got" != "$leaflet_version" ]; then
    rm -rf "$work"
    echo "leaflet: the package is leaflet $got, not $leaflet_version" >&2
    return 1
  fi
  mkdir -p "$dir"
  cp -R "$work/package/dist/." "$dir/"
  rm -rf "$work"
}

# leaflet_pack DIR: the published package fetched with npm into DIR; prints the archive's path.
leaflet_pack() {
  local dir=$1
  (cd "$dir" && npm pack "leaflet@$leaflet_version" --silent >/dev/null) || return 1
  echo "$dir/leaflet-$leaflet_version.tgz"
}

# leaflet_sri FILE: "sha512-" and the Base64 of the file's SHA-512, as a browser checks it.
leaflet_sri() {
  printf 'sha512-%s' "$(openssl dgst -sha512 -binary "$1" | openssl base64 -A)"
}

# leaflet_pinned NAME: the digest the header pins for "Css" or "Js".
leaflet_pinned() {
  sed -n "/$leaflet_symbol$1Integrity/{n;s/^[[:space:]]*\"\\([^\"]*\\)\".*/\\1/p}" "$leaflet_header"
}
