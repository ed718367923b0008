#include "platform/qt/WebEngine.h"

#include <QLibrary>
#include <cstdio>

#include "platform/qt/WebSchemes.h"

namespace platform {

std::unique_ptr<WebEngine> loadWebEngine(const std::string& storagePath) {
    // The module stays loaded until the process ends: the engine's threads and helper processes
    // outlive any one view.
    QLibrary module(QStringLiteral(TAVELO_WEB_ENGINE_MODULE));
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    auto make = reinterpret_cast<decltype(&tavelo_make_web_engine)>(module.resolve("tavelo_make_web_engine"));
    if (!make) {
        std::fprintf(stderr, "tavelo: the web views cannot start: %s\n",
                     module.errorString().toUtf8().constData());
        return nullptr;
    }
    return std::unique_ptr<WebEngine>(make(storagePath, appSchemes()));
}

}  // namespace platform
