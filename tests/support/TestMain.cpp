// The main of every headless test program: Qt's offscreen platform (fonts and images need a
// QGuiApplication) and the edition's time zone, so local-time rules are deterministic.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TZ", "Europe/Paris", 1);
    tzset();
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
