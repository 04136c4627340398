#!/usr/bin/env bash
# The bash completion of page-removal, loaded as bash-completion loads it,
# asked as bash asks it (COMP_WORDS, COMP_CWORD) for what follows each
# command line, in a folder of known files.
#
#   bash_completion_test.sh COMPLETION_FILE
set -euo pipefail

completion=$(realpath "$1")
folder=$(mktemp -d "${TMPDIR:-/tmp}/page-removal-completion.XXXXXX")
trap 'rm -rf "$folder"' EXIT
library=/usr/share/bash-completion/bash_completion
[ -f "$library" ] || { echo "FAIL: bash-completion is not installed (scripts/setup.sh --test installs it)" >&2; exit 1; }

cd "$folder"
mkdir results scans
touch a.pdf b.PDF notes.txt password.txt ./-dash.pdf scans/c.pdf

failures=0
# expect "WORDS..." "EXPECTED REPLIES, sorted, one space apart": the last
# word is the one being completed.
expect() {
    local line=$1 expected=$2 replies
    replies=$(bash --norc --noprofile -c '
        source "$1" && source "$2"
        read -r -a COMP_WORDS <<<"$3"
        [[ $3 == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMP_LINE=$3
        COMP_POINT=${#COMP_LINE}
        _page_removal page-removal "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}" | sort | paste -sd " "
    ' test "$library" "$completion" "$line")
    if [ "$replies" != "$expected" ]; then
        echo "FAIL: '$line' completes to '$replies', not '$expected'" >&2
        failures=$((failures + 1))
    fi
}

expect "page-removal --re" "--remove --replace-input"
expect "page-removal --" "-- --help --keep --output-dir --password-file --remove --replace-input --verbose --version"
expect "page-removal --remove 5-8 " "a.pdf b.PDF results scans"
expect "page-removal --remove 5-8 a.pdf s" "scans"
expect "page-removal --remove 5-8 a.pdf scans/" "scans/c.pdf"
expect "page-removal --remove " ""
expect "page-removal --keep=" ""
expect "page-removal --remove 1 --output-dir " "results scans"
expect "page-removal --remove 1 --output-dir=r" "results"
expect "page-removal --remove 1 --password-file pa" "password.txt"
expect "page-removal --remove 1 --password-file -" "- -dash.pdf"
expect "page-removal --remove 1 -- -" "-dash.pdf"

[ "$failures" -eq 0 ] || exit 1
echo "the completion completes options, folders and files"
