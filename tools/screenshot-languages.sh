#!/bin/bash
# Every screenshot of docs/ in each language, at 100 % and 200 %:
#   tools/screenshot-languages.sh [BUILD_DIR]   (default build/dev)
# ZIRVEL_SHOT_LANGUAGES="zh_TW en" takes only those.
# docs/NAME.png is Simplified Chinese at 100 %; docs/NAME.zh_TW.png and
# docs/NAME.en.png the other languages; NAME@2x.png, NAME.zh_TW@2x.png and
# NAME.en@2x.png the same at 200 %.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath "${1:-$ROOT/build/dev}")
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT

for language in ${ZIRVEL_SHOT_LANGUAGES:-zh_CN zh_TW en}; do
    for scale in 1 2; do
        suffix=""
        [ "$language" = zh_CN ] || suffix=".$language"
        [ "$scale" = 1 ] || suffix="$suffix@${scale}x"
        rm -rf "${OUT:?}"/*
        echo "== $language at ${scale}00 %"
        export LANGUAGE=$language QT_SCALE_FACTOR=$scale ZIRVEL_DOCS=$OUT
        "$ROOT/tools/screenshot-strip.sh" "$BUILD/bin/zirvel"
        "$ROOT/tools/screenshot-dialogs.sh" "$BUILD"
        "$ROOT/tools/screenshot-popups.sh" "$BUILD"
        "$ROOT/tools/make-menu-screenshots.sh" "$BUILD"
        "$ROOT/tools/screenshot-power-failure.sh" "$BUILD"
        for picture in "$OUT"/*.png; do
            name=$(basename "$picture" .png)
            cp "$picture" "$ROOT/docs/$name$suffix.png"
        done
    done
done
