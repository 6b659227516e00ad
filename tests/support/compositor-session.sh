# A private Wayland desktop for tests: a real compositor with its XWayland,
# drawing into a window of a private X server (the "screen"), so that the
# tests give it real pointer input with xdotool and photograph what it shows.
# Source it after desktop-harness.sh is sourced, then call
#
#   start_compositor sway|mutter|kwin
#
# which starts the screen, a private session bus and the compositor, and
# exports the session a desktop program would see: WAYLAND_DISPLAY, DISPLAY
# (the compositor's XWayland) and XAUTHORITY. SCREEN_DISPLAY is the screen.
# SWAY_RULES, when set, are added to sway's configuration.
# The compositor and the programs of the session (as_user) run as an
# unprivileged user: sway refuses root.
#
#   as_user COMMAND...       runs COMMAND as that user, in the session
#   start_as_user LOG COMMAND...
#                            starts COMMAND so in the background, its output in
#                            LOG; USER_PID is its process, stopped on exit
#   on_screen COMMAND...     runs COMMAND on the screen's X server (xdotool, import)
#   screen_shot NAME         $WORK/NAME.png of the compositor's output
#   sway_tree                sway's window tree (JSON), for the sway session
#
# The output is 1280×800 at the screen's top-left corner, so a point of the
# output is the same point of the screen.

SESSION_USER=65534
OUTPUT_SIZE=1280x800

AS_USER=(setpriv --reuid=$SESSION_USER --regid=$SESSION_USER --clear-groups --inh-caps=-all)

as_user() { "${AS_USER[@]}" "$@"; }
start_as_user() {
    local log=$1
    shift
    "${AS_USER[@]}" "$@" >"$log" 2>&1 &
    USER_PID=$!
    track_pid $USER_PID
}
on_screen() { DISPLAY=$SCREEN_DISPLAY command "$@"; }
screen_shot() {
    on_screen import -window root "$WORK/$1.png" 2>/dev/null || return 1
    if [[ -n ${SHOT_DIR:-} ]]; then cp "$WORK/$1.png" "$SHOT_DIR/$1.png"; fi
}
# The harness's pictures are of the screen too.
shot() { screen_shot "$@" || true; }

# XWayland lets in only the user it runs as: the X tools that the harness's
# window queries use go to it as that user.
xprop() { as_user xprop "$@"; }
xwininfo() { as_user xwininfo "$@"; }
xdotool() { as_user xdotool "$@"; }
import() { as_user import "$@"; }
sway_tree() { as_user swaymsg -s "$SWAYSOCK" -t get_tree; }

# The command a compositor runs once its session is up: it writes the
# session's variables where the test reads them, and stays while the session
# lasts.
session_probe() {
    cat <<EOF
#!/bin/sh
printf 'WAYLAND_DISPLAY=%s\nDISPLAY=%s\nXAUTHORITY=%s\nSWAYSOCK=%s\n' \
    "\$WAYLAND_DISPLAY" "\$DISPLAY" "\${XAUTHORITY:-}" "\${SWAYSOCK:-}" >"$XDG_RUNTIME_DIR/session.env.new"
mv "$XDG_RUNTIME_DIR/session.env.new" "$XDG_RUNTIME_DIR/session.env"
# mutter ends with this command: it stays while the compositor's socket does.
while [ -S "$XDG_RUNTIME_DIR/\$WAYLAND_DISPLAY" ]; do sleep 1; done
EOF
}

start_compositor() {
    local kind=$1
    export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_DATA_HOME=$WORK/home/.local/share
    export XDG_RUNTIME_DIR=$WORK/run
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER PULSE_SERVER XAUTHORITY SWAYSOCK
    export LC_ALL=C.UTF-8 NO_AT_BRIDGE=1 XDG_SESSION_TYPE=wayland

    ZIRVEL_SCREEN=${OUTPUT_SIZE}x24 start_x_server
    SCREEN_DISPLAY=$DISPLAY
    chmod 755 "$WORK"
    chown -R $SESSION_USER:$SESSION_USER "$WORK/home" "$XDG_RUNTIME_DIR"

    # The session bus is the user's own.
    cp "$HARNESS_DIR/bus.conf" "$WORK/bus.conf"
    chmod 644 "$WORK/bus.conf"
    start_as_user "$WORK/session-bus.log" dbus-daemon --config-file="$WORK/bus.conf" \
        --address="unix:path=$XDG_RUNTIME_DIR/bus" --nofork
    wait_for "the session bus" 10 test -S "$XDG_RUNTIME_DIR/bus"
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus

    session_probe >"$WORK/session-probe"
    chmod 755 "$WORK/session-probe"

    local w=${OUTPUT_SIZE%x*} h=${OUTPUT_SIZE#*x}
    case $kind in
    sway)
        # wlroots draws into a window of the screen with its X11 backend.
        cat >"$WORK/sway.conf" <<EOF
xwayland enable
output * bg #3b5f7f solid_color
output X11-1 mode ${OUTPUT_SIZE}
for_window [title="^floating "] floating enable, move position 600 0
exec $WORK/session-probe
${SWAY_RULES:-}
EOF
        chmod 644 "$WORK/sway.conf"
        start_as_user "$WORK/sway.log" env WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_X11_OUTPUTS=1 \
            sway -c "$WORK/sway.conf"
        ;;
    mutter)
        start_as_user "$WORK/mutter.log" env MUTTER_DEBUG_DUMMY_MODE_SPECS=$OUTPUT_SIZE \
            mutter --nested --wayland -- "$WORK/session-probe"
        ;;
    kwin)
        # A copy of KWin: the installed binary carries a file capability that
        # a container may refuse to grant.
        cp /usr/bin/kwin_wayland "$WORK/kwin_wayland"
        start_as_user "$WORK/kwin.log" env KWIN_COMPOSE=Q "$WORK/kwin_wayland" \
            --x11-display "$SCREEN_DISPLAY" --xwayland --width "$w" --height "$h" "$WORK/session-probe"
        ;;
    *) fail "start_compositor: unknown compositor $kind" ;;
    esac
    wait_for "$kind to start its session" 60 test -s "$XDG_RUNTIME_DIR/session.env"
    set -a
    source "$XDG_RUNTIME_DIR/session.env"
    set +a
    [[ -n $XAUTHORITY ]] || unset XAUTHORITY
    [[ -n $SWAYSOCK ]] || unset SWAYSOCK
    log "$kind: Wayland $WAYLAND_DISPLAY, XWayland $DISPLAY, screen $SCREEN_DISPLAY"
    # XWayland may start on the first X client: this is it, and its window
    # manager must be up before the programs under test come.
    wait_for "$kind's X window manager" 30 x_window_manager
}

# The X window manager's name, as the compositor's XWayland gives it.
x_window_manager() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK | sed -n 's/.*window id # //p')
    [[ -n $check ]] && xprop -id "$check" _NET_WM_NAME | sed -n 's/.*= "\(.*\)"/\1/p' | grep .
}

# session_copy PROGRAM: a copy of PROGRAM that the session's user may run
# (the build tree may lie in a folder closed to it); prints its path.
session_copy() {
    mkdir -p "$WORK/bin"
    chmod 755 "$WORK/bin"
    cp "$1" "$WORK/bin/"
    echo "$WORK/bin/${1##*/}"
}
