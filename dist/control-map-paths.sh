# The game reads a control map named with -C (or /C) from the folder it runs
# in, not from the one the player typed the command in. A relative name of
# a file that exists where the command was started becomes absolute;
# anything else is passed as typed, for the game's own folder (where the
# installed maps/ is linked). The game takes the argument after any option
# whose second character is C as the map, and examines it as an argument in
# its turn: a name that is itself an option is left alone.
# Runs on the positional parameters of the shell that reads it.
map_is_next=false
arguments_left=$#
while [ "$arguments_left" -gt 0 ]; do
    argument=$1
    shift
    arguments_left=$((arguments_left - 1))
    if $map_is_next && [ -n "$argument" ] && [ -e "$argument" ]; then
        case $argument in
        /* | -*) ;;
        *) argument=$PWD/$argument ;;
        esac
    fi
    case $argument in
    -C* | /C) map_is_next=true ;;
    *) map_is_next=false ;;
    esac
    set -- "$@" "$argument"
done
unset map_is_next arguments_left argument
