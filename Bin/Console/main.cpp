// tessaro: the game's core on the command line.

#include <iostream>
#include <string>

#include "Commands.h"
#include "Engine/EngineLevels.h"
#include "Interrupt.h"

namespace {

using tessaro_ns::Console::Arguments;

// One subcommand: main matches name against the first argument and returns what run returns as the
// exit status. The usage text starts with the command's own name, because the help puts only an
// indent or "usage: tessaro " in front of it, and it has no final line end, as both printers add
// one.
struct Command {
    const char* name;
    int (*run)(const Arguments&);
    const char* usage;
};

const Command s_tblCommands[] = {
    {"perft", tessaro_ns::Console::runPerft,
     "perft [--sfen SFEN] [--divide] DEPTH\n"
     "      count the leaves of the legal-move tree (sides alternate, no die);\n"
     "      --divide prints one line per root move in USI notation first"},
    {"moves", tessaro_ns::Console::runMoves,
     "moves [--sfen SFEN] [--die D]\n"
     "      the legal moves the die D leaves to the side to move (1 to 5 a column,\n"
     "      6 any move; default 6), one game-record line each"},
    {"think", tessaro_ns::Console::runThink,
     "think [--sfen SFEN] [--die D] --engine NAME [--movetime MS] [--nodes N]\n"
     "      the move a fresh computer player (LEVELS, default) chooses\n"
     "      under die D; its trace goes to stderr; prints none and exits 1 without\n"
     "      a legal move. level5 searches MS milliseconds (default 200) or N\n"
     "      positions and prints its chance of winning, as 'winrate 0.62'"},
    {"match", tessaro_ns::Console::runMatch,
     "match ENGINE_A ENGINE_B [--games N] [--seed S] [--max-plies P] [--jobs J]\n"
     "      [--movetime MS] [--nodes N] [--json] [--kif-dir DIR] [--csa-dir DIR]\n"
     "      [--sprt ELO0 ELO1 [--alpha P] [--beta Q]] [--shard I/N]\n"
     "      self-play with automatic dice (defaults: 100 games, seed 13579, 256\n"
     "      plies, a draw at the cap, one job per core); colours alternate, A is\n"
     "      black in the first game; game i rolls its dice from seed S XOR\n"
     "      (i * 0x9E3779B9); prints a table, or one JSON object with --json.\n"
     "      An engine may be an outside USI program, usi:COMMAND (quote it with\n"
     "      its arguments): it thinks MS milliseconds a move (default 100) among\n"
     "      the moves the die allows; an illegal answer, or none within twice MS\n"
     "      and 2 s, loses it the game. level5 searches MS milliseconds, or N\n"
     "      positions, a move. --kif-dir and --csa-dir write the record\n"
     "      of game i into DIR (made when missing) as game-i.kifu or game-i.csa,\n"
     "      i from 0 padded to the width of the last index.\n"
     "      --sprt runs a sequential probability ratio test of H0: A is ELO0\n"
     "      stronger, against H1: A is ELO1 stronger (logistic Elo; the trinomial\n"
     "      generalized SPRT over A's wins, draws and losses); it counts the games\n"
     "      in index order, shows the log-likelihood ratio as it goes and stops\n"
     "      once it reaches log((1-Q)/P), H1 accepted, or log(Q/(1-P)), H0\n"
     "      accepted (P and Q, the error rates, default 0.05), or after N games\n"
     "      (default 100000); games played past the decision are left out.\n"
     "      --shard I/N plays only the games of the match whose index is I\n"
     "      modulo N, each as in the whole match; merge-results adds them up"},
    {"merge-results", tessaro_ns::Console::runMergeResults,
     "merge-results [--table] FILE ...\n"
     "      adds the --json results of the shards of one match (match --shard I/N\n"
     "      --json, every I from 0 to N - 1 once) into the JSON the whole match\n"
     "      prints, or its table with --table; the seconds are those of the\n"
     "      longest shard, the jobs those of all shards; shards of different\n"
     "      matches, a shard given twice or missing, or a file that is not such\n"
     "      JSON get a message and exit status 2"},
    {"analyse", tessaro_ns::Console::runAnalyse,
     "analyse FILE [--nodes N] [--movetime MS] [--svg SVGFILE]\n"
     "      level 5's view of every move of a game record (KIF, as play --kif,\n"
     "      match --kif-dir and the window's auto-save write it, or CSA, as\n"
     "      match --csa-dir writes it): the die, the move played, level 5's best\n"
     "      move under that die, the mover's chance of winning before (with the\n"
     "      best move) and after the move, and ? for a move that loses more than\n"
     "      0.10 of it, ?? more than 0.25; each search stops at N positions\n"
     "      (default 20000, the same analysis on every run) or MS milliseconds;\n"
     "      --svg writes a graph of black's chance over the game, marked moves\n"
     "      labelled; a record that cannot be read gets a message naming its\n"
     "      line and exit status 2"},
    {"play", tessaro_ns::Console::runPlay,
     "play [--engine NAME] [--side black|white] [--dice auto|manual] [--seed S]\n"
     "     [--record FILE] [--sfen SFEN] [--kif FILE] [--movetime MS] [--nodes N]\n"
     "     [--trace]\n"
     "      a game against the computer (default engine: default, or usi:COMMAND\n"
     "      for an outside USI engine; it and level5 think MS milliseconds a move,\n"
     "      default 100, level5 N positions when given) on stdin and\n"
     "      stdout; moves like 5453, 2221+ or P*34; type help for the commands\n"
     "      (new starts a new game); every move goes to FILE (default Kifu.txt,\n"
     "      emptied at start, games apart by an empty line) before it is shown;\n"
     "      if a line cannot be written the game goes on and the exit status is\n"
     "      1; --kif FILE keeps the whole game as a KIF record, rewritten after\n"
     "      every move, undo and new game (a failed write is told on stderr and\n"
     "      makes the exit status 1 too); --trace shows the computer's\n"
     "      reasoning on stderr"},
    {"bench", tessaro_ns::Console::runBench,
     "bench [level5]\n"
     "      a fixed workload over the whole core (perft, levels 0 to 4 thinking\n"
     "      under every die, a short match); prints its time, then 'bench N',\n"
     "      a signature that changes only when behaviour does; 'bench level5'\n"
     "      is the same for level 5 alone, thinking a fixed number of positions"},
    {"usi", tessaro_ns::Console::runUsi,
     "usi [--trace]\n"
     "      a USI engine for 5 x 5 shogi on stdin and stdout: options Level\n"
     "      (LEVELS, default level3) and Die (1 to 6, default 6; the die\n"
     "      of every go until set again, 6 for a side in check); go searchmoves\n"
     "      keeps the choice to those moves the die allows; level5 searches go's\n"
     "      movetime, nodes or depth (default 200 ms), reports 'info depth ...\n"
     "      score cp ... nodes ... pv ...' and 'info string winrate 0.62'; --trace\n"
     "      shows the reasoning on stderr"},
};

// A command's usage with LEVELS spelt out from the level table.
std::string usageText(const Command& cmd) {
    std::string text = cmd.usage;
    const std::string mark = "LEVELS";
    // The search is case-sensitive, so "Level", "level5" and "levels 0 to 4" in the texts stay as
    // they are. It resumes at the start of the inserted text, so the level range must not itself
    // contain LEVELS, or the loop would never end.
    for (std::size_t pos = text.find(mark); pos != std::string::npos; pos = text.find(mark, pos)) {
        text.replace(pos, mark.size(), tessaro_ns::Engine::engineLevelRange());
    }
    return text;
}

// Prints the program's help text to the given stream.
void printHelp(std::ostream& out) {
    out << "usage: tessaro COMMAND [OPTIONS]\n"
           "\n"
           "Dice minishogi on the command line. Positions are SFEN texts such as the\n"
           "initial position \"rbsgk/4p/5/P4/KGSBR b - 1\" (ranks from the top, files 5\n"
           "to 1, upper case black, + before a promoted piece, hands like 2Pb or -).\n"
           "\n"
           "Commands:\n";
    // Walking the table means a new entry shows up in the help without a change here. The indent
    // applies only to the first line of a usage; its further lines carry their own.
    for (const Command& cmd : s_tblCommands) {
        out << "  " << usageText(cmd) << "\n";
    }
    // main itself returns only 0 for help and 2 for a missing or unknown command; the other
    // results come from the command that ran. A command that gives these numbers another meaning
    // would make this text wrong.
    out << "\n"
           "Exit status: 0 done, 1 no answer or a failed write (see the command), 2 bad\n"
           "arguments, 130 interrupted by Ctrl-C.\n"
           "Run 'tessaro COMMAND --help' for one command.\n";
}

}  // namespace

