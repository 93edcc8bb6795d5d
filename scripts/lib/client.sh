# shellcheck shell=bash
# Sourced after wine.sh by the demo and the benchmark: a client made of the built DLL and its stand-in neighbours.

STANDINS=$BUILD_DIR/standins

# Boots the machine, lays out the client in C:\Tevra and goes to C:\work, the folder for packages.
start_client() {
  start_wine client
  CLIENT=$WINEPREFIX/drive_c/Tevra
  HISTORY=$CLIENT/HoxClient/data/hotfix.his
  LOG_FOLDER=$WINEPREFIX/drive_c/ProgramData/TEVRANAC6
  WORK=$WINEPREFIX/drive_c/work
  step "Laying out a client" client lay_out_client
  cd "$WORK" || exit
}

lay_out_client() {
  rm -rf "$CLIENT" "$LOG_FOLDER" "$WORK"
  mkdir -p "$CLIENT"/{bin/upgrade,ortwell,HoxClient/Modularize} "$WORK"
  cp "$STANDINS/VessaBase.dll" "$CLIENT"
  cp "$STANDINS"/{TevraHost.exe,Pellion.dll} "$CLIENT/bin"
  cp "$BUILD_DIR/bin/TevraUpgrade.dll" "$STANDINS"/{HoxModularize.ext,ZyvUpdCore.dll} "$CLIENT/bin/upgrade"
  cp "$BUILD_DIR/development-key/private.pem" "$WORK"
  touch "$CLIENT/drovixex.dll"
  wine reg add 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\TevraNACClient.exe' /v Path /d 'C:\Tevra' /f
}

# await COMMAND...: polls for half a minute at most.
await() {
  local deadline=$((SECONDS + 30))
  until "$@"; do
    ((SECONDS < deadline)) || die "gave up waiting for: $*"
    sleep 0.1
  done
}

# serve NAME: starts a server that offers NAME.cab and writes its address to NAME.address.
serve() {
  "$WINELOADER" "$STANDINS/TevraServer.exe" "$1.cab" "$1.address" 8>&- &
  await test -s "$1.address"
}

# use_server NAME: makes that server the client's management server.
use_server() {
  printf '[info]\r\nsev=%s\r\nclient_type_num=12\r\n' "$(<"$1.address")" >"$CLIENT/ortwell/smart.dat"
}

# check [WRAPPER...]: runs "/check", for which 1 is the good result.
check() {
  local result=0
  "$@" "$WINELOADER" 'C:\Tevra\bin\TevraHost.exe' /check || result=$?
  ((result == 1)) || die "\"/check\" returned $result"
}
