#!/bin/bash
# The clock strip on a Wayland desktop, under a real compositor with XWayland
# and real pointer input (see compositor-session.sh), started the way a
# desktop session starts it: WAYLAND_DISPLAY and DISPLAY both set. On the
# screen the strip is where it opens, 86 × 19, above a window opened and
# clicked after it and off the taskbar; a drag by an end cap moves it; a right
# click opens its menu and resting the pointer shows the date. Under mutter and
# KWin it is a managed X window with the above and skip-taskbar states. Under
# sway it is a layer surface where the program is built with LayerShellQt,
# which sway leaves out of its tree (no taskbar entry); else a managed X
# window placed by the README's sway rules, above tiled windows (sway keeps
# newer floating windows above it).
# The panel is a StatusNotifierItem host, as waybar is; the clock's icon
# registers with it at the first right click.
#   wayland_desktop.sh sway|mutter|kwin ZIRVEL MOCK_SNI_HOST [xwayland|layer-shell] [SHOT_DIR]
# The fourth argument is the path the program takes under sway. The test is
# skipped (77) when the compositor is not installed.
set -u
kind=$1 zirvel=$2 sni_host=$3 sway_path=${4:-xwayland} SHOT_DIR=${5:-}
case $kind in
sway) binary=sway ;;
mutter) binary=mutter ;;
kwin) binary=kwin_wayland ;;
*) echo "unknown compositor $kind" >&2; exit 2 ;;
esac
command -v $binary >/dev/null || { echo "skipped: $binary is not installed"; exit 77; }
# The compositor runs as another user (sway refuses root), which needs root.
(($(id -u) == 0)) || { echo "skipped: run as root"; exit 77; }
# The compositor's XWayland takes a display number and, when it ends, its
# socket goes: in a network and mount namespace of the test's own, with its
# own socket folder, it can neither take nor remove another test's display.
if [[ -z ${ZIRVEL_OWN_DISPLAYS:-} ]]; then
    exec env ZIRVEL_OWN_DISPLAYS=1 unshare --mount --net --propagation private bash "$0" "$@"
fi
mkdir -p -m 1777 /tmp/.X11-unix
mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix
source "$(dirname "$0")/../support/desktop-harness.sh"
source "$(dirname "$0")/../support/compositor-session.sh"
layer_shell=0 sway_rules=0
if [[ $kind == sway ]]; then
    if [[ $sway_path == layer-shell ]]; then
        layer_shell=1
    else
        sway_rules=1
        SWAY_RULES=$(sed -n '/^# Zirvel: the clock strip/,/^```/p' "$(dirname "$0")/../../README.md" | grep -v '^```')
        grep -q '^for_window' <<<"$SWAY_RULES" || { echo "no sway rules in README.md" >&2; exit 1; }
    fi
fi
start_compositor "$kind"

# The strip's own pixels: its border's corners and the light top of its end caps.
caps_at() {
    local x=$1 y=$2 point expected got
    screen_shot caps || return 1
    for point in "0 0 23,102,31" "85 18 23,102,31" "2 3 121,211,110" "83 3 121,211,110"; do
        read -r dx dy expected <<<"$point"
        got=$(convert "$WORK/caps.png" -format "%[fx:int(255*p{$((x + dx)),$((y + dy))}.r)],%[fx:int(255*p{$((x + dx)),$((y + dy))}.g)],%[fx:int(255*p{$((x + dx)),$((y + dy))}.b)]" info:)
        close_to "$got" "$expected" || return 1
    done
}
close_to() {
    local a b i
    IFS=, read -ra a <<<"$1"
    IFS=, read -ra b <<<"$2"
    for i in 0 1 2; do
        ((a[i] - b[i] <= 6 && b[i] - a[i] <= 6)) || return 1
    done
}
# changed_in BEFORE AFTER X Y WxH: how many pixels of the area differ.
changed_in() {
    convert "$WORK/$1.png" -crop "$5+$3+$4" +repage "$WORK/area-before.png"
    convert "$WORK/$2.png" -crop "$5+$3+$4" +repage "$WORK/area-after.png"
    compare -metric AE -fuzz 3% "$WORK/area-before.png" "$WORK/area-after.png" null: 2>&1 |
        awk '{ printf "%d\n", $1 }'
}
strip_window() { find_window size=$STRIP_SIZE; }
strip_at() {
    local x=$1 y=$2
    if ((layer_shell)); then
        caps_at "$x" "$y"
    else
        [[ $(corner_of "$(strip_window)") == "$x $y" ]] && caps_at "$x" "$y"
    fi
}

log "$kind, window manager \"$(x_window_manager)\""
SNI_HOST_DIR=$WORK/home/sni-host
as_user mkdir "$SNI_HOST_DIR"
start_as_user "$WORK/sni-host.log" "$(session_copy "$sni_host")" "$DBUS_SESSION_BUS_ADDRESS" watch "$SNI_HOST_DIR"
wait_for "the panel" 15 grep -q '^ready' "$WORK/sni-host.log"
program=$(session_copy "$zirvel")
start_as_user "$WORK/zirvel.log" "$program"
ZPID=$USER_PID
if ((layer_shell)); then
    wait_for "the strip on the screen" 30 caps_at 638 24
    find_window size=$STRIP_SIZE >/dev/null && fail "the strip is an X window, not a layer surface"
else
    wait_for "the strip" 30 strip_window
    wait_for "the strip at 638,24" 10 strip_at 638 24
fi
win=$(strip_window || true)
log "ok - the strip opens at 638,24, 86x19"

