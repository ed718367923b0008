// The main of the desktop host's integration tests: Qt set up as the desktop executable sets it up
// (the app's own address schemes known to the web engine, shared OpenGL contexts, before the
// QApplication; the Chromium sandbox off only as root, as in CI), offscreen, in the edition's time zone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <ctime>

#include "desktop/AppSchemes.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TZ", "Europe/Paris", 1);
    tzset();
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    desktop::registerAppSchemes();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
