/*
 * Keeps one process-wide list of schemes, in registration order, which loadWebEngine passes to the
 * engine and addressAsWritten consults before rebuilding an address.
 */
#include "platform/qt/WebSchemes.h"

#include <algorithm>

namespace platform {

namespace {

std::vector<std::string>& registered() {
    static std::vector<std::string> schemes;
    return schemes;
}

}  // namespace

void registerAppSchemes(const std::vector<std::string>& schemes) {
    for (const auto& name : schemes) {
        // Names are compared exactly, but addressAsWritten looks schemes up in lower case, so only
        // names registered in lower case match there.
        if (name.empty() || std::find(registered().begin(), registered().end(), name) != registered().end())
            continue;
        registered().push_back(name);
    }
}

const std::vector<std::string>& appSchemes() {
    return registered();
}

std::string addressAsWritten(const QUrl& url) {
    const std::string text = url.toString().toStdString();
    const std::string scheme = url.scheme().toLower().toStdString();
    if (std::find(registered().begin(), registered().end(), scheme) == registered().end()) return text;
    // "scheme://https//host/..." : a host, no port and a path starting with "//".
    if (url.host().isEmpty() || url.port() != -1 || !url.path().startsWith(QLatin1String("//"))) return text;
    const std::string authority = url.authority().toStdString();
    return scheme + "://" + authority + ":" +
           url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).toStdString();
}

}  // namespace platform
