#!/usr/bin/env bash
# The manual page of korvadel-tab names every command the tool has, in its synopsis and in its
# description: a command added to the tool without a word in the manual fails here.
# Usage: manual_page_test.sh KORVADEL_TAB MANUAL_PAGE
set -euo pipefail
tool=$1
page=$2

commands=$("$tool" --help | sed -n '/^Subcommands:/,$p' | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p')
[ -n "$commands" ] || { echo "no commands in korvadel-tab --help" >&2; exit 1; }

synopsis=$(sed -n '/^\.SH SYNOPSIS/,/^\.SH DESCRIPTION/p' "$page")
description=$(sed -n '/^\.SH DESCRIPTION/,/^\.SH EXIT STATUS/p' "$page")
missing=0
for command in $commands; do
  roff=${command//-/\\-}
  # "settings" heads its own synopsis lines and its description names "settings show|set".
  if ! grep -qxF ".B $roff" <<<"$synopsis" && ! grep -qF "korvadel-tab $command\"" <<<"$synopsis"; then
    echo "the synopsis lacks \"$command\"" >&2
    missing=1
  fi
  if ! grep -qE "^\.B $(sed 's/[\\.]/\\&/g' <<<"$roff")( |$)" <<<"$description"; then
    echo "the description lacks \"$command\"" >&2
    missing=1
  fi
done
exit $missing
