#pragma once

// What the road tests of the list screens share against the demo server: the list shown, its rows
// counted as the user scrolls through them, and a tap on a label.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main.h"
#include "platform/display/Text.h"
#include "platform/store/Database.h"
#include "platform/widget/TableView.h"
#include "tests/support/DemoApp.h"

namespace roadtest {

class RoadScreens : public ::testing::Test, public demopeer::DemoApp {
  protected:
    RoadScreens() { assemble(); }

    platform::TableView* table() const {
        platform::Scene* s = host.scenes.currentScene();
        return s && s->view() ? apptest::findTableView(*s->view()) : nullptr;
    }
    // The rows of the list that are items (not headings), each brought into view in turn.
    std::size_t itemRows() {
        platform::TableView* t = table();
        if (!t) return 0;
        std::size_t n = 0;
        for (std::size_t i = 0; i < t->getNumRows(); ++i) {
            t->scrollToY({-t->rowTop(i), 0, {}});
            host.advance(20);
            if (platform::Row* r = t->getRowAtIndex(i); r && !r->isCategory) ++n;
        }
        t->scrollToY({0, 0, {}});
        host.advance(20);
        return n;
    }
    void tapLabel(const std::string& text, double above = 0) {
        platform::Text* t = host.findText(text);
        ASSERT_NE(t, nullptr) << text;
        const auto b = t->contentBounds();
        host.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2 - above);
    }
    // Scrolls the list until the row titled so is in view, and taps it.
    bool tapRowTitled(const std::string& title) {
        platform::TableView* t = table();
        if (!t) return false;
        for (std::size_t i = 0; i < t->getNumRows(); ++i) {
            t->scrollToY({-t->rowTop(i), 0, {}});
            host.advance(20);
            if (host.findText(title)) {
                tapLabel(title);
                return true;
            }
        }
        return false;
    }
    // The real start-up up to the home screen, its cover gone.
    void home() {
        app::runMain(ctx);
        ASSERT_TRUE(
            until([&] { return ctx.session.appisloaded && host.scenes.overlayName().empty(); }, 25000));
        host.advance(2500);
    }
    // Rows of a query on a file of the documents folder (none when it cannot be read).
    std::vector<platform::DbRow> query(const std::string& file, const std::string& sql) {
        auto db = platform::Database::open(host.files.path(platform::Dir::Documents, file));
        auto rows = db.value.query(sql);
        return rows.ok ? rows.value : std::vector<platform::DbRow>{};
    }
    // The server saw no request it refused.
    void noRequestErrors() const {
        for (const auto& r : server.requestLog()) EXPECT_TRUE(r.error.empty()) << r.path << ": " << r.error;
    }
};

}  // namespace roadtest
