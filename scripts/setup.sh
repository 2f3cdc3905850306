#!/usr/bin/env bash
# Installs what the build and the tests need on a fresh Debian machine, and prepares the Wine prefix.
# Safe to run again: every step checks first and does nothing when it is already done.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

need_apt=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
for p in g++-mingw-w64-i686-posix libz-mingw-w64-dev zlib1g-dev libstb-dev googletest libgtest-dev \
         libbenchmark-dev libpugixml-dev clang libclang-rt-14-dev cmake ninja-build \
         xvfb xauth x11-utils imagemagick fonts-wqy-microhei python3; do
  have "$p" || need_apt+=("$p")
done
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  apt_updated=0
fi
have wine32:i386 || need_apt+=("wine" "wine32:i386")
if [ ${#need_apt[@]} -gt 0 ]; then
  echo "setup: installing ${need_apt[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need_apt[@]}" >/dev/null
fi

# The Wine prefix (32-bit), with Chinese fonts mapped to one that has the glyphs and no crash dialog.
source "$here/scripts/wine-env.sh"
if [ ! -f "$WINEPREFIX/.skyrell-ready" ]; then
  echo "setup: creating the Wine prefix in $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  subst='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
  for face in "微软雅黑" "Microsoft YaHei" "SimSun" "宋体" "NSimSun" "SimHei" "黑体"; do
    wine reg add "$subst" /v "$face" /t REG_SZ /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1
  done
  link='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
  for face in "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "Segoe UI"; do
    wine reg add "$link" /v "$face" /t REG_MULTI_SZ /d "wqy-microhei.ttc,WenQuanYi Micro Hei" /f >/dev/null 2>&1
  done
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.skyrell-ready"
fi
if [ ! -f "$WINEPREFIX/.skyrell-unmanaged" ]; then
  # No window manager runs under Xvfb: with windows left to one, Wine waits two seconds for every
  # window it hides or destroys. Our windows draw their own frames anyway.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.skyrell-unmanaged"
fi
