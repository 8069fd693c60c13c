# Sourced, not run: prepares the project's Japanese Wine prefix (see
# wine-prefix.sh) and exports what every Wine program of the project runs
# with, so that the game's Japanese menus and dialogs are readable.
#
#   source scripts/wine-env.sh                 # run in the prefix itself
#   source scripts/wine-env.sh DIR             # run in a lasting copy of it in DIR
#   source scripts/wine-env.sh --prefix DIR    # run in the prepared prefix DIR as it is
#
# Exports WINEPREFIX and the variables of scripts/wine.env (LANG=ja_JP.UTF-8,
# WINEDEBUG=-all, WINEDLLOVERRIDES); unsets LC_ALL, LC_CTYPE and LC_MESSAGES,
# so that LANG rules and a single command can still ask for LC_ALL=C output.
# Returns non-zero when the prefix cannot be prepared.
tessaro_wine_dir=$(dirname "${BASH_SOURCE[0]}")
case ${1:-} in
    --prefix) tessaro_wine_prefix=${2:?"usage: source wine-env.sh [DIR | --prefix DIR]"} ;;
    "") tessaro_wine_prefix=$(bash "$tessaro_wine_dir/wine-prefix.sh") || return 1 ;;
    *) tessaro_wine_prefix=$(bash "$tessaro_wine_dir/wine-prefix.sh" --keep "$1") || return 1 ;;
esac
unset LC_ALL LC_CTYPE LC_MESSAGES
while IFS= read -r tessaro_wine_line; do
    case $tessaro_wine_line in
        "" | "#"*) ;;
        *) export "${tessaro_wine_line?}" ;;
    esac
done < "$tessaro_wine_dir/wine.env"
export WINEPREFIX=$tessaro_wine_prefix
unset tessaro_wine_dir tessaro_wine_prefix tessaro_wine_line
