// The desktop's device stand-ins in Qt's offscreen mode, where no browser or other program opens an
// address unless the test plays one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/qt/DesktopDevice.h"
#include "tests/integration/desktop/StandInBrowser.h"

namespace {

class DesktopDeviceStandIns : public ::testing::Test {
  protected:
    void SetUp() override {
        window.resize(320, 480);
        window.show();
    }
    void TearDown() override { closeDialogs(); }

    // The texts of the stand-in dialogs shown over the window.
    std::vector<std::string> dialogs() {
        QCoreApplication::processEvents();
        std::vector<std::string> out;
        for (auto* box : window.findChildren<QMessageBox*>())
            if (box->isVisible()) out.push_back(box->text().toStdString());
        return out;
    }
    void closeDialogs() {
        for (auto* box : window.findChildren<QMessageBox*>()) box->accept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    platform::RunLoop loop;
    QWidget window;
    platform::DesktopDevice device{loop, platform::SystemInfo{}, &window};
};

TEST_F(DesktopDeviceStandIns, AnOutsideAddressNothingOpensShowsInADialog) {
    // A web site with no browser to take it, and the two stores' links, which no desktop opens.
    for (const char* url : {"https://www.example.fr/horaires", "market://details?id=fr.tavelo.varennes",
                            "itms-apps://apps.apple.com/app/id1000000011", "tel:0479601234"}) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(device.canOpenURL(url));
        EXPECT_TRUE(device.openURL(url));
        const auto shown = dialogs();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(url), std::string::npos) << shown[0];
        closeDialogs();
    }
}

TEST_F(DesktopDeviceStandIns, ABrowserTakesTheWebAddressAndNoDialogShows) {
    StandInBrowser browser;
    EXPECT_TRUE(device.openURL("https://www.example.fr/horaires"));
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://www.example.fr/horaires"});
    EXPECT_TRUE(dialogs().empty());
}

TEST_F(DesktopDeviceStandIns, AddressesThatAreNotOutsideLinksAreRefused) {
    for (const char* url :
         {"javascript:alert(1)", "file:///etc/passwd", "fb://profile/42", "not an address"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(device.canOpenURL(url));
        EXPECT_FALSE(device.openURL(url));
        EXPECT_TRUE(dialogs().empty());
    }
}

}  // namespace
