#pragma once

// The themes screen "CHOISIR MES THEMES": the themes the server offers the signed-in account, as a
// grid of cells four to a row, the followed ones in pink. A release on a cell toggles it, written to
// user.sqlite at once. The back arrow at the top right is the only way out: it sends the choice to
// the server and, once the server has answered, goes back to the account screen; when no answer
// comes the screen stays (the choice holds on the device all the same) and the arrow tries again.
//
// Building the screen starts the theme fetch; the grid shows when its reply comes, and later
// visits show the grid as it was left. A log-out discards the screen.

#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "platform/display/Geometry.h"
#include "platform/widget/Button.h"
#include "shell/frames/SettingsPage.h"

namespace screens::account {

// The grid's cells: four columns over the width W, pitch W / 4, squares of (W - 10) / 4 (2 points
// between neighbours), 100 points below the top of the page.
struct ThemeGrid {
    static constexpr double kTop = 100;
    double width;
    double pitch() const { return width / 4; }
    double side() const { return (width - 10) / 4; }
    // The centre of entry i (from 1): row ceil(i / 4), column (i - 1) mod 4 + 1.
    platform::Point centre(int i) const;
};

// A cell's label: "#" and the theme's name in capitals (an apostrophe for "@$@"), then its id on
// the next line.
std::string themeLabel(const std::string& nom, const std::string& id);

class PAGE_UserOptions2 : public shell::SettingsPage {
  public:
    explicit PAGE_UserOptions2(app::AppContext& ctx)
        : SettingsPage(
              ctx, {.heading = "CHOISIR MES THEMES", .corner = shell::SettingsPageOptions::Corner::Back}) {}

    // One cell of the grid as it stands.
    struct Cell {
        std::string id;
        bool followed = false;
        std::shared_ptr<platform::Button> square;
        std::shared_ptr<platform::Text> label;
    };
    const std::vector<Cell>& cells() const { return cells_; }

  private:
    void drawContent(platform::ScrollView& scroll, const platform::Params& params) override;
    void cornerTouched() override;
    // Draws the grid from the theme list the fetch left in the shared reply slot.
    void showButtons();
    void toggle(std::size_t index);
    void paint(Cell& cell) const;

    std::shared_ptr<platform::Group> grid_;
    std::vector<Cell> cells_;
};

}  // namespace screens::account
