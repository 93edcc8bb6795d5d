#!/usr/bin/env bash
# binary_test.sh OBJDUMP DLL OBJECT...: the shipped file's export, imports and protections.
set -euo pipefail

headers=$("$1" -p "$2")
expect() {
  [[ $2 =~ ^$3$ ]] || { echo "$1: \"$2\" does not match \"$3\"" && exit 1; }
}

expect format "$(grep -o 'file format .*' <<<"$headers")" 'file format pei-i386'
expect exports "$(sed -n '/^\[Ordinal\/Name Pointer\]/,/^$/s/^\t\[.*\] //p' <<<"$headers")" AppEntry
while read -r library; do
  expect import "${library,,}" '(advapi32|bcrypt|kernel32|msvcrt|ole32|oleaut32|psapi|setupapi|shell32|shlwapi|user32|ws2_32)\.dll'
done < <(sed -n 's/^\tDLL Name: //p' <<<"$headers")

characteristics=$(awk '/^DllCharacteristics/ { print $2 }' <<<"$headers")
expect 'DEP and ASLR' $((0x$characteristics & 0x140)) $((0x140))
expect relocations "$(grep -c 'PE File Base Relocations' <<<"$headers")" 1
# Not in the DLL itself, where the libraries alone would bring it in.
expect 'stack protector' "$("$1" -t "${@:3}" | grep -c __stack_chk_fail)" '[1-9][0-9]*'
