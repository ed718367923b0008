#include "screens/catalogue/PAGE_Catalogue_Listing.h"

#include "app/ProductTable.h"
#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"
#include "screens/catalogue/ProductCategories.h"
#include "screens/catalogue/ProductRow.h"
#include "shell/frames/HeaderButtons.h"
#include "shell/kit/Location.h"
#include "shell/lists/BagEmptyState.h"
#include "shell/lists/HeadingRow.h"
#include "shell/lists/ListStyle.h"
#include "shell/lists/RowThumbnail.h"

namespace screens::catalogue {

namespace {

constexpr const char* kEmptyText =
    "Très prochainement,\n\n retrouvez toutes\n les bonnes affaires\nde votre coeur de ville!";

struct Tab {
    const char* id;
    const char* label;
    ProductSort sort;
};
constexpr Tab kTabs[] = {{"button1", "Distance", ProductSort::Distance},
                         {"button2", "Prix Cr.", ProductSort::PriceUp},
                         {"button3", "Prix Dec.", ProductSort::PriceDown}};

}  // namespace

const char* productListBack(const std::string& viacat) {
    if (viacat == "1") return app::scene::PAGE_Catalogue_C;
    if (viacat == "0") return app::scene::PAGE_Catalogue_SC;
    return app::scene::PAGE_Accueil;
}

PAGE_Catalogue_Listing::PAGE_Catalogue_Listing(app::AppContext& ctx)
    : ScreenFrame(ctx, shell::FrameOptions::menuScreen()), spinners_(ctx) {}

shell::ScreenFrame::HeaderText PAGE_Catalogue_Listing::headerText(const platform::Params& params) const {
    const app::ProductListParams p = app::ProductListParams::fromParams(params);
    return {p.wholeCategory() ? p.catname : p.sscatnom, std::nullopt, catalogueColor(ctx_)};
}

void PAGE_Catalogue_Listing::drawContent(platform::Group& view, const platform::Params& params) {
    view_ = std::static_pointer_cast<platform::Group>(view.shared_from_this());
    params_ = app::ProductListParams::fromParams(params);
    ctx_.session.testg.reset();
    ctx_.session.triprod = triprodOf(ProductSort::Distance);
    user_ = shell::getuserlocgps(ctx_);

    // The back arrow leads where `viacat` says when it is released.
    if (auto menu = ctx_.globals.btn_menu.lock()) {
        view.insert(shell::makeBackArrow(ctx_, menu->x, [this] {
            ctx_.sys.scenes.gotoScene(productListBack(ctx_.session.viacat),
                                      {platform::Effect::SlideRight, 400});
        }));
    }

    platform::TabBarOptions bar;
    bar.id = "triprod";
    bar.left = 0;
    bar.top = headerBottom();
    bar.width = ctx_.globals.W;
    bar.height = kTabBarHeight;
    for (const Tab& tab : kTabs)
        bar.buttons.push_back(
            {.id = tab.id,
             .label = tab.label,
             .selected = tab.sort == ProductSort::Distance,
             .onPress = [this, sort = tab.sort](const platform::TabEvent&) { pressTab(sort); },
             .size = 11});
    view.insert(platform::newTabBar(ctx_.sys, std::move(bar)));
    listTop_ = headerBottom() + kTabBarHeight;

    ctx_.sys.native.setActivityIndicator(true);
    app::ContentRequest request{.script = "json_prod_multiV.php",
                                .common = app::CommonFields::CityVersion,
                                .tail = {{"cat", params_.catnumber},
                                         {"sscat", params_.wholeCategory() ? "0" : params_.sscatnumber},
                                         {"maVille", ctx_.session.maville}}};
    // The products are stored whatever became of the screen (no channel: a list opened since does
    // not drop this reply); the list is built from the table once the reply, or the failure, has
    // come, for this screen only.
    ctx_.requests.post(std::move(request),
                       [this, files = &ctx_.sys.files, watch = alive()](const app::ServerReply& reply) {
                           if (reply) (void)app::upsertProducts(*files, *reply.body);
                           if (!watch.alive()) return;
                           buildList();
                       });
}

void PAGE_Catalogue_Listing::buildList() {
    if (table_) table_->removeSelf();
    table_.reset();
    if (empty_) empty_->removeSelf();
    empty_.reset();
    spinners_.stop();
    if (ctx_.sys.scenes.currentSceneName() == name()) spinners_.allow();

    list_ = {};
    if (ctx_.sys.files.exists(platform::Dir::Documents, "prod.sqlite"))
        list_ = loadProductList(ctx_.sys.files.path(platform::Dir::Documents, "prod.sqlite"),
                                {params_.catnumber, params_.wholeCategory() ? "0" : params_.sscatnumber},
                                productSortOf(ctx_.session.triprod), *user_, ctx_.config.palierDistance);
    ctx_.sys.native.setActivityIndicator(false);

    const std::string color = catalogueColor(ctx_);
    if (list_.products.empty()) {
        empty_ = shell::showBagEmptyState(ctx_, *view_, listTop_, {kEmptyText, kEmptyText, false}, color);
        return;
    }
    platform::TableViewOptions o = shell::listTableOptions(ctx_, listTop_);
    o.onRowRender = [this](const platform::RowEvent& e) { drawRow(e.row); };
    o.onRowTouch = [this](const platform::RowTouchEvent& e) {
        if (e.phase != platform::RowTouchPhase::Release || e.row.isCategory) return;
        const std::size_t index = e.row.params.value("product", std::size_t{0});
        if (index >= list_.products.size()) return;
        const ProductEntry& p = list_.products[index];
        ctx_.sys.scenes.removeScene(app::scene::PAGE_Catalogue_Fiche, true);
        ctx_.sys.scenes.gotoScene(
            app::scene::PAGE_Catalogue_Fiche,
            {platform::Effect::SlideLeft, 400, app::ProductDetailParams{p.prodnum, p.asnumber}.toParams()});
    };
    table_ = platform::newTableView(ctx_.sys, o);
    std::size_t next = 0;
    for (std::size_t i = 0; i < list_.products.size(); ++i) {
        while (next < list_.headings.size() && list_.headings[next].position == i)
            table_->insertRow(shell::headingRow(ctx_, list_.headings[next++].text, color));
        platform::RowOptions row;
        row.rowHeight = kProductRowHeight;
        row.rowColor = shell::listRowColor(ctx_);
        row.params = {{"product", i}};
        table_->insertRow(row);
    }
    view_->insert(table_);
}

void PAGE_Catalogue_Listing::drawRow(platform::Row& row) {
    if (shell::drawHeadingRow(row)) return;
    const std::size_t index = row.params.value("product", std::size_t{0});
    if (index >= list_.products.size()) return;
    const ProductEntry& product = list_.products[index];
    drawProductRow(ctx_, row, product);
    spinners_.add(row, 40, row.contentHeight() / 2);
    shell::placeRowThumbnail(ctx_, row, product.pictureUrl,
                             {.width = 75,
                              .height = 70,
                              .onDrawn = [](platform::Row& r, platform::Image&) { shell::hideRowSpinner(r); },
                              .onFailed = [](platform::Row& r) { shell::stopRowSpinner(r); }});
}

void PAGE_Catalogue_Listing::pressTab(ProductSort sort) {
    ctx_.session.triprod = triprodOf(sort);
    buildList();
}

void PAGE_Catalogue_Listing::didShow(const platform::Params&) {
    ctx_.sys.scenes.returnTo = productListBack(ctx_.session.viacat);
    spinners_.allow();
    // The rows on screen get their spinners back.
    if (table_) table_->reloadData();
}

void PAGE_Catalogue_Listing::willHide() {
    spinners_.stop();
}

}  // namespace screens::catalogue
