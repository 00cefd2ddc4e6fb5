#!/usr/bin/env bash
# check_package.sh BUILD PREFIX VERSION "PROGRAM..." MAN_PAGES(yes|no)
# Builds the Debian package from BUILD into a throwaway folder, unpacks it there and checks what
# an installed system would find. Exit status 77: the machine lacks a packaging tool.
set -euo pipefail
build=$1 prefix=$2 version=$3 man_pages=$5
read -r -a programs <<<"$4"

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup)"; exit 77; }
done
if [ "$prefix" != /usr ]; then
  echo "SKIP: the build installs into $prefix; the package is made from a build for /usr"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log"
  exit 1
}
package=("$work"/out/halvo-player_"$version"_*.deb)
[ -f "${package[0]}" ] || { cat "$work/cpack.log"; echo "FAIL: no halvo-player_${version}_*.deb"; exit 1; }
root=$work/root
dpkg-deb -x "${package[0]}" "$root"

# Libraries found by dpkg-shlibdeps, and what the program runs besides.
depends=$(dpkg-deb -f "${package[0]}" Depends)
for needed in libqt6widgets6 libgstreamer1.0-0 gstreamer1.0-plugins-good gstreamer1.0-libav \
  dosfstools pkexec; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done

# Every user program, and nothing else, in /usr/bin; each answers --help.
installed=$(ls "$root/usr/bin" | sort | tr '\n' ' ')
expected=$(printf '%s\n' "${programs[@]}" | sort | tr '\n' ' ')
[ "$installed" = "$expected" ] || fail "/usr/bin holds '$installed', expected '$expected'"
for program in "${programs[@]}"; do
  out=$(timeout 60 "$root/usr/bin/$program" --help 2>&1) || fail "$program --help: status $?"
  [[ $out == *Usage:* ]] || fail "$program --help printed no usage: $out"
  if [ "$man_pages" = yes ]; then
    [ -s "$root/usr/share/man/man1/$program.1.gz" ] || fail "no manual page for $program"
  fi
  [ -e "$root/usr/share/bash-completion/completions/$program" ] || fail "no completion for $program"
done
out=$(timeout 60 "$root/usr/bin/halvo-player" --version 2>&1) || fail "halvo-player --version: status $?"
[ "$out" = "halvo-player $version" ] || fail "halvo-player --version printed: $out"

# pkexec runs the helper only at the path the polkit action names.
helper=/usr/libexec/halvo/halvo-format-card
[ -x "$root$helper" ] || fail "the format helper is not at $helper"
policy=$root/usr/share/polkit-1/actions/org.halvo.player.format-card.policy
grep -q "<annotate key=\"org.freedesktop.policykit.exec.path\">$helper</annotate>" "$policy" ||
  fail "the polkit action does not name $helper"

# halvo-motion sheet runs its sheet maker from where the package puts it.
[ -x "$root/usr/libexec/halvo/halvo-motion-sheet" ] || fail "no /usr/libexec/halvo/halvo-motion-sheet"

desktop=$root/usr/share/applications/halvo-player.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'MimeType=video/x-msvideo;video/avi;video/msvideo;' "$desktop" || fail "desktop MIME types"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.halvo.player.metainfo.xml" ||
  fail "appstreamcli validate"
for side in 16 22 24 32 48 64 128 256; do
  [ -s "$root/usr/share/icons/hicolor/${side}x$side/apps/halvo-player.png" ] ||
    fail "no ${side}x$side icon"
done
[ -s "$root/usr/share/doc/halvo-player/copyright" ] || fail "no copyright file"

if command -v lintian >/dev/null; then
  lintian --fail-on error "${package[0]}" 2>/dev/null || fail "lintian found errors"
fi

[ "$failures" -eq 0 ] || exit 1
echo "halvo-player_$version: $(dpkg-deb -f "${package[0]}" Installed-Size) KiB installed, all checks pass"
