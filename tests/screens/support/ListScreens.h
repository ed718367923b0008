#pragma once

// A list screen in the real app on the harness, as the user reads it: the table shown, its rows'
// first texts (a heading, or an item's title) in order, a row by its title, a tap on it, and a
// button of the screen by its id.

#include <string>
#include <vector>

#include "platform/display/Text.h"
#include "platform/widget/Button.h"
#include "platform/widget/TableView.h"
#include "tests/support/AppHarness.h"

namespace screentest {

class ListScreens : public apptest::AppTest {
  protected:
    using AppTest::AppTest;

    // The table of the current screen, while one is shown.
    platform::TableView* table() const;
    // The texts of the rows drawn, row by row: a heading's text, or an item's title.
    std::vector<std::string> rowTitles() const;
    // Every row's title as the list scrolls from its top to its end, each once, in order.
    std::vector<std::string> allRowTitles();
    platform::Row* rowOf(const std::string& title) const;
    // The drawn row's first text (its title or heading).
    static platform::Text* titleOf(const platform::Row& row);
    // Taps the row at its left part and lets 600 ms pass.
    bool tapRow(const std::string& title);
    // A button of the current screen by its id.
    platform::Button* buttonById(const std::string& id) const;
    // Taps the centre of a button.
    void tapButton(const platform::Button& button);
};

}  // namespace screentest
