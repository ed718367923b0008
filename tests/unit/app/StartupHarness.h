#pragma once

// The real start-up on the app harness, with no screen registered: the splash alone of the modules
// above the app, the scripted start-up replies, and what the start-up asked for and stored.

#include <string>
#include <vector>

#include "app/main.h"
#include "shell/launch/Splash.h"
#include "tests/support/AppHarness.h"
#include "tests/support/PortCalls.h"
#include "tests/support/Replies.h"

class StartupHarness : public apptest::AppHarness {
  public:
    explicit StartupHarness(platform::HeadlessOptions options = {}) : AppHarness(std::move(options)) {
        // The start-up draws its splash; the other modules above the app stay out.
        shell::installSplash(ctx);
    }

    // Hands chosen calls to the side menu and the basket to the test.
    porttest::MenuCalls& watchMenu() { return porttest::watchMenu(ctx); }
    porttest::BasketCalls& watchBasket() { return porttest::watchBasket(ctx); }

    void serveStartup(const replies::Json& options = replies::options(), double delayMs = 200) {
        replies::serveStartup(net(), options, delayMs);
    }
    void serveImages(const std::string& base, double delayMs = 100) {
        replies::serveImages(net(), base, delayMs);
    }

    bool askedFirstScreen() const { return asked("PAGE_Accueil") + asked("PAGE_ChoixVille") > 0; }

    std::vector<std::string> menuNames() const {
        std::vector<std::string> names;
        for (const auto& e : ctx.config.btnmenu) names.push_back(e.name);
        return names;
    }
    std::vector<std::string> tileTexts() const {
        std::vector<std::string> texts;
        for (const auto& t : ctx.config.btnaccueil) texts.push_back(t.text);
        return texts;
    }
};
