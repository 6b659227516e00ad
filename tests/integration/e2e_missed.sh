#!/bin/bash
# Alarms and shutdowns that came due while the computer slept, as a user
# meets them: the clock is stopped (SIGSTOP) across their minute, as a
# suspend stops it, and resumed.
#  1. With a notification service on the session bus and logind's
#     PrepareForSleep(false) on the system bus: one notice reaches the service
#     (the program's icon, no sound) listing the alarm and the one-off
#     shutdown; no pop-up rings, no power request goes out, and the shutdown
#     is switched off.
#  2. Without a notification service, and with no word from logind (the
#     wall clock's jump alone): our own notice window appears, does not take
#     the keyboard from the window that has it (a digit typed lands there),
#     and a click closes it.
# Usage: e2e_missed.sh PATH_TO_ZIRVEL PATH_TO_MOCK_LOGIND PATH_TO_MOCK_NOTIFICATIONS [SCREENSHOT_DIR]

set -euo pipefail
source "$(dirname "$0")/../support/desktop-harness.sh"
ZIRVEL=$1
MOCK_NOTIFICATIONS=$3
SHOT_DIR=${4:-}
start_desktop --logind "$2"
log "desktop on $DISPLAY"
NOTICES=$WORK/notices
: >"$NOTICES"
start_process mock-notifications "$MOCK_NOTIFICATIONS" "$DBUS_SESSION_BUS_ADDRESS" "$NOTICES"
NOTIFICATIONS_PID=$STARTED_PID

start_clock "$ZIRVEL"

# sleep_across EPOCH [SIGNAL]: the clock stops 3 s before that second and
# resumes 10 s after it (longer than any late tick is caught up), after
# logind's PrepareForSleep(false) when SIGNAL is "logind".
sleep_across() {
    while (($(date +%s) < $1 - 3)); do sleep 0.2; done
    kill -STOP "$ZPID"
    log "clock stopped"
    while (($(date +%s) < $1 + 10)); do sleep 0.2; done
    if [[ ${2:-} == logind ]]; then
        kill -USR2 "$LOGIND_PID"
        sleep 0.5
    fi
    kill -CONT "$ZPID"
    log "clock resumed"
}
popup() { find_window size=339x221; }

log "1. a notice through the notification service"
DUE=$(next_minute_after 25)
HM=$(date -d "@$DUE" +%H:%M)
clock_command "$ZIRVEL" --alarm "$HM" --message "起床了"
((STATUS == 0)) || fail "--alarm $HM -> $STATUS: $ERR"
clock_command "$ZIRVEL" --shutdown-at "$HM" --no-prompt
((STATUS == 0)) || fail "--shutdown-at $HM -> $STATUS: $ERR"
sleep_across "$DUE" logind
wait_for "the notice" 10 test -s "$NOTICES"
# The wake-up word and the clock's own next second must not make two.
sleep 3
(($(wc -l <"$NOTICES") == 1)) || fail "$(wc -l <"$NOTICES") notices: $(cat "$NOTICES")"
notice=$(cat "$NOTICES")
log "notice: $notice"
for field in '"app":"Zirvel"' '"icon":"zirvel"' '"summary":"错过的闹钟和定时关机"' \
    "\"body\":\"错过的闹钟：$HM 起床了\\n定时关机 $HM 未执行（计算机处于睡眠状态），已取消\"" \
    '"suppress-sound":true' '"desktop-entry":"zirvel"' '"timeout":0'; do
    grep -qF -- "$field" <<<"$notice" || fail "the notice lacks $field"
done
popup && fail "the alarm rang after the sleep"
[[ ! -s $LOGIND_LOG ]] || fail "a power request went out: $(cat "$LOGIND_LOG")"
clock_command "$ZIRVEL" --status
grep -qx $'shutdown\toff' "$WORK/command.out" || fail "the one-off shutdown is still on: $(cat "$WORK/command.out")"
find_window title=错过的提醒 && fail "our own notice window opened as well"

log "2. no notification service: our own window, which leaves the keyboard alone"
kill "$NOTIFICATIONS_PID"
TYPED=$WORK/typed
xterm -geometry 40x4+20+300 -T typing -e sh -c "cat >'$TYPED'" >"$WORK/xterm.log" 2>&1 &
track_pid $!
wait_for "the xterm" 10 xdotool search --classname xterm
XTERM=$(xdotool search --classname xterm | head -1)
DUE=$(next_minute_after 25)
HM=$(date -d "@$DUE" +%H:%M)
clock_command "$ZIRVEL" --alarm "$HM"
((STATUS == 0)) || fail "--alarm $HM -> $STATUS: $ERR"
xdotool windowactivate --sync "$XTERM"
sleep_across "$DUE"
wait_for "the notice window" 15 find_window title=错过的提醒
NOTICE=$(find_window title=错过的提醒)
shot missed-notice
popup && fail "the alarm rang after the sleep"
[[ $(xdotool getwindowfocus) == "$XTERM" ]] || fail "the notice took the keyboard"
xdotool type --delay 50 7
xdotool key Return
wait_for "the digit in the xterm" 10 grep -qx 7 "$TYPED"
click_in "$NOTICE" "150 100"
wait_for "the notice window to close" 10 not is_viewable "$NOTICE"
(($(wc -l <"$NOTICES") == 1)) || fail "a notice went out without a service"
log "passed"
