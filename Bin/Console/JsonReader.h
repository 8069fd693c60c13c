#ifndef TESSARO_CONSOLE_JSON_READER_H
#define TESSARO_CONSOLE_JSON_READER_H

#include <map>
#include <string>
#include <vector>

namespace tessaro_ns {
namespace Console {

// A JSON value as read: numbers keep their text, so that whole numbers are
// read without a detour through double.
struct JsonValue {
    enum Kind { JSON_NULL, JSON_BOOL, JSON_NUMBER, JSON_STRING, JSON_ARRAY, JSON_OBJECT };
    Kind kind = JSON_NULL;
    bool flag = false;
    std::string text;  // a number's digits or a string's contents
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> members;
};

// Reads one JSON text (RFC 8259; white space may follow it); false, with
// the fault and its line and column in error, for anything else.
bool readJson(const std::string& text, JsonValue& value, std::string& error);

}  // namespace Console
}  // namespace tessaro_ns

#endif
