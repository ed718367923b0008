#include "screens/advsearch/PAGE_Commerces_Search.h"

#include "app/kit/OfflineAlert.h"
#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"
#include "shell/frames/OverlayHooks.h"
#include "shell/lists/HeadingRow.h"
#include "shell/lists/ListStyle.h"

namespace screens::advsearch {

namespace {

shell::FrameOptions resultsFrame() {
    shell::FrameOptions f;
    f.picto = shell::FrameOptions::Picto::Beneath;  // the form's section
    f.menuButton = false;
    f.closeFade = 0;  // at once
    f.returnTo = app::scene::PAGE_Accueil;
    f.dragHandler = true;
    return f;
}

}  // namespace

PAGE_Commerces_Search::PAGE_Commerces_Search(app::AppContext& ctx)
    : ScreenFrame(ctx, resultsFrame()), spinners_(ctx) {}

std::vector<PAGE_Commerces_Search::Entry> PAGE_Commerces_Search::entriesOf(
    const std::vector<app::AdvancedSearchHit>& hits) {
    std::vector<Entry> entries;
    entries.reserve(hits.size());
    for (const auto& hit : hits) {
        if (hit.heading) {
            entries.emplace_back(hit.headingText);
        } else {
            entries.emplace_back(shell::merchantRowEntry(hit.merchant, kNameBytes));
        }
    }
    return entries;
}

void PAGE_Commerces_Search::drawContent(platform::Group& view, const platform::Params& params) {
    view_ = std::static_pointer_cast<platform::Group>(view.shared_from_this());
    // A merchant page opened from here shows the merchant tapped, not the menu search's pick.
    ctx_.session.testg.reset();
    query_ = app::AdvancedSearchParams::fromParams(params).query;
    send();
}

void PAGE_Commerces_Search::send() {
    const unsigned number = ++request_;
    ctx_.sys.native.setActivityIndicator(true);
    ctx_.requests.post(app::advancedSearchRequest(query_),
                       [&ctx = ctx_, this, number, watch = alive()](const app::ServerReply& reply) {
                           // Stored in any case; drawn only into this overlay while it lives, from its latest
                           // request. The overlay may be gone: reach the app through the context.
                           ctx.sys.native.setActivityIndicator(false);
                           app::AdvancedSearchResult result;
                           if (reply) result = app::storeAdvancedSearch(ctx.sys.files, *reply.body);
                           if (!watch.alive() || number != request_) return;
                           if (!result.listed) return offerRetry();
                           showList(entriesOf(result.hits));
                       });
}

void PAGE_Commerces_Search::offerRetry() {
    ctx_.sys.native.showAlert(app::kOfflineTitle, app::kOfflineMessage, {"Reéssayer", "ok"},
                              [this, watch = alive()](const platform::AlertResult& r) {
                                  if (watch.alive() && r.index == 1) send();
                              });
}

void PAGE_Commerces_Search::showList(std::vector<Entry> entries) {
    if (table_) table_->removeSelf();
    entries_ = std::move(entries);
    platform::TableViewOptions o = shell::listTableOptions(ctx_, headerBottom());
    o.onRowRender = [this](const platform::RowEvent& e) { drawRow(e.row); };
    o.onRowTouch = [this](const platform::RowTouchEvent& e) {
        if (e.phase != platform::RowTouchPhase::Release || e.row.isCategory) return;
        const std::size_t index = e.row.params.value("entry", std::size_t{0});
        if (index >= entries_.size()) return;
        if (const auto* merchant = std::get_if<shell::MerchantRowEntry>(&entries_[index]))
            openMerchant(merchant->asnumber);
    };
    table_ = platform::newTableView(ctx_.sys, o);
    table_->name = "advancedSearchResults";
    const platform::Color headingFill = shell::settingsColor(ctx_.config.menuCategoryDefaultColor);
    const platform::RowColor rowColor = shell::listRowColor(ctx_);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (const auto* heading = std::get_if<std::string>(&entries_[i])) {
            table_->insertRow(shell::headingRow(*heading, headingFill));
            continue;
        }
        platform::RowOptions row;
        row.rowHeight = shell::kMerchantRowHeight;
        row.rowColor = rowColor;
        row.params = {{"entry", i}};
        table_->insertRow(row);
    }
    view_->insert(table_);
}

void PAGE_Commerces_Search::drawRow(platform::Row& row) {
    if (shell::drawHeadingRow(row)) return;
    const std::size_t index = row.params.value("entry", std::size_t{0});
    if (index >= entries_.size()) return;
    const auto* merchant = std::get_if<shell::MerchantRowEntry>(&entries_[index]);
    if (!merchant) return;
    shell::drawMerchantRow(ctx_, row, *merchant,
                           {.title = shell::paletteColor(ctx_, ctx_.config.rowTitleFontColor),
                            .bar = shell::paletteColor(ctx_, "ZELKyellow")},
                           spinners_);
}

void PAGE_Commerces_Search::openMerchant(const std::string& asnumber) {
    ctx_.session.testg.reset();
    auto& scenes = ctx_.sys.scenes;
    scenes.removeScene(app::scene::PAGE_Commerces_Fiche, true);
    scenes.gotoScene(
        app::scene::PAGE_Commerces_Fiche,
        {platform::Effect::SlideLeft, 400, app::MerchantDetailParams{asnumber, query_}.toParams()});
}

void PAGE_Commerces_Search::willShow(const platform::Params&) {
    if (auto* hooks = shell::overlayHooksBeneath(*this)) hooks->overlayBegan();
}

void PAGE_Commerces_Search::didShow(const platform::Params&) {
    spinners_.allow();
    // The rows on screen get their spinners.
    if (table_) table_->reloadData();
}

void PAGE_Commerces_Search::willHide() {
    spinners_.stop();
    // The answer still out will be stored, but nothing waits for it on screen.
    if (ctx_.requests.pending(app::kAdvancedSearchChannel)) ctx_.sys.native.setActivityIndicator(false);
}

void PAGE_Commerces_Search::didHide() {
    if (auto* hooks = shell::overlayHooksBeneath(*this)) hooks->overlayEnded();
}

}  // namespace screens::advsearch
