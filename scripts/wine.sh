# Running the Windows builds' programs under wine, for the scripts that
# source this file (from the repository's top folder).

# One wine prefix and one wineserver for a script's Windows programs,
# headless and without questions: no display, no Mono or Gecko installers,
# no menus. Sourced by test.sh and dll-timing.sh.
wine_start() {
  wine_dir=$(mktemp -d)
  export WINEPREFIX=$wine_dir/prefix WINEARCH=win32 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  unset DISPLAY WAYLAND_DISPLAY
  mkdir -p "$WINEPREFIX"
  trap wine_stop EXIT
  local started=$SECONDS
  # Persistent, but not forever: it leaves a minute after the last program
  # even if this script is killed before it can stop it.
  wineserver -p60
  if ! timeout 300 wineboot -i </dev/null >"$wine_dir/boot.log" 2>&1; then
    cat "$wine_dir/boot.log"
    echo "wine: the prefix could not be created"
    return 1
  fi
  echo "wine prefix ready in $((SECONDS - started)) s"
}

wine_stop() {
  [ -n "${wine_dir:-}" ] || return 0
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  rm -rf "$wine_dir"
  wine_dir=
}

# Runs a Windows program from its own folder, where it finds sprdll.dll.
wine_run() {
  local dir=$1
  shift
  (cd "$dir" && timeout 600 wine "$@" </dev/null)
}