# A window opened after the strip, over its place, and clicked: the strip
# stays above it. Under sway with the rules it is a tiled window.
xterm_title="floating xterm"
((sway_rules)) && xterm_title="tiled xterm"
start_as_user "$WORK/xterm.log" xterm -T "$xterm_title" -geometry 40x6+600+0 -bg "#804040"
# The xterm's own window (a window manager may give its frame the same title).
xterm_window() {
    local id
    for id in $(xdotool search --class '^XTerm$'); do
        xprop -id "$id" WM_NAME | grep -qF "\"$xterm_title\"" && echo "$id" && return 0
    done
    return 1
}
wait_for "the xterm" 20 xterm_window
sleep 1
on_screen xdotool mousemove 760 70 click 1
sleep 0.5
caps_at 638 24 || fail "the xterm covers the strip"
if ((layer_shell)); then
    tree=$(sway_tree)
    grep -q '"floating xterm"' <<<"$tree" || fail "the xterm is not in sway's tree"
    grep -qiE '"(class|app_id|title)": "zirvel' <<<"$tree" && fail "the strip is in sway's tree (a taskbar entry)"
elif ((sway_rules)); then
    sway_tree | grep -q '"sticky": true' || fail "the rules did not make the strip sticky"
else
    state=$(xprop -id "$win" _NET_WM_STATE)
    for s in _NET_WM_STATE_ABOVE _NET_WM_STATE_SKIP_TASKBAR; do
        grep -q "$s" <<<"$state" || fail "missing $s: $state"
    done
    # The xterm's frame, or the xterm, comes before the strip, bottom to top.
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING)
    xterm=$(xterm_window)
    strip_place=0 xterm_place=0 n=0
    for id in $(tr ',' ' ' <<<"${stacking#*#}"); do
        n=$((n + 1))
        (($(printf '%d' "$id") == win)) && strip_place=$n
        (($(printf '%d' "$id") == xterm)) && xterm_place=$n
    done
    ((strip_place > xterm_place && xterm_place > 0)) ||
        fail "the strip ($(printf 0x%x "$win")) is not above the xterm ($(printf 0x%x "$xterm")): $stacking"
fi
log "ok - the strip stays above a window clicked after it$( ((sway_rules)) || echo ", with no taskbar entry")"

# Under sway 1.7 a press on the strip does not reach it: sway sends XWayland a
# pointer leave instead, and the X server never delivers the press (an xterm
# in the same place takes its clicks). The menu and the drag are not checked
# there.
if ((!sway_rules)); then
    # The menu, by a right click on the end cap, opens at the pointer; a click on
    # another window closes it (XWayland hears of no click on the desktop).
    on_screen xdotool mousemove 600 600 sleep 0.3
    screen_shot before-menu
    on_screen xdotool mousemove 642 33 click 3
    menu_shown() {
        screen_shot menu
        (($(changed_in before-menu menu 642 43 100x100) > 2000))
    }
    wait_for "the clock's menu under the pointer" 10 menu_shown
    sleep 0.5
    screen_shot menu
    if ((!layer_shell)); then
        menu=$(find_window menu) || fail "the menu is not an X pop-up menu"
        read -r mx my < <(corner_of "$menu")
        ((mx >= 638 && mx <= 652 && my >= 28 && my <= 50)) || fail "the menu opens at $mx,$my, not at the pointer"
    fi
    on_screen xdotool mousemove 820 60 click 1
    sleep 0.5
    screen_shot menu-closed
    changed=$(changed_in before-menu menu-closed 642 43 100x100)
    ((changed < 50)) || fail "the menu stays open after a click on another window ($changed pixels)"
    grep -q '^registered ' "$SNI_HOST_DIR/items" || fail "no icon in the panel"
    log "ok - a right click opens the menu at the pointer and puts the icon in the panel; a click on another window closes the menu"
fi

# The tooltip, when the pointer rests on the time.
screen_shot before-tooltip
on_screen xdotool mousemove 670 33 sleep 0.2 mousemove 671 33
tooltip_shown() {
    screen_shot tooltip
    (($(changed_in before-tooltip tooltip 500 43 400x80) > 500))
}
wait_for "the date tooltip" 10 tooltip_shown
log "ok - resting the pointer on the time shows the date"
on_screen xdotool mousemove 300 600
sleep 1

if ((!sway_rules)); then
    # A drag by the left end cap at a person's pace: a pixel or two per motion,
    # as a mouse reports it; the pointer lingers at the end until the window
    # manager's move has caught up.
    moves=()
    for ((step = 1; step <= 100; step++)); do
        moves+=(mousemove $((642 + step)) $((33 + 2 * step)) sleep 0.01)
    done
    on_screen xdotool mousemove 642 33 sleep 0.2 mousedown 1 sleep 0.2 "${moves[@]}"
    if ((!layer_shell)); then
        deadline=$((SECONDS + 10))
        until [[ $(corner_of "$win") == "738 224" ]] || ((SECONDS >= deadline)); do
            on_screen xdotool mousemove 743 233 sleep 0.05 mousemove 742 233 sleep 0.1
        done
    fi
    on_screen xdotool mouseup 1 sleep 0.3 mousemove 300 600 sleep 0.5
    # A layer surface moves when the button comes up.
    ((layer_shell)) && wait_for "the strip to follow the drag" 5 caps_at 738 224
    strip_at 738 224 || fail "after the drag the strip is not at 738,224${win:+ ($(corner_of "$win"))}"
    screen_shot after-drag
    log "ok - a drag by the end cap moves the strip"
fi

kill -TERM $ZPID
wait $ZPID
code=$?
((code == 0)) || fail "exit code $code after SIGTERM"
if ((!sway_rules)); then
    grep -q "MainLeft=11070" "$XDG_CONFIG_HOME/Zirvel/Zirvel.conf" ||
        fail "position not saved: $(cat "$XDG_CONFIG_HOME/Zirvel/Zirvel.conf")"
    log "ok - the moved strip's place is kept"
fi
log "all passed"
