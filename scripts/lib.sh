# Sourced by the scripts (not run): the folders they share, the check that a
# private network namespace reaches nothing, Wine's settings and server, and
# the CMake configure line.
# shellcheck shell=bash

KT47_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KT47_BUILD=${KT47_BUILD_ROOT:-$KT47_ROOT/build}
# shellcheck disable=SC2034  # used by the scripts that source this
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver

# kt47_private_namespace NAME [LAB]: brings loopback up, then stops the script
# unless this namespace holds no address beyond loopback; with LAB, beyond
# loopback and the lab's 198.18.0.0/15.
kt47_private_namespace() {
  local name=$1 others
  ip link set lo up
  others=$(ip -4 -o addr show | grep -v ' lo ' | grep inet || true)
  if [ "${2:-}" = LAB ]; then
    others=$(grep -v ' 198\.1[89]\.' <<<"$others" || true)
    [ -z "$others" ] || { echo "$name: refusing to run, this namespace reaches beyond the lab" >&2; exit 1; }
  else
    [ -z "$others" ] || { echo "$name: refusing to run, this namespace has addresses beyond loopback" >&2; exit 1; }
  fi
}

# kt47_wine_env PREFIX: Wine quiet, without the .NET and HTML installers, in PREFIX.
kt47_wine_env() {
  export WINEPREFIX=$1
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
}

# Ends the wineserver of $WINEPREFIX, waits until it is gone and starts one
# here: the wineserver creates Wine's sockets, so it must run in this
# namespace.
kt47_restart_wineserver() {
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w 2>/dev/null || true
  "$WINESERVER" -p
}

# kt47_configure ARCH: configures the build of ARCH (x86_64 or i686) in
# $KT47_BUILD/ARCH. The tests are built for x86_64 only: this machine's
# kernel cannot run 32-bit code.
kt47_configure() {
  local arch=$1 tests=ON
  [ "$arch" = i686 ] && tests=OFF
  cmake -S "$KT47_ROOT" -B "$KT47_BUILD/$arch" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$KT47_ROOT/cmake/toolchain-$arch.cmake" -DKT47_TESTS=$tests >/dev/null
}
