#pragma once

// The frame of a list screen whose rows stand under sticky headings (the deal, news, merchant and
// product lists). The screen loads its list and says how one of its items draws and what a tap on
// it does; the frame holds the table or the empty state shown, the user's position the list was
// sorted from and the rows' spinners, and does the rest:
//
//   the table   from a top, one row per item (its index in the row's parameters under the screen's
//               key), each heading row before the item at its position; heading rows draw their
//               text, item rows the screen's drawing; the release of a touch on an item row is the
//               screen's tap (a heading reports no touch)
//   a rebuild   the table or empty state shown before is removed and the spinners stopped, allowed
//               again at once when the screen is the one shown
//   shown again the spinners allowed, the rows on screen drawn again (they get their spinners back)
//   hidden      as the hide begins, every spinner stopped

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/AppContext.h"
#include "platform/widget/TableView.h"
#include "shell/frames/ScreenFrame.h"
#include "shell/lists/BagEmptyState.h"
#include "shell/lists/RowSpinners.h"

namespace shell {

class HeadedListScreen : public ScreenFrame {
  protected:
    // `rowKey` names the item's index in an item row's parameters.
    HeadedListScreen(app::AppContext& ctx, FrameOptions frame, const char* rowKey);

    // Draws item `index` (below the count shown) into a drawn row.
    virtual void drawRow(platform::Row& row, std::size_t index) = 0;
    // A released touch on item `index` (below the count shown).
    virtual void tapRow(std::size_t index) = 0;
    void willHide() override;

    // The back arrow beside the menu button: its release goes where `back` says for `viacat` then,
    // with a slide to the right in 400 ms.
    void insertBackArrow(platform::Group& view, const char* (*back)(const std::string& viacat));

    // What the last build showed removed; the spinners stopped, and allowed again when the screen is
    // the one shown.
    void clearList();
    // The empty state from `top` down.
    void showEmpty(platform::Group& view, double top, const EmptyStateTexts& texts,
                   const std::string& colorName);
    // The table from `top`: `count` item rows `rowHeight` high, the headings (each with the
    // `position` of the item it stands before and its `text`) on the dark shade of `colorName`.
    template <class Heading>
    void showRows(platform::Group& view, double top, std::size_t count, const std::vector<Heading>& headings,
                  double rowHeight, const std::string& colorName) {
        std::vector<std::pair<std::size_t, std::string_view>> at;
        at.reserve(headings.size());
        for (const Heading& h : headings) at.emplace_back(h.position, h.text);
        insertTable(view, top, count, at, rowHeight, colorName);
    }
    // As a show completes: the spinners allowed, the rows on screen drawn again.
    void reshowRows();

    std::shared_ptr<platform::Group> view_;
    std::shared_ptr<platform::TableView> table_;
    std::shared_ptr<platform::DisplayObject> empty_;
    std::shared_ptr<app::GeoPoint> user_;
    RowSpinners spinners_;

  private:
    void insertTable(platform::Group& view, double top, std::size_t count,
                     const std::vector<std::pair<std::size_t, std::string_view>>& headings, double rowHeight,
                     const std::string& colorName);

    const char* rowKey_;
    std::size_t count_ = 0;
};

}  // namespace shell