int main(int argc, char** argv) {
    // Without a command the help is an error message, so it goes to stderr with status 2, and a
    // pipe reading stdout gets nothing. Help that was asked for goes to stdout with status 0. This
    // test also guards the reading of argv[1] below.
    if (argc < 2) {
        printHelp(std::cerr);
        return 2;
    }
    const std::string name = argv[1];
    // These words are tested before the table, so a command called "help" could never be reached.
    // Anything after them is ignored: "help perft" prints the whole list.
    if (name == "--help" || name == "-h" || name == "help") {
        printHelp(std::cout);
        return 0;
    }
    for (const Command& cmd : s_tblCommands) {
        // The whole name must match, case included, so "Perft" or "per" ends at the unknown
        // command message.
        if (name != cmd.name) {
            continue;
        }
        // Set up only once a command has been found, and before run() starts, so that it is in
        // place for all of the command's work.
        tessaro_ns::Console::setupInterruptExit();
        // The program name and the command are left out. With argc equal to 2 both ends of the
        // range are the same and the list is empty, which is a normal call for commands such as
        // bench.
        const Arguments args(argv + 2, argv + argc);
        // Help wins wherever it stands, before the command sees its arguments, so even "play
        // --record -h" prints the usage rather than taking -h as a file name. Only a whole
        // argument counts: a quoted "usi:engine --help" is a single argument and is passed on.
        for (const std::string& arg : args) {
            if (arg == "--help" || arg == "-h") {
                std::cout << "usage: tessaro " << usageText(cmd) << "\n";
                return 0;
            }
        }
        return cmd.run(args);
    }
    // Reached only when no entry matched. The short hint takes the place of the full help, so the
    // mistyped name stays visible.
    std::cerr << "tessaro: unknown command '" << name << "'; run 'tessaro --help'\n";
    return 2;
}
