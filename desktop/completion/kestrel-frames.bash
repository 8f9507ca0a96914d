# bash completion for kestrel-frames                         -*- shell-script -*-

_kestrel_frames_videos='mp4|m4v|mov|qt|mkv|webm|avi|ts|m2ts|mts|mpg|mpeg|vob|wmv|asf|flv|3gp|3g2|mxf|ogv|ogg|dv'

_kestrel_frames() {
    local cur prev words cword
    _init_completion || return

    local command=""
    local i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            export | probe | scenes | sheet | version)
                command=${words[i]}
                break
                ;;
        esac
        # Only the first word names a command; anything else means the window.
        break
    done

    case $command in
        export)
            case $prev in
                -o | --output)
                    _filedir -d
                    return
                    ;;
                -f | --format)
                    COMPREPLY=($(compgen -W 'png jpg heic webp' -- "$cur"))
                    return
                    ;;
                --overlay)
                    COMPREPLY=($(compgen -W 'top-left top-right bottom-left bottom-right' -- "$cur"))
                    return
                    ;;
                --label-style)
                    COMPREPLY=($(compgen -W 'outline backdrop' -- "$cur"))
                    return
                    ;;
                --from)
                    _filedir
                    return
                    ;;
                --report)
                    _filedir '@(html|json)'
                    return
                    ;;
                --depth)
                    COMPREPLY=($(compgen -W '8 16' -- "$cur"))
                    return
                    ;;
                --every | --every-frames | --at | -q | --quality | --effort | --font-size | \
                    --pattern | --start-index | --zero-padding | -j | --jobs | --threads | \
                    --min-shot | --from-time | --to-time)
                    return
                    ;;
            esac
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W '-o --output --every --every-frames --at --scenes
                    --min-shot --from-time --to-time --sharpest --skip-similar -f --format
                    -q --quality --depth --lossless --effort --overlay --font-size --label-style --pattern
                    --no-numbering --start-index --zero-padding --json --dry-run --keyframes
                    -j --jobs --threads --from --resume --report -h --help' -- "$cur"))
                return
            fi
            ;;
        probe)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W '--json -h --help' -- "$cur"))
                return
            fi
            ;;
        scenes)
            case $prev in
                --sensitivity | --min-shot)
                    return
                    ;;
            esac
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W '--sensitivity --min-shot --json --csv -h --help' -- "$cur"))
                return
            fi
            ;;
        version)
            COMPREPLY=($(compgen -W '--verbose --json -h --help' -- "$cur"))
            return
            ;;
        sheet)
            case $prev in
                -o | --output)
                    _filedir 'png|jpg|jpeg|webp'
                    return
                    ;;
                -f | --format)
                    COMPREPLY=($(compgen -W 'png jpg webp' -- "$cur"))
                    return
                    ;;
                --columns | --rows | --every | --width | -q | --quality)
                    return
                    ;;
            esac
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W '-o --output --columns --rows --every --width -f --format
                    -q --quality --json -h --help' -- "$cur"))
                return
            fi
            ;;
        *)
            if ((cword == 1)); then
                if [[ $cur == -* ]]; then
                    COMPREPLY=($(compgen -W '-h --help -v --version --verbose' -- "$cur"))
                    return
                fi
                COMPREPLY=($(compgen -W 'export probe scenes sheet version' -- "$cur"))
            fi
            ;;
    esac

    _filedir "$_kestrel_frames_videos"
} &&
    complete -F _kestrel_frames kestrel-frames

# ex: filetype=sh
