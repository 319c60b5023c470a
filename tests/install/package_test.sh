#!/usr/bin/env bash
# package_test.sh BUILD_DIR: builds the Debian package of the build and has lintian check it: no
# error or warning, and the hardening of the program (bind now, fortified calls) in place.
# Skipped (status 77) without lintian (./test installs it).
set -uo pipefail
build="$1"
command -v lintian >/dev/null 2>&1 || { echo "package test: lintian is not installed; skipped"; exit 77; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "package test: $*" >&2
  exit 1
}

(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out") >"$tmp/cpack.txt" 2>&1 ||
  fail "cpack failed: $(tail -n 20 "$tmp/cpack.txt")"
deb="$(ls "$tmp"/out/*.deb 2>/dev/null | head -n1)"
[ -n "$deb" ] || fail "cpack made no .deb: $(tail -n 20 "$tmp/cpack.txt")"
# Info level too, where lintian puts the hardening tags; errors and warnings fail on their own.
lintian --info --tag-display-limit 0 "$deb" >"$tmp/lintian.txt" 2>&1
status=$?
cat "$tmp/lintian.txt"
grep -E '^(E|W): ' "$tmp/lintian.txt" && fail "lintian reports errors or warnings"
[ "$status" -eq 0 ] || fail "lintian failed (status $status)"
grep -E 'hardening-no-(bindnow|fortify-functions|relro)' "$tmp/lintian.txt" && fail "the program lacks hardening"
dpkg-deb --contents "$deb" >"$tmp/contents.txt"
grep -q ' ./usr/games/pommelwick$' "$tmp/contents.txt" || fail "the program is not in /usr/games"
grep -q 'Name\[ja\]=' <(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/pommelwick.desktop) ||
  fail "the launcher entry is in English only"
echo "package test: $(basename "$deb") is lintian-clean"
