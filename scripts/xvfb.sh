# Sourced by the scripts that run programs in a real X server.
# start_xvfb WORKDIR: starts a private Xvfb (1024 x 768, 24-bit) on a free display
# number and exports DISPLAY; sets XVFB_PID. -noreset: a desktop's server keeps running
# between programs, while a bare Xvfb would rebuild itself whenever its last client
# left and make the next start wait for that. Returns 1 when the server did not start.
start_xvfb() {
    local work=$1
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    XVFB_PID=$!
    exec 3>&-
    for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
    if [[ ! -s "$work/display" ]]; then
        echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"
        return 1
    fi
    export DISPLAY=":$(head -n1 "$work/display")"
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}
