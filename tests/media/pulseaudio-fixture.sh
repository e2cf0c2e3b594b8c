#!/bin/sh
# Starts or stops a private PulseAudio daemon for the recording tests: its own runtime folder,
# no idle exit, the native protocol on a socket in that folder, and a null sink whose monitor
# is the default source. Tests reach it with PULSE_SERVER=unix:<folder>/native and play into
# the sink with paplay. Without pulseaudio installed, "start" does nothing and the tests skip
# (and fail in CI).
#   pulseaudio-fixture.sh start|stop <folder>
set -u
action=$1
dir=$2
socket="$dir/native"
pidfile="$dir/daemon.pid"

case "$action" in
start)
    command -v pulseaudio >/dev/null 2>&1 || exit 0
    rm -rf "$dir"
    mkdir -p "$dir/runtime" "$dir/home" && chmod 700 "$dir/runtime"
    HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" XDG_CONFIG_HOME="$dir/home/.config" \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --system=no \
        --disallow-module-loading=no --log-target=file:"$dir/daemon.log" \
        --load="module-native-protocol-unix socket=$socket auth-anonymous=1" \
        --load="module-null-sink sink_name=vordanthis_null" \
        </dev/null >/dev/null 2>&1 &
    echo $! >"$pidfile"
    i=0
    while [ ! -S "$socket" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
    if [ ! -S "$socket" ]; then
        echo "pulseaudio did not start; see $dir/daemon.log" >&2
        kill "$(cat "$pidfile")" 2>/dev/null
        rm -f "$pidfile"
        exit 0
    fi
    pactl -s "unix:$socket" set-default-sink vordanthis_null
    pactl -s "unix:$socket" set-default-source vordanthis_null.monitor
    ;;
stop)
    if [ -f "$pidfile" ]; then
        kill "$(cat "$pidfile")" 2>/dev/null
        rm -f "$pidfile"
    fi
    ;;
esac
exit 0
