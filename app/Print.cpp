#include "app/Print.h"

#include <algorithm>
#include <iostream>
#include <regex>

namespace app {

namespace {

PrintSink& sink() {
    static PrintSink s;
    return s;
}

void reallyPrint(std::string_view line) {
    if (sink()) {
        sink()(line);
    } else {
        std::cerr << line << '\n';
    }
}

constexpr const char* kSecretWords = "password|passwd|pwd|mdp|token|key|secret|cookie|authorization";

const std::string kIndentStep = "    ";

void dump(const platform::Json& value, const std::string& indent, const std::string& head,
          std::vector<std::string>& out) {
    if (value.is_object() || value.is_array()) {
        const bool isObject = value.is_object();
        out.push_back(indent + head + (isObject ? "{" : "["));
        std::size_t index = 0;
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string key = isObject ? it.key() : std::to_string(++index);
            const std::string childHead = "[" + key + "] => ";
            if (isObject && isSecretKey(key)) {
                out.push_back(indent + kIndentStep + childHead + "***");
            } else {
                dump(*it, indent + kIndentStep, childHead, out);
            }
        }
        out.push_back(indent + (isObject ? "}" : "]"));
        return;
    }
    out.push_back(indent + head + platform::toJsonText(value));
}

}  // namespace

bool isSecretKey(std::string_view key) {
    static const std::regex secret(kSecretWords, std::regex::icase);
    return std::regex_search(key.begin(), key.end(), secret);
}

std::string maskSecrets(std::string_view line) {
    static const std::string words = kSecretWords;
    // JSON members: "…secret…": "value" or a bare number or word.
    static const std::regex jsonString("(\"[^\"]*(?:" + words + ")[^\"]*\"\\s*:\\s*)\"(?:[^\"\\\\]|\\\\.)*\"",
                                       std::regex::icase);
    static const std::regex jsonBare(
        "(\"[^\"]*(?:" + words + ")[^\"]*\"\\s*:\\s*)(?:-?[0-9][0-9.eE+-]*|true|false)", std::regex::icase);
    // Form and query pairs: …secret…=value, up to the next "&" or blank.
    static const std::regex pair("([A-Za-z0-9_.\\-]*(?:" + words + ")[A-Za-z0-9_.\\-]*=)[^&\\s]*",
                                 std::regex::icase);
    // Headers and labels: …secret…: value (with its scheme, as in "Authorization: Bearer v"), up to
    // the next blank, comma or semicolon.
    static const std::regex label(
        "([A-Za-z0-9_.\\-]*(?:" + words +
            ")[A-Za-z0-9_.\\-]*\\s*:\\s*)(?!\\*\\*\\*)(?:(?:Bearer|Basic|Token)\\s+)?[^\\s,;&\"]+",
        std::regex::icase);
    std::string out(line);
    out = std::regex_replace(out, jsonString, "$1\"***\"");
    out = std::regex_replace(out, jsonBare, "$1\"***\"");
    out = std::regex_replace(out, pair, "$1***");
    out = std::regex_replace(out, label, "$1***");
    return out;
}

void setReallyPrint(PrintSink s) {
    sink() = std::move(s);
}

void print(const AppContext& ctx, std::string_view line) {
    if (!ctx.globals.printSwitch) return;
    reallyPrint(maskSecrets(line));
}

std::vector<std::string> print_rLines(const platform::Json& table) {
    std::vector<std::string> out;
    dump(table, "", "", out);
    return out;
}

void print_r(const AppContext& ctx, const platform::Json& table) {
    for (const auto& line : print_rLines(table)) print(ctx, line);
}

}  // namespace app
