/*
 * Turns the deal category tree into what its rows show and where a tap on them leads, without
 * drawing or opening anything itself. The tree comes out of a server reply through the shared
 * category reader; the look and tap functions then take one category of it and return plain
 * values. Only chooseDealSource changes state: it puts the deal source in the session, where the
 * tap functions read `quelbp` and `bptype`, so it has to run before a tap is planned.
 */
#include "screens/deals/DealCategories.h"

#include "app/kit/TextCleaning.h"
#include "app/scene/DealParams.h"
#include "app/scene/SceneNames.h"
#include "app/sync/CategoryStore.h"
#include "app/sync/CommList.h"
#include "app/sync/DealStore.h"
#include "shell/lists/CategoryTree.h"
#include "shell/lists/ListStyle.h"

namespace screens::deals {

namespace {

using platform::Json;

std::string text(const Json& object, std::string_view key) {
    return platform::jsonText(object, key);
}

const Json& subMap(const Json& category) {
    return shell::subCategoryMap(category);
}

std::string subEntry(const Json& category, const char* member, int i) {
    return shell::subCategoryEntry(category, member, i);
}

}  // namespace

std::optional<platform::Params> readDealCategories(std::string_view body) {
    return shell::readCategoryTree(body);
}

shell::CategoryTap planCategoryTap(const app::Session& session, const Json& category) {
    const std::string nom = text(category, "nom");
    const int id = static_cast<int>(platform::jsonInteger(category, "id").value_or(0));
    // Only the exact text "2" gives type 2; an empty or any other value falls back to 1.
    const int bptype = session.bptype == "2" ? 2 : 1;
    if (shell::subCategoryCount(subMap(category)) == 1) {
        app::DealListParams p{session.quelbp, bptype};
        p.catnumber = text(category, "catnumber");
        p.catname = nom;
        p.catrowid = id;
        // "0" stands for no sub-category: queryDeals then leaves out its condition on `sscat` and
        // lists the whole category.
        p.sscatnumber = "0";
        p.sscatnom = nom;
        return {app::scene::PAGE_BonsPlans, p.toParams()};
    }
    // The row id travels one higher than it is, and planSubCategoryTap takes the 1 off again: id 4
    // leaves here as 5 and reaches the list as 4. The two have to change together.
    return {
        app::scene::PAGE_BonsPlans_SC,
        app::DealCategoryParams{session.quelbp, bptype, text(category, "catnumber"), nom, id + 1}.toParams()};
}

shell::CategoryTap planSubCategoryTap(const app::Session& session, const Json& category, int catrowid,
                                      int i) {
    app::DealListParams p{session.quelbp, session.bptype == "2" ? 2 : 1};
    p.catnumber = text(category, "catnumber");
    p.catname = text(category, "nom");
    p.catrowid = catrowid - 1;
    p.sscatnumber = subEntry(category, "sscatid", i);
    p.sscatnom = subEntry(category, "sscatnom", i);
    return {app::scene::PAGE_BonsPlans, p.toParams()};
}

shell::CategoryRowLook categoryLook(const app::AppContext& ctx, const Json& category) {
    const int k = shell::subCategoryCount(subMap(category));
    shell::CategoryRowLook look;
    look.title = app::gsubs(text(category, "nom"), "up", 32);
    // The test runs on the cleaned, upper-cased and cut title, not on the raw `nom`, so another
    // cut length could change which rows match.
    look.highlighted = shell::isHighlightedCategory(look.title);
    look.summary = shell::categorySummary(subMap(category));
    look.count = text(category, "nbcomm");
    // Follows the test in planCategoryTap: one sub-category opens the list directly and gets the
    // single arrow, while any other count, 0 included, opens the sub-category screen and gets the
    // double one.
    look.centredTitle = k == 1;
    look.doubleArrow = k != 1;
    look.titleColor = shell::paletteColor(ctx, ctx.config.rowTitleFontColor);
    look.barColor = look.badgeColor = shell::paletteColor(ctx, "ZELKgreen");
    look.highlightColor = shell::paletteColor(ctx, "ZELKpink");
    return look;
}

shell::CategoryRowLook subCategoryLook(const app::AppContext& ctx, const Json& category, int i) {
    shell::CategoryRowLook look;
    look.title = app::gsubs(subEntry(category, "sscatnom", i), "up", 28);
    look.count = subEntry(category, "sscatnbc", i);
    look.centredTitle = true;
    look.titleColor = shell::paletteColor(ctx, ctx.config.rowTitleFontColor);
    look.barColor = look.badgeColor = shell::paletteColor(ctx, "ZELKgreen");
    return look;
}

void chooseDealSource(app::AppContext& ctx, const platform::Params& params) {
    const app::DealListParams p = app::DealListParams::fromParams(params);
    ctx.session.bptype = std::to_string(p.bptype);
    ctx.session.quelbp = p.bpnumber.value_or("");
    const app::ContentSlot* slot = ctx.slots.bySuffix(app::SlotKind::Deal, ctx.session.quelbp);
    // A suffix that matches no slot empties the file name, so the previous slot's file does not
    // stay selected.
    ctx.session.bpsqlitefile = slot ? slot->sqlite : std::string();
    ctx.session.bptablebdd = app::DealStore::kTable;
}

}  // namespace screens::deals
