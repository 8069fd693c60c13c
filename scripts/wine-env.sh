# Sourced, not run: prepares the project's Japanese Wine prefix (see
# wine-prefix.sh) and exports what every Wine program of the project runs
# with, so that the game's Japanese menus and dialogs are readable.
#
#   source scripts/wine-env.sh          # run in the prefix itself
#   source scripts/wine-env.sh DIR      # run in a lasting copy of it in DIR
#
# Exports WINEPREFIX, LANG=ja_JP.UTF-8 (no LC_ALL, so a single command can
# still ask for LC_ALL=C output), WINEDEBUG=-all and WINEDLLOVERRIDES (no
# .NET or Gecko installer prompts). Returns non-zero when the prefix cannot
# be prepared.
if [ -n "${1:-}" ]; then
    tessaro_wine_prefix=$(bash "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh" --keep "$1") || return 1
else
    tessaro_wine_prefix=$(bash "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh") || return 1
fi
unset LC_ALL LC_CTYPE LC_MESSAGES
export WINEPREFIX=$tessaro_wine_prefix LANG=ja_JP.UTF-8 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset tessaro_wine_prefix
