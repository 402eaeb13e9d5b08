#!/bin/sh
# The rooms' floors: every project include names its header by its path from
# the project root (a bare file name would still compile, found beside the
# includer), and a room's code includes only its own headers and those of the
# rooms below it, never a room above or beside it; tests and benchmarks may
# include any room.   Usage: rooms.sh [PROJECT_ROOT]
cd "${1:-$(dirname "$0")/../..}" || exit 1
floor() {
  case $1 in
    arith) echo 1 ;; services) echo 2 ;; frontend) echo 3 ;; vortell|miranth) echo 4 ;;
    window|gallery|web) echo 5 ;; desktop) echo 6 ;; *) echo 0 ;;
  esac
}
may_include() {  # FROM TO
  [ "$1" = "$2" ] || { [ "$(floor "$2")" -gt 0 ] && [ "$(floor "$1")" -gt "$(floor "$2")" ]; }
}
# The sources, found without git (a source package has none), build trees left
# out (debhelper's is obj-TRIPLET, in the source package's tree).
find . -type d \( -name 'build*' -o -name 'obj-*' -o -name dist -o -name node_modules -o -name '.?*' \) -prune -o \
    -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.in' \) -print | sed 's|^\./||' |
  xargs grep -Hn '^#include "' | sed 's/^\([^:]*\):\([0-9]*\):#include "\([^"]*\)".*/\1 \2 \3/' | {
  status=0
  while read -r file line header; do
    if [ "${header%%/*}" = "$header" ]; then
      echo "$file:$line: \"$header\" does not name its room"; status=1
      continue
    fi
    case $file in */test/*|tests/*|bench/*) continue ;; esac
    if ! may_include "${file%%/*}" "${header%%/*}"; then
      echo "$file:$line: ${file%%/*}/ includes $header, of a room above or beside it"; status=1
    fi
  done
  exit $status
}
