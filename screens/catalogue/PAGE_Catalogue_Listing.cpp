/*
 * Lists products from the local table, never straight from the reply. drawContent sets the sort to
 * distance, draws the tabs and posts the request; the callback stores the products and calls
 * buildList, which reads them back in the order `triprod` names. A tab only changes `triprod` and
 * calls buildList again. list_ is the shared state: drawRow and tapRow look up their product in it
 * by index, so it must match the rows on screen.
 */
#include "screens/catalogue/PAGE_Catalogue_Listing.h"

#include "app/ProductTable.h"
#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"
#include "screens/catalogue/ProductCategories.h"
#include "screens/catalogue/ProductRow.h"
#include "shell/kit/Location.h"
#include "shell/lists/BagEmptyState.h"
#include "shell/lists/ListStyle.h"
#include "shell/lists/RowThumbnail.h"

namespace screens::catalogue {

namespace {

constexpr const char* kEmptyText =
    "Très prochainement,\n\n retrouvez toutes\n les bonnes affaires\nde votre coeur de ville!";

// Ties a tab's id and label to the sort that pressing it chooses.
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
    : HeadedListScreen(ctx, shell::FrameOptions::menuScreen(), "product") {}

shell::ScreenFrame::HeaderText PAGE_Catalogue_Listing::headerText(const platform::Params& params) const {
    const app::ProductListParams p = app::ProductListParams::fromParams(params);
    // A list of the whole category is titled with the category's name, any other with the
    // sub-category's.
    return {p.wholeCategory() ? p.catname : p.sscatnom, std::nullopt, catalogueColor(ctx_)};
}

void PAGE_Catalogue_Listing::drawContent(platform::Group& view, const platform::Params& params) {
    view_ = std::static_pointer_cast<platform::Group>(view.shared_from_this());
    params_ = app::ProductListParams::fromParams(params);
    ctx_.session.testg.reset();
    // Must agree with the tab drawn as selected below, because buildList takes the sort from the
    // session and not from the tab bar.
    ctx_.session.triprod = triprodOf(ProductSort::Distance);
    user_ = shell::getuserlocgps(ctx_);

    insertBackArrow(view, productListBack);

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
    // The list starts under the tabs: with a header ending at 70, the tabs fill 70 to 100 and the
    // list begins at 100.
    listTop_ = headerBottom() + kTabBarHeight;

    ctx_.sys.native.setActivityIndicator(true);
    // For a whole category `sscat` is sent as "0"; buildList filters the table with the same
    // value, so the two must change together.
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
                           // `files` is captured on its own so that this works without the screen.
                           // The result is ignored, since buildList goes by what the table holds.
                           if (reply) (void)app::upsertProducts(*files, *reply.body);
                           if (!watch.alive()) return;
                           buildList();
                       });
}

// Rebuilds everything from the table, after a reply, a failure or a tab press. The rows are
// cleared before list_ is emptied, because drawing or tapping a row reads list_ by index.
void PAGE_Catalogue_Listing::buildList() {
    clearList();
    list_ = {};
    // Without the database file nothing is loaded, and the empty list leads to the empty state
    // below.
    if (ctx_.sys.files.exists(platform::Dir::Documents, "prod.sqlite"))
        list_ = loadProductList(ctx_.sys.files.path(platform::Dir::Documents, "prod.sqlite"),
                                {params_.catnumber, params_.wholeCategory() ? "0" : params_.sscatnumber},
                                productSortOf(ctx_.session.triprod), *user_, ctx_.config.palierDistance);
    ctx_.sys.native.setActivityIndicator(false);

    const std::string color = catalogueColor(ctx_);
    if (list_.products.empty()) return showEmpty(*view_, listTop_, {kEmptyText, kEmptyText, false}, color);
    // The row count is that of the products alone; the headings are passed apart.
    showRows(*view_, listTop_, list_.products.size(), list_.headings, kProductRowHeight, color);
}

void PAGE_Catalogue_Listing::tapRow(std::size_t index) {
    // The index can be used directly because showRows was given one row per product, in the order
    // of list_.
    const ProductEntry& p = list_.products[index];
    // Any product page still kept is removed, so that gotoScene builds one for this product.
    ctx_.sys.scenes.removeScene(app::scene::PAGE_Catalogue_Fiche, true);
    ctx_.sys.scenes.gotoScene(
        app::scene::PAGE_Catalogue_Fiche,
        {platform::Effect::SlideLeft, 400, app::ProductDetailParams{p.prodnum, p.asnumber}.toParams()});
}

void PAGE_Catalogue_Listing::drawRow(platform::Row& row, std::size_t index) {
    const ProductEntry& product = list_.products[index];
    drawProductRow(ctx_, row, product);
    // The spinner stands at half the content height, at 45 for a height of 90. It is added before
    // the picture is asked for, as the callbacks below act on it: one hides it once the picture is
    // drawn, the other stops it on failure.
    spinners_.add(row, 40, row.contentHeight() / 2);
    shell::placeRowThumbnail(ctx_, row, product.pictureUrl,
                             {.width = 75,
                              .height = 70,
                              .onDrawn = [](platform::Row& r, platform::Image&) { shell::hideRowSpinner(r); },
                              .onFailed = [](platform::Row& r) { shell::stopRowSpinner(r); }});
}

// The sort is written first because buildList reads it. A press before the reply lists what the
// table already holds; the reply then builds the list again with the chosen sort.
void PAGE_Catalogue_Listing::pressTab(ProductSort sort) {
    ctx_.session.triprod = triprodOf(sort);
    buildList();
}

void PAGE_Catalogue_Listing::didShow(const platform::Params&) {
    // Worked out at each showing, since `viacat` may have changed since the list was built.
    ctx_.sys.scenes.returnTo = productListBack(ctx_.session.viacat);
    reshowRows();
}

}  // namespace screens::catalogue
