#!/bin/sh
# Copies the game's typeface (DejaVu Sans, regular and bold) from the system's
# fonts-dejavu-core package into assets/Fonts/, with its licence as plain text.
# Usage: tools/copy_fonts.sh [assets-dir]
set -eu

here=$(cd "$(dirname "$0")" && pwd)
assets=${1:-"$here/../assets"}
fonts=/usr/share/fonts/truetype/dejavu
copyright=/usr/share/doc/fonts-dejavu-core/copyright

mkdir -p "$assets/Fonts"
for face in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
  cp "$fonts/$face" "$assets/Fonts/$face"
  chmod 644 "$assets/Fonts/$face"
done

# The package's copyright file is in Debian's machine-readable format; keep the stanza that
# covers the fonts themselves and turn its indented licence back into plain paragraphs.
{
  echo "DejaVu Sans and DejaVu Sans Bold, from the DejaVu fonts (https://dejavu-fonts.github.io/)."
  echo "Copied unmodified from the Debian package fonts-dejavu-core."
  echo
  awk '
    /^Files: \*$/ { keep = 1; next }
    /^Files: / { keep = 0 }
    !keep { next }
    /^Copyright: / { sub(/^Copyright: /, ""); sub(/[ \t]+$/, ""); print; next }
    /^License: / { print ""; print "License (" substr($0, 10) "):"; print ""; next }
    /^ \.$/ { print ""; next }
    /^ / { sub(/^ /, ""); sub(/[ \t]+$/, ""); print; next }
    /^$/ { next }
  ' "$copyright"
} > "$assets/Fonts/LICENSE-DejaVu.txt"

echo "Fonts/DejaVuSans.ttf Fonts/DejaVuSans-Bold.ttf Fonts/LICENSE-DejaVu.txt"
