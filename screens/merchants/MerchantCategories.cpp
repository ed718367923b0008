/*
 * Turns the merchant category tree and the edition's settings into row looks, tap destinations and
 * empty-state texts, and draws the banner row and the small bar. Looks and tap plans each count
 * the sub-categories for themselves, so a row's arrow and its destination agree only while both
 * test for exactly one. Sub-category details come from maps inside `sscat`, read by number through
 * one helper.
 */
#include "screens/merchants/MerchantCategories.h"

#include "app/kit/TextCleaning.h"
#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"
#include "platform/display/Text.h"
#include "shell/kit/PageFrame.h"
#include "shell/lists/ListStyle.h"

namespace screens::merchants {

namespace {

// `sscat` holds one map per property, keyed by the number as text: member "sscatnom" with i 2
// reads the entry "2" of the map "sscatnom". A missing map gives an empty string.
std::string subEntry(const app::MerchantCategory& category, const char* member, int i) {
    const platform::Json* map = platform::jsonAt(category.sscat, member);
    return map ? platform::jsonText(platform::jsonAt(*map, std::to_string(i))) : std::string();
}

}  // namespace

std::string merchantColor(const app::AppContext& ctx) {
    return ctx.config.sectionColor("commerces");
}

double drawMerchantBar(app::AppContext& ctx, platform::Group& view, double top, const char* text) {
    auto bar = shell::createsmallbar(ctx, app::upperstr(text), merchantColor(ctx));
    bar->y = top;
    view.insert(bar);
    // Reckoned from a fixed height of 20, not measured from the bar: top 50 gives 70.
    return top + 20;
}

std::string bannerText(const app::AppContext& ctx) {
    const std::string town = ctx.config.isnotavelo ? ctx.config.cityname : "Tavelo " + ctx.config.cityname;
    // The line break makes the banner's two lines; the total is text taken from the options, not a
    // sum over the categories.
    return town + "\nc'est " + ctx.options.nbcommtot + " commerces";
}

void drawBannerRow(app::AppContext& ctx, platform::Row& row) {
    auto text = std::make_shared<platform::Text>(platform::TextOptions{.text = bannerText(ctx),
                                                                       .font = ctx.config.rowTitleFont,
                                                                       .fontSize = 14,
                                                                       .width = ctx.globals.W,
                                                                       .align = platform::TextAlign::Center});
    text->x = ctx.globals.W / 2;
    text->y = row.contentHeight() / 2;
    text->setFillColor({1, 1, 1, 1});
    row.insert(text);
}

shell::CategoryRowLook merchantCategoryLook(const app::AppContext& ctx,
                                            const app::MerchantCategory& category) {
    const int k = shell::subCategoryCount(category.sscat);
    const std::string color = merchantColor(ctx);
    shell::CategoryRowLook look;
    look.title = app::gsubs(category.nom, "up", 32);
    // Tested on the title already upper-cased and cut, so changing the cut can change which rows
    // are highlighted.
    look.highlighted = shell::isHighlightedCategory(look.title);
    look.summary = shell::categorySummary(category.sscat,
                                          [](const std::string& name) { return app::gsubs(name, "low"); });
    look.count = category.nbcomm;
    // One sub-category gives a centred title and no double arrow; none, or two and more, give the
    // arrow, since planMerchantCategoryTap then opens the sub-category screen.
    look.centredTitle = k == 1;
    look.doubleArrow = k != 1;
    look.titleColor = shell::paletteDark(ctx, color);
    look.barColor = shell::paletteColor(ctx, color);
    look.badgeColor = look.highlightColor = shell::paletteColor(ctx, ctx.config.maincolor);
    return look;
}

shell::CategoryRowLook merchantSubCategoryLook(const app::AppContext& ctx,
                                               const app::MerchantCategory& category, int i) {
    const std::string color = merchantColor(ctx);
    shell::CategoryRowLook look;
    look.title = app::gsubs(subEntry(category, "sscatnom", i), "up", 28);
    look.count = subEntry(category, "sscatnbc", i);
    look.centredTitle = true;
    look.titleColor = shell::paletteDark(ctx, color);
    look.barColor = shell::paletteColor(ctx, color);
    look.badgeColor = shell::paletteColor(ctx, ctx.config.maincolor);
    return look;
}

shell::CategoryTap planMerchantCategoryTap(const app::MerchantCategory& category, std::size_t position) {
    app::MerchantListParams p;
    p.catnumber = category.catnumber;
    p.catname = category.nom;
    // The sub-category screen is skipped here, and `catrowid` keeps its default because the list
    // is not reached through a tree position.
    if (shell::subCategoryCount(category.sscat) == 1) {
        // Built from a character, not assigned from a literal: GCC 12 reports a false overlap there.
        p.sscatnumber = std::string(1, '0');
        p.sscatnom = category.nom;
        return {app::scene::PAGE_Commerces_List, p.toParams()};
    }
    p.catrowid = static_cast<int>(position);
    platform::Params params = p.toParams();
    // Erased after toParams() so that the sub-category screen receives neither key, whatever the
    // unset fields were turned into.
    params.erase("sscatnumber");
    params.erase("sscatnom");
    return {app::scene::PAGE_Commerces_SC, params};
}

shell::CategoryTap planMerchantSubCategoryTap(const app::MerchantCategory& category, std::size_t position,
                                              const std::string& catname, int i) {
    app::MerchantListParams p;
    p.catnumber = category.catnumber;
    p.catname = catname;
    p.catrowid = static_cast<int>(position);
    // Position 3 with i 2 gives `catrowid` 3 and the id stored under "2"; the name travels whole,
    // without the row title's capitals and cut.
    p.sscatnumber = subEntry(category, "sscatid", i);
    p.sscatnom = subEntry(category, "sscatnom", i);
    return {app::scene::PAGE_Commerces_List, p.toParams()};
}

// In both modes the first text names the town and suggests changing it, while the second does
// neither. The town is the session's `maville`, whereas the banner takes its own from the config.
shell::EmptyStateTexts merchantEmptyTexts(const app::AppContext& ctx, bool openNow) {
    const std::string& town = ctx.session.maville;
    const std::string comeBack = "\n\n Revenez prochainement\nou changez de ville !";
    if (openNow)
        return {"Aucun commerces\nouverts à cette heure dans\n" + town + comeBack,
                "Aucun commerces\nouverts à cette heure,\n\n revenez prochainement !"};
    return {"Aucun commerces dans\n" + town + comeBack,
            "Aucun commerces actuellement,\n\n revenez prochainement !"};
}

}  // namespace screens::merchants
