#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest; the caller (scripts/test.sh) has set WINEPREFIX,
# DISPLAY and started a persistent wineserver.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
export LC_ALL=${LC_ALL:-C.UTF-8}
exec wine "$@"
