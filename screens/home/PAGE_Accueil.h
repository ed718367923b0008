#pragma once

// PAGE_Accueil, the home screen: the edition's tiles as a grid of coloured squares with the unread
// badges of the deal and news tiles, the search band whose field hands the typing over to the
// side menu's search, and the town picture that covers the grid for its first two seconds.

#include <memory>
#include <vector>

#include "app/AppContext.h"
#include "platform/display/Image.h"
#include "platform/native/NativeView.h"
#include "platform/widget/ScrollView.h"
#include "screens/home/HomeTiles.h"
#include "shell/frames/ScreenFrame.h"

namespace screens::home {

class SearchFieldKeeper;

class PAGE_Accueil : public shell::ScreenFrame {
  public:
    PAGE_Accueil(app::AppContext& ctx, std::shared_ptr<SearchFieldKeeper> keeper);

    void destroy() override;

    // The badge of a deal or news tile, by slot kind and suffix; null when no tile has it.
    const shell::UnreadBadge* tileBadge(app::SlotKind kind, const std::string& suffix) const {
        auto it = badges_.find({kind, suffix});
        return it == badges_.end() ? nullptr : &it->second;
    }

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void drawBackdrop(platform::Group& view) override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void willShow(const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void willHide() override;
    void didHide() override;
    platform::ObjectRef townPicture() const;
    void drawLogo(platform::Group& view);
    void drawSearchBand(platform::Group& view);
    void openTile(std::size_t index);
    void openLinkApp(const app::HomeTile& tile);

    std::shared_ptr<SearchFieldKeeper> keeper_;
    std::shared_ptr<platform::ScrollView> grid_;
    TileBadges badges_;
};

// The home screen's scene factory. Its search field keeper is the app's home port too, through
// which the account overlays stop and restart the per-frame placement of the search fields: it is
// made and installed here, once.
platform::SceneFactory makeAccueil(app::AppContext& ctx);

}  // namespace screens::home
