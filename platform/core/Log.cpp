#include "platform/core/Log.h"

#include <array>
#include <cstdio>
#include <mutex>

namespace platform {

namespace {

struct PrintState {
    std::mutex mutex;
    bool enabled = true;
    PrintSink sink;
};

PrintState& state() {
    static PrintState s;
    return s;
}

bool isKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The end of a quoted value that starts at `open` (the quote), past its closing quote; backslash
// escapes are skipped. An unclosed value runs to the end of the line.
std::size_t quotedEnd(std::string_view s, std::size_t open) {
    const char q = s[open];
    for (std::size_t i = open + 1; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
        } else if (s[i] == q) {
            return i + 1;
        } else if (s[i] == '\n') {
            return i;
        }
    }
    return s.size();
}

// The end of an array or object value that starts at `open` ("[" or "{"), past its closing bracket;
// brackets inside quoted strings do not count. An unclosed value runs to the end of the line.
std::size_t bracketEnd(std::string_view s, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            i = quotedEnd(s, i) - 1;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            if (--depth == 0) return i + 1;
        } else if (c == '\n') {
            return i;
        }
    }
    return s.size();
}

// The end of a bare value: "k=v" stops at the next field separator; "k: v" (a header) runs to the
// end of its line or of the enclosing list item.
std::size_t bareEnd(std::string_view s, std::size_t from, char separator) {
    std::size_t i = from;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\n' || c == '\r') break;
        if (separator == '=') {
            if (c == '&' || c == ' ' || c == '\t' || c == ';' || c == ',' || c == '"' || c == '\'' ||
                c == '}' || c == ')')
                break;
        } else if (c == ',' || c == '}') {
            break;
        }
    }
    return i;
}

}  // namespace

bool isSecretKey(std::string_view key) {
    // Names that mark a secret wherever they stand in a key ("devicetoken", "api_key") ...
    static constexpr std::array<std::string_view, 13> kWithin = {
        "password", "passwd", "pwd",    "mdp",     "motdepasse", "mot_de_passe", "token",
        "key",      "secret", "cookie", "session", "sessid",     "authorization"};
    // ... and short names that do only as the whole key ("cityCode" is no secret).
    static constexpr std::array<std::string_view, 4> kWhole = {"pass", "sid", "code", "auth"};
    std::string k;
    k.reserve(key.size());
    for (char c : key) k += lower(c);
    for (auto w : kWithin)
        if (k.find(w) != std::string::npos) return true;
    for (auto w : kWhole)
        if (k == w) return true;
    return false;
}

std::string addressForLog(std::string_view address) {
    return std::string(address.substr(0, address.find_first_of("?#")));
}

std::string redactSecrets(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const bool boundary = i == 0 || !isKeyChar(s[i - 1]);
        if (!boundary) {
            out += s[i++];
            continue;
        }
        // A key: bare or quoted, then blanks, then "=" or ":".
        std::size_t p = i;
        char quote = 0;
        if (s[p] == '"' || s[p] == '\'') quote = s[p++];
        const std::size_t keyStart = p;
        while (p < s.size() && isKeyChar(s[p])) ++p;
        const std::size_t keyEnd = p;
        if (keyEnd == keyStart || (quote && (p >= s.size() || s[p] != quote))) {
            out += s[i++];
            continue;
        }
        if (quote) ++p;
        while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
        if (p >= s.size() || (s[p] != '=' && s[p] != ':')) {
            out.append(s.substr(i, keyEnd - i));
            i = keyEnd;
            continue;
        }
        const char separator = s[p++];
        while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
        out.append(s.substr(i, p - i));
        i = p;
        if (!isSecretKey(s.substr(keyStart, keyEnd - keyStart))) continue;
        if (p < s.size() && (s[p] == '[' || s[p] == '{')) {
            // An array or object under a secret key is masked whole, every element with it.
            out += "***";
            i = bracketEnd(s, p);
        } else if (p < s.size() && (s[p] == '"' || s[p] == '\'')) {
            const std::size_t end = quotedEnd(s, p);
            out += s[p];
            out += "***";
            if (end > p + 1 && end <= s.size() && s[end - 1] == s[p]) out += s[p];
            i = end;
        } else {
            const std::size_t end = bareEnd(s, p, separator);
            if (end > p) out += "***";
            i = end;
        }
    }
    return out;
}

void print(std::string_view line) {
    auto& st = state();
    PrintSink sink;
    {
        std::lock_guard lock(st.mutex);
        if (!st.enabled) return;
        sink = st.sink;
    }
    const std::string safe = redactSecrets(line);
    if (sink) {
        sink(safe);
    } else {
        std::fprintf(stderr, "%s\n", safe.c_str());
    }
}

void setPrintEnabled(bool on) {
    auto& st = state();
    std::lock_guard lock(st.mutex);
    st.enabled = on;
}

bool printEnabled() {
    auto& st = state();
    std::lock_guard lock(st.mutex);
    return st.enabled;
}

void setPrintSink(PrintSink sink) {
    auto& st = state();
    std::lock_guard lock(st.mutex);
    st.sink = std::move(sink);
}

}  // namespace platform
