#!/bin/bash
# Brings translations/*.ts up to date with the texts in src/ (new texts come in
# unfinished, texts no longer used go). With --check, changes nothing and
# fails when a .ts file is out of date with the sources or holds a text with
# no finished translation, naming them.
#   tools/update-translations.sh [--check] [LUPDATE]
set -euo pipefail
cd "$(dirname "$0")/.."

check=no
if [ "${1:-}" = --check ]; then
    check=yes
    shift
fi
lupdate=${1:-$(command -v lupdate6 || echo /usr/lib/qt6/bin/lupdate)}

# The translated texts are marked in the sources by tr(), translate() and
# QT_TRANSLATE_NOOP(); the lunar names, in plain C++, by ZIRVEL_TRANSLATE_NOOP().
options=(-silent -no-obsolete -locations none -source-language zh_CN
    -tr-function-alias QT_TRANSLATE_NOOP+=ZIRVEL_TRANSLATE_NOOP -extensions cpp,h)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in translations/zirvel_*.ts; do
    language=$(basename "$ts" .ts)
    language=${language#zirvel_}
    cp "$ts" "$work/$(basename "$ts")"
    "$lupdate" "${options[@]}" -target-language "$language" src -ts "$work/$(basename "$ts")"
    if [ $check = no ]; then
        cp "$work/$(basename "$ts")" "$ts"
        continue
    fi
    if ! cmp -s "$ts" "$work/$(basename "$ts")"; then
        echo "$ts is out of date with the sources (run tools/update-translations.sh):" >&2
        diff -u "$ts" "$work/$(basename "$ts")" | grep '^[-+] *<source>' >&2 || true
        status=1
    fi
    unfinished=$(grep -c 'type="unfinished"' "$work/$(basename "$ts")" || true)
    if [ "$unfinished" != 0 ]; then
        echo "$ts: $unfinished texts have no finished translation:" >&2
        grep -B1 'type="unfinished"' "$work/$(basename "$ts")" | grep '<source>' >&2 || true
        status=1
    fi
done
exit $status
