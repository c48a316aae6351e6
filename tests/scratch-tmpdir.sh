#!/usr/bin/env bash
# scratch-tmpdir.sh COMMAND [ARG...]: runs COMMAND with TMPDIR set to a
# fresh folder on a memory file system (tmpfs), and removes that folder with
# all it holds when COMMAND ends; the status is COMMAND's.
#
# The tests make and remove many small folders and files in TMPDIR; on a
# disk (ext4 mounted with discard) the slowest test took three times as long. A
# memory file system is used only when it is mounted, lets programs run from
# it (the tests load shared objects they copy there) and has room for
# 1024 MB (a whole run of the tests held some 25 MB there at a time).
# Where none is, COMMAND runs with the environment as it is.
set -u

min_mb=1024
scratch=""

usable() {
  local dir=$1 probe
  [ -d "$dir" ] && [ -w "$dir" ] || return 1
  [ "$(stat -f -c %T "$dir" 2>/dev/null)" = tmpfs ] || return 1
  local free_kb
  free_kb=$(df -Pk "$dir" 2>/dev/null | awk 'NR == 2 { print $4 }')
  [ -n "$free_kb" ] && [ "$free_kb" -ge $((min_mb * 1024)) ] || return 1
  scratch=$(mktemp -d "$dir/korv-tests-XXXXXX" 2>/dev/null) || return 1
  # A mount with noexec refuses to run this even as root.
  probe="$scratch/probe"
  if printf '#!/bin/sh\nexit 0\n' > "$probe" && chmod 700 "$probe" && "$probe" 2>/dev/null; then
    rm -f "$probe"
    return 0
  fi
  rm -rf "$scratch"
  scratch=""
  return 1
}

for dir in ${XDG_RUNTIME_DIR:+"$XDG_RUNTIME_DIR"} /dev/shm /run/shm; do
  usable "$dir" && break
done

if [ -z "$scratch" ]; then
  "$@"
  exit $?
fi

trap 'rm -rf "$scratch"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
TMPDIR=$scratch "$@"
