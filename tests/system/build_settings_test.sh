#!/usr/bin/env bash
# build_settings_test.sh SOURCE_DIR: what the build makes of HOTFIX_PUBLIC_KEY and HOTFIX_ORIGIN.
set -euo pipefail

source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

cat >short.pem <<'EOF'
-----BEGIN PUBLIC KEY-----
MCwwDQYJKoZIhvcNAQEBBQADGwAwGAIRAKblySXTJvM1Ij7H/m4qC3ECAwEAAQ==
-----END PUBLIC KEY-----
EOF
openssl genpkey -algorithm ED25519 | openssl pkey -pubout -out not-rsa.pem

# expect EXIT_CODE MESSAGE SETTING...
expect() {
  local code=$1 message=$2 status=0
  shift 2
  cmake -S "$source_dir" -B build -G Ninja -DHOTFIX_PUBLIC_KEY= -DHOTFIX_ORIGIN=0011223344aaBBff "$@" >output 2>&1 || status=$?
  if ((status != code)) || ! grep -qF "$message" output; then
    cat output
    echo "With \"$*\": expected exit code $code and \"$message\"."
    exit 1
  fi
}

expect 0 'development pair'
expect 1 'HOTFIX_ORIGIN must be 16 hex digits' -DHOTFIX_ORIGIN=00112233
expect 1 'HOTFIX_ORIGIN must be 16 hex digits' -DHOTFIX_ORIGIN=0x11223344556677
for file in missing.pem not-rsa.pem build/development-key/private.pem; do
  expect 1 'HOTFIX_PUBLIC_KEY must name a PEM file' -DHOTFIX_PUBLIC_KEY="$work/$file"
done

expect 0 'has only 128 bits' -DHOTFIX_PUBLIC_KEY="$work/short.pem"
grep -qF "$(sed -n 2p short.pem)" build/generated/hotfix_trust.h
grep -qF 0x00,0x11,0x22,0x33,0x44,0xaa,0xBB,0xff build/generated/hotfix_trust.h
