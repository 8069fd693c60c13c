#ifndef TESSARO_ENGINE_ENGINE_LEVELS_H
#define TESSARO_ENGINE_ENGINE_LEVELS_H

#include <string>
#include <vector>

namespace tessaro_ns {
namespace Engine {

class EngineBase;

// The computer levels, weakest first: the one list the factory, the
// window's menus and match dialog, and every command of the tool read.
// Adding a level is its engine and one row of this table.
struct EngineLevelInfo {
    const char* name;         // "level0": the factory's name and the tool's
    const char* menuText;     // "Level &0": the window's menu item
    const char* description;  // one line for help texts and lists
    bool searches;            // thinks within search limits (EngineBase::setSearchLimits)
    EngineBase* (*create)();  // a fresh player of the level
};

// The rows, in level order: row i is "level<i>".
const std::vector<EngineLevelInfo>& engineLevels();

// "default" names this level of the table.
extern const char* const DEFAULT_ENGINE_LEVEL;
extern const char* const DEFAULT_ENGINE_NAME;

// The row of a name ("default" gives the default level's), or -1.
int findEngineLevel(const std::string& name);

// The menu text of row index without its mnemonic: "Level 0".
std::string engineLevelCaption(int index);

// "level0 to level5": the range of names, for help texts and messages.
std::string engineLevelRange();

}  // namespace Engine
}  // namespace tessaro_ns

#endif
