#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace app {

/**
 * A token of the user's for an error line: control and non-ASCII bytes as \xNN, cut after
 * max_chars so that one bad argument cannot flood the terminal or break the line.
 */
inline std::string printable(std::string_view token, std::size_t max_chars = 32) {
    std::string out;
    for (std::size_t i = 0; i < token.size(); ++i) {
        if (i == max_chars) {
            out += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(token[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

/** printable(token) in single quotes. */
inline std::string quote(std::string_view token) {
    return "'" + printable(token) + "'";
}

}  // namespace app
