#!/usr/bin/env bash
# cmake --install into a fresh prefix, then the installed binary, started from another folder,
# finds its asset tree: its menu is the very picture the build's own binary draws.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" > /dev/null
for f in bin/plenwick share/applications/plenwick.desktop share/icons/hicolor/64x64/apps/plenwick.png \
  share/icons/hicolor/256x256/apps/plenwick.png share/plenwick/assets/icons/plenwick-64.png; do
  [ -e "$work/prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
grep -qx 'Icon=plenwick' "$work/prefix/share/applications/plenwick.desktop"

printf 'wait 8000\nscreenshot %s\n' "$work/shot.png" > "$work/script"
menu() {  # BINARY SHOT: the menu after the intro, in a fresh documents folder
  rm -rf "$work/run" && mkdir -p "$work/run" "$work/elsewhere"
  sed -i "s|^screenshot .*|screenshot $2|" "$work/script"
  (cd "$work/elsewhere" && "$1" --headless --script "$work/script" --documents "$work/run/docs" \
    --caches "$work/run/caches" --temp "$work/run/tmp" --size 768x1024 --now 1766491200 > /dev/null)
}
menu "$work/prefix/bin/plenwick" "$work/installed.png"
menu "$build/app/plenwick" "$work/built.png"
cmp "$work/installed.png" "$work/built.png"
echo "installed binary draws its menu from share/plenwick/assets"
