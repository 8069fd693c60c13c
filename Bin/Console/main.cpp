// tessaro: the game's core on the command line.

#include <iostream>
#include <string>

#include "Commands.h"

namespace {

using tessaro_ns::Console::Arguments;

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
};

// Prints the program's help text to the given stream.
void printHelp(std::ostream& out) {
    out << "usage: tessaro COMMAND [OPTIONS]\n"
           "\n"
           "Dice minishogi on the command line. Positions are SFEN texts such as the\n"
           "initial position \"rbsgk/4p/5/P4/KGSBR b - 1\" (ranks from the top, files 5\n"
           "to 1, upper case black, + before a promoted piece, hands like 2Pb or -).\n"
           "\n"
           "Commands:\n";
    for (const Command& cmd : s_tblCommands) {
        out << "  " << cmd.usage << "\n";
    }
    out << "\n"
           "Exit status: 0 done, 1 no answer (see the command), 2 bad arguments.\n"
           "Run 'tessaro COMMAND --help' for one command.\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        printHelp(std::cerr);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        printHelp(std::cout);
        return 0;
    }
    for (const Command& cmd : s_tblCommands) {
        if (name != cmd.name) {
            continue;
        }
        const Arguments args(argv + 2, argv + argc);
        for (const std::string& arg : args) {
            if (arg == "--help" || arg == "-h") {
                std::cout << "usage: tessaro " << cmd.usage << "\n";
                return 0;
            }
        }
        return cmd.run(args);
    }
    std::cerr << "tessaro: unknown command '" << name << "'; run 'tessaro --help'\n";
    return 2;
}
