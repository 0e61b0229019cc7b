#pragma once
// Quoting for SQL text put together by the program itself.

#include <string>
#include <string_view>

namespace ado {

// `text` between two `quote`s, every `quote` in it doubled: a text literal with '\'', a name with '"'.
inline std::string quotedSql(std::string_view text, char quote) {
    std::string result(1, quote);
    for (const char c : text) {
        result += c;
        if (c == quote) result += c;
    }
    return result + quote;
}

}  // namespace ado
