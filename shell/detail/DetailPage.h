#pragma once

// The page of a detail screen (an event, a film, a show, a pass event): a vertical scroll view under
// the header and its bar, down to the bottom of the content, in which the screen stacks its blocks
// (the picture frame, the identity, the action band, the sections) one under the other.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppContext.h"
#include "platform/widget/ScrollView.h"

namespace shell {

// A block of the page: a group whose origin is the block's top-left corner, and its height.
struct DetailBlock {
    std::shared_ptr<platform::Group> group;
    double height = 0;
};

// Between two blocks, and free under the last one.
inline constexpr double kBlockGap = 10;
inline constexpr double kPageBottom = 50;
// The side margin of the texts.
inline constexpr double kTextMargin = 20;

class DetailPage {
  public:
    // A white scroll view, the content's width, from `top` to the bottom of the content, that
    // scrolls only vertically and does not bounce, inserted into `view`.
    DetailPage(app::AppContext& ctx, platform::Group& view, double top);

    platform::ScrollView& scroll() { return *scroll_; }
    const std::shared_ptr<platform::ScrollView>& scrollRef() const { return scroll_; }

    // Puts the block at the next place, `kBlockGap` under the previous one (the first at the top);
    // returns its top within the page. A block of height 0 takes no room (no gap either): it holds
    // the place of a block that comes later, or stays empty.
    double add(const DetailBlock& block);
    // A block of the page takes a new height: the blocks under it move up or down to follow.
    void resize(const platform::Group& group, double height);
    // The bottom of the last block.
    double bottom() const { return bottom_; }

  private:
    // Places every block, in the order added, and sets the page's scroll height.
    void layOut();

    std::shared_ptr<platform::ScrollView> scroll_;
    std::vector<DetailBlock> blocks_;
    double bottom_ = 0;
};

// The bar under a detail page's header that tells how far the merchant is (the distance band's
// heading, in the page's colour), named "distanceBar", its top at `y`, inserted into `view`.
void insertDistanceBar(app::AppContext& ctx, platform::Group& view, double metres, const std::string& color,
                       double y);

// The texts of the detail blocks: system font (bold when asked), the size and grey given, wrapped
// to `width` when above 0; its top-left corner at (x, y).
std::shared_ptr<platform::Text> blockText(std::string text, double size, platform::Color color, double x,
                                          double y, double width = 0, bool bold = false,
                                          platform::TextAlign align = platform::TextAlign::Left);

// A section of the page: the inset bar (createsmallbarspe) with its title in capitals, in the dark
// shade of the palette colour (of `secondarycolor` when none), and under it the text, 11 points,
// dark grey, with the side margins.
DetailBlock textSection(app::AppContext& ctx, std::string_view title, const std::optional<std::string>& color,
                        const std::string& text);

// "Pas de description" when there is no description.
std::string descriptionText(const std::optional<std::string>& descr);

}  // namespace shell
