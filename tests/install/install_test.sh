#!/usr/bin/env bash
# install_test.sh BUILD_DIR: installs the build into a temporary prefix and plays the installed
# program headless, from a folder of its own, without a display.
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "install test: $*" >&2
  exit 1
}

prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >"$tmp/install.txt" || fail "cmake --install failed: $(cat "$tmp/install.txt")"
for f in games/pommelwick share/applications/pommelwick.desktop share/man/man6/pommelwick.6.gz \
  share/doc/pommelwick/copyright share/doc/pommelwick/changelog.gz \
  share/icons/hicolor/48x48/apps/pommelwick.png share/icons/hicolor/256x256/apps/pommelwick.png \
  share/pommelwick/assets/manifest.txt share/pommelwick/assets/main_bg.png; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/games/pommelwick" ] || fail "the program is not executable"
grep -q '^Exec=pommelwick$' "$prefix/share/applications/pommelwick.desktop" || fail "the launcher does not start pommelwick"
grep -q '^Icon=pommelwick$' "$prefix/share/applications/pommelwick.desktop" || fail "the launcher has no icon"
[ ! -e "$prefix/share/pommelwick/assets/.stamps" ] || fail "the generator's stamps are installed"

program="$prefix/games/pommelwick"
mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
# Asking the program about itself needs no display.
version="$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version)" || fail "--version failed"
[[ "$version" == "pommelwick "[0-9]* ]] || fail "--version printed \"$version\""
env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help >help.txt || fail "--help failed"
grep -q "F11" help.txt || fail "--help does not list the keys"

printf 'wait 1\ntap 398 236\nwait 3\nscreenshot title\n' >script.txt
env -u DISPLAY -u WAYLAND_DISPLAY "$program" --headless --strict-assets --script script.txt --screenshots shots \
  --trace trace.jsonl --data-dir data >out.txt 2>&1 || fail "the installed program failed: $(cat out.txt)"
[ -s shots/title.png ] || fail "no screenshot"
grep -q '"ev":"scene","name":"Main_Screen"' trace.jsonl || fail "the title screen never came"
grep -q "content from \"$prefix/share/pommelwick/assets\"" data/pommelwick.log ||
  fail "the content did not come from the installed folder: $(grep 'content from' data/pommelwick.log)"
[ ! -s out.txt ] || fail "the console was not quiet: $(cat out.txt)"
echo "install test: the installed program played from $tmp/elsewhere"
