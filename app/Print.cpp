#include "app/Print.h"

#include "platform/core/Log.h"

namespace app {

namespace {

const std::string kIndentStep = "    ";

void dump(const platform::Json& value, const std::string& indent, const std::string& head,
          std::vector<std::string>& out) {
    if (!value.is_object() && !value.is_array()) {
        out.push_back(indent + head + platform::toJsonText(value));
        return;
    }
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
}

}  // namespace

bool isSecretKey(std::string_view key) {
    return platform::isSecretKey(key);
}

void print(const AppContext& ctx, std::string_view line) {
    if (ctx.globals.printSwitch) platform::print(line);
}

std::vector<std::string> print_rLines(const platform::Json& table) {
    std::vector<std::string> out;
    dump(table, "", "", out);
    return out;
}

void print_r(const AppContext& ctx, const platform::Json& table) {
    if (!ctx.globals.printSwitch) return;
    for (const auto& line : print_rLines(table)) print(ctx, line);
}

}  // namespace app
