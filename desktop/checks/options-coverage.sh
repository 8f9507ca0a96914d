#!/usr/bin/env bash
# Every option that `kestrel-frames --help` and each command's `--help` print must be in the
# manual page (in that command's section) and be offered by the bash completion after that
# command; the zsh completion must name it too. Value completion is tried where it matters:
# formats, overlay positions, folders for -o, videos for the positional arguments.
#
# Usage: options-coverage.sh PROGRAM MANUAL.1 BASH_COMPLETION ZSH_COMPLETION
set -euo pipefail
program=$(realpath "$1") manual=$(realpath "$2")
bash_completion=$(realpath "$3") zsh_completion=$(realpath "$4")
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

options_in() { grep -oE '(^|[][ ,|(])--?[A-Za-z][A-Za-z0-9-]*' | sed -E 's/^[][ ,|(]//' | sort -u; }

general_help=$("$program" --help 2>/dev/null)
# Commands appear as usage lines ("kestrel-frames export ...") or in a "Commands:" list.
commands=$({
    sed -nE 's/^ *(Usage: *)?kestrel-frames ([a-z][a-z-]*).*/\2/p' <<<"$general_help"
    awk '/^[A-Za-z ]*[Cc]ommands:/ {on = 1; next} /^ *$/ {on = 0} on && $1 ~ /^[a-z][a-z-]*$/ {print $1}' <<<"$general_help"
} | sort -u)
[ -n "$commands" ] || fail "no command found in kestrel-frames --help"

# The manual in plain words: roff's escaped minus is a minus.
manual_text=$(sed -e 's/\\-/-/g' -e 's/\\&//g' "$manual")
manual_section() { # the text from ".SS NAME" or ".SH NAME" to the next heading
    awk -v want="$1" '/^\.S[SH] /{on = ($2 == want)} on' <<<"$manual_text"
}

bash_offers() { # bash_offers WORD... : what Tab offers after these words (the last is completed)
    local words=("$@")
    bash --norc --noprofile -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
        COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
        _kestrel_frames kestrel-frames "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
        printf "%s\n" "${COMPREPLY[@]}"' _ "$bash_completion" "${words[@]}"
}

all_command_options=""
for command in $commands; do
    options=$("$program" "$command" --help 2>/dev/null | options_in)
    [ -n "$options" ] || fail "kestrel-frames $command --help lists no option"
    all_command_options+=$'\n'"$options"
    section=$(manual_section "$command")
    [ -n "$section" ] || fail "the manual has no section for $command"
    offered=$(bash_offers kestrel-frames "$command" -)
    zsh_branch=$(awk -v want="    $command)" '$0 == want {on = 1} on && /;;/ {on = 0} on' "$zsh_completion")
    for option in $options; do
        grep -qE -- "(^|[^A-Za-z0-9-])$option([^A-Za-z0-9-]|$)" <<<"$section" ||
            fail "the manual's $command section lacks $option"
        grep -qxF -- "$option" <<<"$offered" || fail "bash completion of '$command -' lacks $option"
        grep -qE -- "[{ ,'()]$option[=+[,}]" <<<"$zsh_branch" || fail "zsh completion of $command lacks $option"
    done
done

# Options of the program itself (not of a command): the manual's OPTIONS and the first word.
global=$(comm -23 <(options_in <<<"$general_help") <(sort -u <<<"$all_command_options"))
offered=$(bash_offers kestrel-frames -)
for option in $global; do
    grep -qE -- "(^|[^A-Za-z0-9-])$option([^A-Za-z0-9-]|$)" <<<"$(manual_section OPTIONS)" ||
        fail "the manual's OPTIONS lack $option"
    grep -qxF -- "$option" <<<"$offered" || fail "bash completion of 'kestrel-frames -' lacks $option"
done
for command in $commands; do
    grep -qxF "$command" <<<"$(bash_offers kestrel-frames '')" || fail "bash completion lacks the command $command"
done

# Values: formats, overlay positions, folders for the output, videos for the arguments.
expect_offers() { # expect_offers "EXPECTED WORDS" WORD...
    local expected=$1; shift
    local got; got=$(bash_offers "$@" | sort | tr '\n' ' ' | sed 's/ $//')
    [ "$got" = "$expected" ] || fail "Tab after '$*' offers '$got', not '$expected'"
}
if grep -qx export <<<"$commands"; then
    expect_offers "heic jpg png webp" kestrel-frames export -f ''
    expect_offers "bottom-left bottom-right top-left top-right" kestrel-frames export --overlay ''
    files=$(mktemp -d)
    trap 'rm -rf "$files"' EXIT
    mkdir "$files/stills"
    touch "$files/clip.mp4" "$files/CLIP2.MOV" "$files/notes.txt"
    cd "$files"
    expect_offers "stills" kestrel-frames export -o ''
    expect_offers "CLIP2.MOV clip.mp4 stills" kestrel-frames export -o stills ''
fi
if grep -qx sheet <<<"$commands"; then
    expect_offers "jpg png webp" kestrel-frames sheet -f ''
fi

if command -v zsh >/dev/null; then
    zsh -n "$zsh_completion" || fail "the zsh completion does not parse"
fi

[ $failures -eq 0 ] || exit 1
echo "manual and completion cover every option of: $(echo $commands) and the program's own"
