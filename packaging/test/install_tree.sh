#!/bin/bash
# install_tree.sh BUILD_DIR SCRATCH: installs the build into SCRATCH (as DESTDIR, prefix
# /usr, as the package does) and checks the tree a desktop and xscreensaver rely on.
set -u
build=$1 root=$2
status=0
fail() { echo "FAIL: $*"; status=1; }
rm -rf "$root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
usr=$root/usr

for command in vortell miranth attractor-gallery; do
  [ -x "$usr/bin/$command" ] || { fail "no executable bin/$command"; continue; }
  version=$("$usr/bin/$command" --version) || fail "$command --version: status $?"
  [[ $version =~ ^$command\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$command --version says '$version'"
done

# Every option a command's --help lists has its place in the man page.
for command in vortell miranth attractor-gallery "attractor-gallery index" "attractor-gallery check-record"; do
  name=${command%% *}
  page=$(ls "$usr"/share/man/man?/"$name".?.gz 2>/dev/null | head -1)
  [ -n "$page" ] || continue
  for option in $($usr/bin/$command --help | grep -oE '^ +(-[a-z],)?--[a-z-]+' | grep -oE -- '--[a-z-]+$'); do
    # In roff \-\-seed, not the start of \-\-seeds or \-\-seed\-list.
    zcat "$page" | grep -qE -- "${option//-/\\\\-}([^a-z\\]|\\\\[^-]|$)" || fail "man page of $name: no $option (from $command --help)"
  done
done

for page in man6/vortell.6 man6/miranth.6 man1/attractor-gallery.1; do
  file=$usr/share/man/$page.gz
  gzip -t "$file" 2>/dev/null || { fail "no gzipped man page $page.gz"; continue; }
  zcat "$file" | grep -q '@[A-Z_]*@' && fail "$page: unreplaced @VARIABLE@"
  warnings=$(zcat "$file" | groff -man -ww -z -Tutf8 2>&1)
  [ -z "$warnings" ] || fail "$page: $warnings"
done

# The changes, newest first, the newest of this version.
changelog=$usr/share/doc/attractors/changelog.gz
version=$("$usr/bin/vortell" --version | cut -d' ' -f2)
[ "$(zcat "$changelog" 2>/dev/null | head -1)" = "attractors ($version) unstable; urgency=medium" ] ||
  fail "changelog.gz does not begin with version $version: $(zcat "$changelog" 2>&1 | head -1)"

# The Slurm job script, an example that runs as it is.
example=$usr/share/doc/attractor-gallery/examples/atlas-array.sh
[ -x "$example" ] && sh -n "$example" || fail "no runnable share/doc/attractor-gallery/examples/atlas-array.sh"

# The licence goes with the commands.
grep -q '^License: Expat' "$usr/share/doc/attractors/copyright" 2>/dev/null || fail "no licence in share/doc/attractors/copyright"

for program in vortell miranth; do
  desktop=$usr/share/applications/$program.desktop
  if [ -f "$desktop" ]; then
    # Not even a hint (such as two main categories, which list a program twice in menus).
    out=$(desktop-file-validate "$desktop" 2>&1)
    [ $? -eq 0 ] && [ -z "$out" ] || fail "$program.desktop: $out"
    grep -qx "Exec=$program" "$desktop" || fail "$program.desktop does not start $program"
    grep -qx "Icon=$program" "$desktop" || fail "$program.desktop does not name the icon $program"
  else
    fail "no $program.desktop"
  fi
  metainfo=$usr/share/metainfo/invalid.attractors.$program.metainfo.xml
  if [ -f "$metainfo" ]; then
    # No error or warning but one: the project has no web site to name as its
    # homepage (AppStream 1.0 warns of that; 0.16 does not).
    out=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1)
    grep -E '^ *[EW]: ' <<<"$out" | grep -qv ': url-homepage-missing$' && fail "$program.metainfo.xml: $out"
    grep -q 'Validation was successful' <<<"$out" || grep -q 'url-homepage-missing' <<<"$out" ||
      fail "$program.metainfo.xml: $out"
    [ "$(xmllint --xpath 'string(/component/launchable[@type="desktop-id"])' "$metainfo")" = "$program.desktop" ] ||
      fail "$program.metainfo.xml does not launch $program.desktop"
    [ "$(xmllint --xpath 'string(/component/releases/release[1]/@version)' "$metainfo")" = "$("$usr/bin/$program" --version | cut -d' ' -f2)" ] ||
      fail "$program.metainfo.xml: its newest release is not this version"
  else
    fail "no invalid.attractors.$program.metainfo.xml"
  fi
  # Each icon has its size and an alpha channel, and is clear at its corners,
  # so that it sits on any theme's background.
  for size in 16 22 24 32 48 64 128 256; do
    icon=$usr/share/icons/hicolor/${size}x${size}/apps/$program.png
    [ -f "$icon" ] || { fail "no ${size}x${size} icon for $program"; continue; }
    kind=$(identify -format '%m %w %h %A' "$icon" 2>&1)
    [[ $kind =~ ^PNG\ $size\ $size\ (True|Blend)$ ]] || fail "$icon is '$kind', not a ${size}x${size} PNG with alpha"
    # (The alpha of two corners, as ImageMagick 6 and 7 both print it.)
    corners=$(convert "$icon" -format '%[fx:p{0,0}.a] %[fx:p{w-1,h-1}.a]' info: 2>/dev/null)
    [ "$corners" = "0 0" ] || fail "$icon is not clear at its corners (alpha $corners)"
  done

  hack=$usr/libexec/xscreensaver/$program
  [ -L "$hack" ] || fail "no xscreensaver hack link $hack"
  [ "$(readlink -f "$hack")" = "$(readlink -f "$usr/bin/$program")" ] || fail "$hack leads to '$(readlink "$hack")'"
  "$hack" --version >/dev/null || fail "$hack --version: status $?"
  settings=$usr/share/xscreensaver/config/$program.xml
  if xmllint --noout "$settings"; then
    [ "$(xmllint --xpath 'string(/screensaver/@name)' "$settings")" = "$program" ] || fail "$program.xml: wrong name"
    [ "$(xmllint --xpath 'string(/screensaver/command/@arg)' "$settings")" = "--root" ] || fail "$program.xml: no --root"
    [ -n "$(xmllint --xpath 'string(/screensaver/_description)' "$settings")" ] || fail "$program.xml: no description"
    # Each setting is an option of the program, in its --help, which takes
    # the setting's lowest and highest values (a seed for a string), all but
    # the default, which the dialog leaves off the command line: with no
    # display to open, the program then stops with status 1, not 2. One past
    # either end it refuses (status 2): the ranges agree.
    count=$(xmllint --xpath 'count(//number|//string)' "$settings")
    [ "$count" -ge 3 ] || fail "$program.xml: $count settings"
    for i in $(seq "$count"); do
      item="(//number|//string)[$i]"
      arg=$(xmllint --xpath "string($item/@arg)" "$settings")
      option=${arg%% *}
      [[ $arg == "$option %" ]] || fail "$program.xml: setting $i has the arg '$arg'"
      "$usr/bin/$program" --help | grep -q -- "^ *$option " || fail "$program.xml: $option is not in $program --help"
      if [ "$(xmllint --xpath "name($item)" "$settings")" = string ]; then
        values="0 65535"
      else
        default=$(xmllint --xpath "string($item/@default)" "$settings")
        values=$(for v in low high; do xmllint --xpath "string($item/@$v)" "$settings"; echo; done | grep -vx -- "$default")
        [ -n "$default" ] || fail "$program.xml: $option has no default"
        for beyond in "$(xmllint --xpath "string($item/@low) - 1" "$settings")" \
                      "$(xmllint --xpath "string($item/@high) + 1" "$settings")"; do
          env -u DISPLAY -u WAYLAND_DISPLAY -u XSCREENSAVER_WINDOW "$usr/bin/$program" --root "$option" "$beyond" \
            >/dev/null 2>&1 </dev/null
          s=$?
          [ $s -eq 2 ] || fail "$program.xml: $program --root $option $beyond: status $s, not 2 (refused)"
        done
      fi
      for value in $values; do
        env -u DISPLAY -u WAYLAND_DISPLAY -u XSCREENSAVER_WINDOW "$usr/bin/$program" --root "$option" "$value" \
          >/dev/null 2>&1 </dev/null
        s=$?
        [ $s -eq 1 ] || fail "$program.xml: $program --root $option $value: status $s, not 1 (no display)"
      done
    done
    # Each checkbox's words, which the dialog adds when it is ticked, are an
    # option of the program that it takes (status 1 with no display, not 2).
    booleans=$(xmllint --xpath 'count(//boolean)' "$settings")
    [ "$booleans" -ge 1 ] || fail "$program.xml: no checkbox"
    for i in $(seq "$booleans"); do
      words=$(xmllint --xpath "string((//boolean)[$i]/@arg-set)" "$settings")
      [ -n "$words" ] || fail "$program.xml: checkbox $i adds no option"
      "$usr/bin/$program" --help | grep -q -- "^ *${words%% *} " || fail "$program.xml: ${words%% *} is not in $program --help"
      # shellcheck disable=SC2086 # the dialog's words, split as its command line splits them
      env -u DISPLAY -u WAYLAND_DISPLAY -u XSCREENSAVER_WINDOW "$usr/bin/$program" --root $words >/dev/null 2>&1 </dev/null
      s=$?
      [ $s -eq 1 ] || fail "$program.xml: $program --root $words: status $s, not 1 (no display)"
    done
  else
    fail "$settings is missing or not well-formed"
  fi
done
[ $status -eq 0 ] && echo "ok: the installed tree is complete ($(find "$root" -type f -o -type l | wc -l) files)"
exit $status
