/*
 * Keeps one table of the engine levels, each row pairing a name and menu text with a function that
 * creates the engine. Lookup by name yields a row index, which the caption function takes back.
 * The range text comes from the first and last rows, so row order matters.
 */
#include "Engine/EngineLevels.h"

#include "EngineLevel0.h"
#include "EngineLevel1.h"
#include "EngineLevel2.h"
#include "EngineLevel3.h"
#include "EngineLevel4.h"
#include "EngineLevel5.h"

namespace tessaro_ns {
namespace Engine {

namespace {

// Gives each engine class a plain function of the same signature, so the table can store its
// address.
template <class TEngine>
EngineBase* createLevel() {
    return new TEngine();
}

}  // namespace

// Must match a table name exactly, or looking up "default" gives -1.
const char* const DEFAULT_ENGINE_LEVEL = "level3";
const char* const DEFAULT_ENGINE_NAME = "default";

const std::vector<EngineLevelInfo>& engineLevels() {
    static const std::vector<EngineLevelInfo> s_tblLevels = {
        {"level0", "Level &0", "plays a random move the die allows", false,
         &createLevel<EngineLevel0>},
        {"level1", "Level &1", "leaves the rival the fewest replies, with a little chance", false,
         &createLevel<EngineLevel1>},
        {"level2", "Level &2",
         "level 1 that takes a mate, sees a mate threat and shuns a stuck rival", false,
         &createLevel<EngineLevel2>},
        {"level3", "Level &3", "judges each move one move deep (the default)", false,
         &createLevel<EngineLevel3>},
        {"level4", "Level &4", "plays as level 3", false, &createLevel<EngineLevel4>},
        {"level5", "Level &5", "searches ahead through the rival's dice and estimates its chance",
         true, &createLevel<EngineLevel5>},
    };
    return s_tblLevels;
}

// Returns the row index, or -1 for an unknown name; "default" becomes "level3" and gives 3.
int findEngineLevel(const std::string& name) {
    const std::string& wanted = (name == DEFAULT_ENGINE_NAME) ? DEFAULT_ENGINE_LEVEL : name;
    const std::vector<EngineLevelInfo>& tbl = engineLevels();
    for (size_t i = 0; i < tbl.size(); ++i) {
        if (wanted == tbl[i].name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Drops each '&', so "Level &3" becomes "Level 3". The index is not checked, so rule out -1 first.
std::string engineLevelCaption(int index) {
    std::string caption;
    for (const char* ch = engineLevels()[index].menuText; *ch != '\0'; ++ch) {
        if (*ch != '&') {
            caption += *ch;
        }
    }
    return caption;
}

std::string engineLevelRange() {
    const std::vector<EngineLevelInfo>& tbl = engineLevels();
    return std::string(tbl.front().name) + " to " + tbl.back().name;
}

}  // namespace Engine
}  // namespace tessaro_ns
