#pragma once

// The desktop's web views in a test program: whether Qt WebEngine can load a page on this machine
// at all (it cannot without a usable Chromium, for instance when its helper process fails to
// start), asked once per program so that the web view tests skip with the reason; and the wait of
// a desktop host's test, with the native views kept in step with the stage.

#include <QObject>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/qt/DesktopHost.h"
#include "platform/qt/QtHttp.h"

namespace webengine {

// None when a local page loads; otherwise what went wrong.
inline std::optional<std::string> webEngineProblem() {
    static std::optional<std::optional<std::string>> cached;
    if (cached) return *cached;
    QWebEngineProfile profile;
    QWebEnginePage page(&profile);
    bool finished = false, ok = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool success) {
        finished = true;
        ok = success;
    });
    page.setHtml(QStringLiteral("<p>probe</p>"));
    platform::RunLoop loop;
    platform::pumpUntil(
        loop, [&] { return finished; }, 30000);
    if (!finished) {
        cached = std::string("Qt WebEngine did not load a page within 30 s");
    } else if (!ok) {
        cached = std::string("Qt WebEngine failed to load a local page");
    } else {
        cached = std::optional<std::string>();
    }
    return *cached;
}

// Runs the host's loop until `done` (asked after each step, the native views synced first) or `ms`
// have passed; whether it was done.
inline bool waitOnDesktop(platform::DesktopHost& host, const std::function<bool()>& done, double ms) {
    return platform::pumpUntil(
        host.loop,
        [&] {
            host.syncNatives();
            return done();
        },
        ms);
}

}  // namespace webengine
