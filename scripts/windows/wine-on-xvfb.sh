# Sourced by the scripts that run Windows programs under Wine (test.sh,
# smoke/run.sh): a private Xvfb and a fresh Wine prefix, both ended when the
# script ends.

wine_xvfb_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# start_wine_on_xvfb FOLDER SCREEN: starts Xvfb (SCREEN as WxHxDEPTH) on a
# display number it picks itself, exports DISPLAY and WINEPREFIX (FOLDER/wine,
# made absolute, as Wine wants it) and sets up that prefix afresh. Xvfb's log
# goes to FOLDER/xvfb.log; the windows' marker (window-states.c) is built
# into FOLDER.
start_wine_on_xvfb() {
    local folder screen display_file
    folder=$(realpath -m "$1")
    screen=$2
    export WINEPREFIX=$folder/wine WINEDEBUG=-all
    wine_xvfb_pid=
    wine_states_pid=
    trap stop_wine_on_xvfb EXIT

    # Xvfb writes the display number to the file on fd 3.
    display_file=$folder/xvfb-display
    : >"$display_file"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$display_file" 2>"$folder/xvfb.log" &
    wine_xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        sleep 0.1
    done
    [ -s "$display_file" ] || { echo "Xvfb did not start (see $folder/xvfb.log)" >&2; exit 1; }
    export DISPLAY=:$(head -n 1 "$display_file")

    # Wine waits two seconds for a window manager whenever it shows a window:
    # window-states.c marks the windows as one would, and does nothing else.
    # It ends with the display.
    local states=$folder/window-states
    cc -O2 -Wall -Wextra -o "$states" "$wine_xvfb_dir/window-states.c" -lX11
    "$states" >"$states.ready" 2>"$folder/window-states.log" &
    wine_states_pid=$!
    for _ in $(seq 100); do
        [ -s "$states.ready" ] && break
        sleep 0.1
    done
    [ -s "$states.ready" ] || { echo "window-states did not start (see $folder/window-states.log)" >&2; exit 1; }

    # One Wine server for the whole run, started with the display: left to
    # itself it shuts down a few seconds after its last program ends, and a
    # program that starts in that moment (two tests at once under ctest -j)
    # fails with "recvmsg: Connection reset by peer". -p keeps it until the
    # -k of stop_wine_on_xvfb. It is there before the prefix is set up (the
    # server needs the prefix's folder only): setting up under a server of
    # its own, waiting for that server to end and starting this one took
    # 8 s instead of 3.
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    /usr/lib/wine/wineserver -p
    # A fresh prefix takes a while to set up: done before any test's clock
    # starts.
    timeout 300 /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
    # The first programs of a server start Wine's services and desktop; two
    # programs that start side by side among the first can leave one of them
    # hanging when it ends. One program started alone after wineboot sets
    # them up.
    timeout 120 /usr/lib/wine/wine64 cmd /c exit >/dev/null 2>&1 || true
}

stop_wine_on_xvfb() {
    timeout 30 /usr/lib/wine/wineserver -k 2>/dev/null || true
    if [ -n "${wine_states_pid:-}" ]; then
        kill "$wine_states_pid" 2>/dev/null || true
        wait "$wine_states_pid" 2>/dev/null || true
    fi
    if [ -n "${wine_xvfb_pid:-}" ]; then
        kill "$wine_xvfb_pid" 2>/dev/null || true
        wait "$wine_xvfb_pid" 2>/dev/null || true
    fi
}
