#!/bin/sh
# Installs the Debian package as a player would (apt-get install ./FILE), plays a level of the
# installed game headless with its committed solution to the win line, removes the package and
# checks that none of its files is left behind.
#   check_package.sh DEB SOURCE_DIR
set -eu
deb=$(realpath "$1")
src=$(realpath "$2")
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

if dpkg-query -W -f='${Status}' tumbledown 2>/dev/null | grep -q "install ok installed"; then
  echo "check_package: tumbledown is already installed here; remove it first" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

$SUDO apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
dpkg-query -L tumbledown >"$work/files"
command -v tumbledown >/dev/null || [ -x /usr/games/tumbledown ] ||
  { echo "check_package: no tumbledown on the PATH or in /usr/games" >&2; exit 1; }

# Played from an unrelated folder with no content variable: the game must find its own.
cd "$work"
unset TD_CONTENT_DIR
out=$(SDL_AUDIODRIVER=dummy /usr/games/tumbledown --headless --level 1 --until-end \
  --replay "$src/content/solutions/level_001.txt" --data-dir "$work/data" 2>&1) ||
  { echo "check_package: the installed game did not win level 1:"; echo "$out"; exit 1; }
echo "$out" | grep -q "^level 1: won after" ||
  { echo "check_package: no win line from the installed game:"; echo "$out"; exit 1; }
/usr/games/tumbledown --check-content | grep -q "content OK (/usr/share/tumbledown)" ||
  { echo "check_package: the installed game does not read /usr/share/tumbledown" >&2; exit 1; }

$SUDO apt-get purge -y -qq tumbledown >/dev/null
left=0
while read -r f; do
  # Folders the package shares with others (/usr/share/doc...) stay; its own files must not.
  if [ -e "$f" ] && [ ! -d "$f" ]; then echo "left after removal: $f"; left=1; fi
done <"$work/files"
[ -e /usr/share/tumbledown ] && { echo "left after removal: /usr/share/tumbledown"; left=1; }
[ "$left" -eq 0 ] || exit 1
echo "package installed, won level 1, removed cleanly: $(basename "$deb")"
