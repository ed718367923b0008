#include "app/Print.h"

#include "platform/core/Log.h"

namespace app {

namespace {

// The text of a value that is no table: a text as it is, a number in decimal, anything else its
// JSON text ("true", "null").
std::string valueText(const platform::Json& value) {
    if (value.is_string() || value.is_number()) return platform::jsonText(value);
    return platform::toJsonText(value);
}

void dump(const platform::Json& table, int indent, std::string& out) {
    if (!table.is_object() && !table.is_array()) return;
    const bool isObject = table.is_object();
    const std::string prefix = "#" + std::string(static_cast<std::size_t>(indent) + 1, '\t');
    std::size_t index = 0;
    for (auto it = table.begin(); it != table.end(); ++it) {
        const std::string key = isObject ? it.key() : std::to_string(++index);
        out += prefix + key + ": ";
        if (isObject && isSecretKey(key)) {
            out += "***\n";
        } else if (it->is_object() || it->is_array()) {
            out += "\n";
            dump(*it, indent + 1, out);
        } else {
            out += valueText(*it) + "\n";
        }
    }
}

}  // namespace

bool isSecretKey(std::string_view key) {
    return platform::isSecretKey(key);
}

void print(const AppContext& ctx, std::string_view line) {
    if (ctx.globals.printSwitch) platform::print(line);
}

std::string print_r(const platform::Json& table, int indent) {
    std::string out;
    dump(table, indent < 0 ? 0 : indent, out);
    return out;
}

void print_r(const AppContext& ctx, const platform::Json& table) {
    if (!ctx.globals.printSwitch) return;
    const std::string text = print_r(table, 0);
    // One printed line per line of the dump.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        print(ctx, std::string_view(text).substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace app
