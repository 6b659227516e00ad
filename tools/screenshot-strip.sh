#!/bin/bash
# Pictures of the running clock for the README: the strip alone, and the strip
# with its date tooltip. Runs the built program in the private test desktop.
#   tools/screenshot-strip.sh [path/to/zirvel]   (default build/dev/bin/zirvel)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
ZIRVEL=$(realpath "${1:-$ROOT/build/dev/bin/zirvel}")
source "$ROOT/tools/screenshot-common.sh"
source "$ROOT/tests/support/desktop-harness.sh"
start_desktop

"$ZIRVEL" >"$WORK/zirvel.log" 2>&1 &
track_pid $!
wait_for "the strip" 30 find_window size=$STRIP_SIZE
STRIP=$(find_window size=$STRIP_SIZE)
wait_for "the strip to be painted" 10 settled "$STRIP"
import -window root -crop "$(scaled 126x39+618+14)" +repage "$DOCS/strip.png"
# The tooltip follows a pointer that comes to rest on the strip.
read -r x y < <(corner_of "$STRIP")
xdotool mousemove $((x + 42)) $((y + 8)) sleep 0.2 mousemove $((x + 44)) $((y + 9))
wait_for "the tooltip" 10 find_window not=$STRIP
TOOLTIP=$(find_window not=$STRIP)
wait_for "the tooltip to be painted" 10 settled "$TOOLTIP"
# Wide enough for the tooltip, whose length depends on the language.
read -r tx _ < <(corner_of "$TOOLTIP")
tw=$(xwininfo -id "$TOOLTIP" | awk '/Width:/ {print $2}')
left=$(scaled 560)
width=$((tx + tw + $(scaled 20) - left))
((width >= $(scaled 520))) || width=$(scaled 520)
import -window root -crop "${width}x$(scaled 80)+$left+$(scaled 10)" +repage "$DOCS/strip-tooltip.png"
echo "docs/strip.png docs/strip-tooltip.png"
