#!/bin/bash
# Runs a program with the learner's folder and the session's runtime folder (where the sound
# libraries keep theirs) in a private folder that is removed afterwards.
#   in_private_dirs.sh PROGRAM [ARGUMENTS...]
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
XDG_DATA_HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" "$@"
