# shellcheck shell=bash
# Sourced by the screenshot scripts: where the pictures go and how large the
# screen's pixels are.
#   ZIRVEL_DOCS    the folder the pictures are written to (default docs/)
#   QT_SCALE_FACTOR  the scale the windows are drawn at (1 or 2; default 1)
# The desktop harness makes its screen larger by the same factor
# (ZIRVEL_SCREEN), so the windows keep their places in logical pixels.
DOCS=${ZIRVEL_DOCS:-$ROOT/docs}
SCALE=${QT_SCALE_FACTOR:-1}
export ZIRVEL_SCREEN=$((1280 * SCALE))x$((800 * SCALE))x24

# scaled GEOMETRY: an ImageMagick geometry or point ("126x39+618+14",
# "0,799") in logical pixels, in the screen's pixels.
scaled() {
    local out="" number="" c
    local text=$1
    for ((i = 0; i < ${#text}; i++)); do
        c=${text:i:1}
        if [[ $c == [0-9] ]]; then
            number+=$c
        else
            [[ -n $number ]] && out+=$((number * SCALE))
            number=""
            out+=$c
        fi
    done
    [[ -n $number ]] && out+=$((number * SCALE))
    echo "$out"
}
