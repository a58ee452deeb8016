#!/bin/sh
# Installs the build into a fresh prefix and plays it from there as a player would: from
# another folder, with no content variable set, so the game must find share/tumbledown itself.
#   check_install.sh BUILD_DIR WORK_DIR
set -eu
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work/elsewhere"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" --strip >/dev/null

for f in bin/tumbledown share/tumbledown/build.json \
         share/applications/org.tumbledown.Tumbledown.desktop \
         share/metainfo/org.tumbledown.Tumbledown.metainfo.xml \
         share/icons/hicolor/scalable/apps/org.tumbledown.Tumbledown.svg \
         share/icons/hicolor/48x48/apps/org.tumbledown.Tumbledown.png \
         share/icons/hicolor/256x256/apps/org.tumbledown.Tumbledown.png; do
  [ -f "$prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
done

# Only what the game reads, and the binary without its debug sections.
for f in share/tumbledown/solutions share/tumbledown/tumbledown.tiled-project \
         share/tumbledown/tiled/pieces.tsx share/tumbledown/tiled/pictures \
         share/tumbledown/README.md; do
  [ ! -e "$prefix/$f" ] || { echo "a developers' file was installed: $f"; exit 1; }
done
if readelf -S "$prefix/bin/tumbledown" | grep -q '\.debug_info'; then
  echo "the installed binary is not stripped"; exit 1
fi

cd "$work/elsewhere"
unset TD_CONTENT_DIR
out=$("$prefix/bin/tumbledown" --check-content)
echo "$out" | grep -q "content OK ($prefix/share/tumbledown)" ||
  { echo "the installed game read other content:"; echo "$out"; exit 1; }
SDL_AUDIODRIVER=dummy "$prefix/bin/tumbledown" --headless --level 1 --frames 60 \
  --data-dir "$work/data" --screenshot "$work/shot.png"
[ -s "$work/shot.png" ] || { echo "no screenshot from the installed game"; exit 1; }

# The metainfo, the desktop entry and the icons it names, as software centres read them.
appstreamcli validate-tree --no-net "$prefix"
echo "installed and played from $prefix"
