# Sourced by the scripts: starts an X display (when there is none) and a persistent wineserver,
# and stops exactly what it started, by process id, when the calling script exits.
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
sky_xvfb_pid=""
sky_session_start() {
  if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    local n
    for n in $(seq 91 130); do
      [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
      Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
      sky_xvfb_pid=$!
      export DISPLAY=":$n"
      local i
      for i in $(seq 1 100); do
        xdpyinfo >/dev/null 2>&1 && break
        kill -0 "$sky_xvfb_pid" 2>/dev/null || break
        sleep 0.1
      done
      xdpyinfo >/dev/null 2>&1 && break
      kill "$sky_xvfb_pid" 2>/dev/null; sky_xvfb_pid=""
    done
    [ -n "$sky_xvfb_pid" ] || { echo "session: could not start Xvfb" >&2; return 1; }
  fi
  wineserver -p
  wine cmd /c exit 0 >/dev/null 2>&1 || true
}
sky_session_stop() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$sky_xvfb_pid" ]; then
    kill "$sky_xvfb_pid" 2>/dev/null || true
    wait "$sky_xvfb_pid" 2>/dev/null || true
    sky_xvfb_pid=""
  fi
}
# For the small Windows scripts: everything installed, the Windows build up to date, and a session
# that ends with the script.
sky_windows_ready() {
  bash "$repo/scripts/setup.sh" >/dev/null
  bash "$repo/scripts/build.sh" win32 >/dev/null
  trap sky_session_stop EXIT
  sky_session_start
}
