# shellcheck shell=bash
# Sourced after steps.sh: the private Wine. A prefix is one Windows machine.

WINELOADER=$DEPS/wine/usr/lib/wine/wine
WINESERVER=$DEPS/wine/usr/lib/wine/wineserver
export WINELOADER WINESERVER WINEARCH=win32 WINEDEBUG=-all LC_ALL=C.UTF-8
# With the debugger enabled, a program that crashes exits with 0.
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe,winedbg.exe=d'
# No windows, and no proxy between the component and the servers on loopback.
unset DISPLAY http_proxy all_proxy ALL_PROXY

wine() {
  "$WINELOADER" "$@"
}

# Filters out the four lines about fonts that every program prints.
without_wine_notices() {
  sed -u '/^Wine cannot find the FreeType font library/,+3d'
}

stop_wine() {
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w
}

create_prefix() {
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wine wineboot -i
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f
  "$WINESERVER" -w
  touch "$WINEPREFIX/complete"
}

# Started ahead of any program, so that Wine's background processes hold nobody's output pipe.
boot_prefix() {
  "$WINESERVER" -p
  wine wineboot
  # An unseen window keeps the desktop alive. A COM user that meets it closing stalls for ten seconds or more.
  wine start notepad
} 8>&-

# start_wine NAME: boots the machine $BUILD_DIR/wine/NAME, which is shut down when the script ends.
start_wine() {
  export WINEPREFIX=$BUILD_DIR/wine/$1
  mkdir -p "$WINEPREFIX"
  exec 8>"$WINEPREFIX.lock"
  flock -n 8 || die "another run is using $WINEPREFIX"
  stop_wine # Whatever a killed run has left.
  trap stop_wine EXIT
  trap 'exit 130' INT TERM
  [[ -f $WINEPREFIX/complete ]] || step "Creating a Wine prefix" "$1-prefix" create_prefix 8>&-
  step "Starting Wine" "$1-wine" boot_prefix
}
