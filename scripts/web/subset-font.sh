#!/usr/bin/env bash
# Cuts the game's font down to the letters the browser build can show, so
# that the page downloads a few tens of kilobytes of font instead of some
# seven hundred: printable ASCII (every text the game writes), Latin-1 and
# the common quotes and dashes (names a player might meet), and U+FFFD, which
# stands for a stored byte that is not text. Anything else shows as the
# font's empty box. Uses pyftsubset from Debian's fonttools.
#
# Usage: scripts/web/subset-font.sh IN.ttf OUT.ttf
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: scripts/web/subset-font.sh IN.ttf OUT.ttf" >&2
  exit 2
fi
command -v pyftsubset >/dev/null || { echo "error: no pyftsubset (apt-get install fonttools)" >&2; exit 1; }
mkdir -p "$(dirname "$2")"
# The tables fonttools cannot cut are dropped with a warning each; that is expected.
pyftsubset "$1" --output-file="$2.tmp" --notdef-outline \
  --unicodes='U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201D,U+2026,U+FFFD' 2>/dev/null
mv "$2.tmp" "$2"
