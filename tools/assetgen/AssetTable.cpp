/*
 * Turns the tab-separated asset table into Asset rows, and derives the double-resolution file name
 * from a plain one. readTable splits a row, checks its file name and size, then appends it to the
 * caller's vector. It stops at the first bad row, leaving the earlier ones in place.
 */
#include "tools/assetgen/AssetTable.h"

#include <fstream>
#include <sstream>

namespace assetgen {
namespace {

// A trailing tab yields no empty last field, so a row with an empty sixth column counts five and
// is refused.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    return fields;
}

bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        // stoi stops quietly at the first non-digit, so the consumed length is compared too:
        // "12ax34" reads 2 characters where x is 3, and fails.
        std::size_t used = 0;
        w = std::stoi(text.substr(0, x), &used);
        if (used != x) return false;
        h = std::stoi(text.substr(x + 1), &used);
        if (used != text.size() - x - 1) return false;
    } catch (const std::exception&) {
        return false;
    }
    return w > 0 && h > 0 && w <= 4096 && h <= 4096;
}

bool safeFile(const std::string& f) {
    if (f.empty() || f.front() == '/' || f.find('\\') != std::string::npos) return false;
    std::istringstream in(f);
    std::string part;
    while (std::getline(in, part, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    // The length test refuses a bare ".png"; the suffix test also refuses a trailing slash, which
    // the loop does not see.
    return f.size() > 4 && f.compare(f.size() - 4, 4, ".png") == 0;
}

}  // namespace

bool readTable(const std::string& path, std::vector<Asset>& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    // Skipped lines count too, so n matches the line in the file.
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        auto f = splitTabs(line);
        auto fail = [&](const std::string& why) {
            error = path + ":" + std::to_string(n) + ": " + why;
            return false;
        };
        if (f.size() != 6) return fail("expected 6 tab-separated fields, found " + std::to_string(f.size()));
        Asset a;
        a.line = n;
        a.file = f[0];
        a.kind = f[1];
        a.drawing = f[2];
        a.colour = f[3];
        a.ground = f[5];
        if (!safeFile(a.file)) return fail("bad file name \"" + a.file + "\" (a relative .png path)");
        if (!parseSize(f[4], a.width, a.height)) return fail("bad size \"" + f[4] + "\" (WxH)");
        for (const auto& seen : out)
            if (seen.file == a.file)
                return fail(a.file + " is already made on line " + std::to_string(seen.line));
        out.push_back(std::move(a));
    }
    return true;
}

std::string at2x(const std::string& file) {
    auto dot = file.find_last_of('.');
    auto slash = file.find_last_of('/');
    // A dot before the last slash belongs to a directory: "a.b/c" becomes "a.b/c@2x".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + "@2x";
    return file.substr(0, dot) + "@2x" + file.substr(dot);
}

}  // namespace assetgen
