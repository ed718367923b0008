/*
 * Turns one category object of the tree into what its row displays and into the scene, with
 * parameters, that a tap on it opens. Looks and taps count the entries of a category's map in the
 * same way, so the row drawn without a double arrow is also the one that skips the sub-category
 * screen. The `catrowid` and `catnumber` that a tap sends to that screen are the pair
 * findProductCategory takes to find the category again.
 */
#include "screens/catalogue/ProductCategories.h"

#include "app/kit/TextCleaning.h"
#include "app/scene/CatalogueParams.h"
#include "app/scene/SceneNames.h"
#include "shell/lists/CategoryTree.h"
#include "shell/lists/ListStyle.h"

namespace screens::catalogue {

namespace {

using platform::Json;

std::string text(const Json& object, std::string_view key) {
    return platform::jsonText(object, key);
}

// An `id` that does not read as an integer counts as 0.
int indexOf(const Json& category) {
    return static_cast<int>(platform::jsonInteger(category, "id").value_or(0));
}

}  // namespace

std::string catalogueColor(const app::AppContext& ctx) {
    return ctx.config.sectionColor("produits");
}

shell::CategoryTap planCategoryTap(const Json& category) {
    const std::string nom = text(category, "nom");
    const int id = indexOf(category);
    // Only a count of exactly 1 takes the direct way to the list; a map with no entry goes to the
    // sub-category screen.
    if (shell::subCategoryCount(shell::subCategoryMap(category)) == 1) {
        app::ProductListParams p;
        p.catnumber = text(category, "catnumber");
        p.catname = nom;
        // `sscatnumber` is "0", the whole category, unless set.
        p.sscatnom = nom;
        p.catrowid = id;
        return {app::scene::PAGE_Catalogue_Listing, p.toParams()};
    }
    // The index is sent one higher because findProductCategory takes 1 off again: a category with
    // `id` 4 travels as 5 and is looked up at tree[4]. The list branch above sends the bare `id`.
    return {app::scene::PAGE_Catalogue_SC,
            app::ProductCategoryParams{text(category, "catnumber"), nom, id + 1}.toParams()};
}

shell::CategoryTap planSubCategoryTap(const Json& category, const std::string& catname, int i) {
    app::ProductListParams p;
    p.catnumber = text(category, "catnumber");
    p.catname = catname;
    p.sscatnumber = shell::subCategoryEntry(category, "sscatid", i);
    p.sscatnom = shell::subCategoryEntry(category, "sscatnom", i);
    p.catrowid = indexOf(category);
    return {app::scene::PAGE_Catalogue_Listing, p.toParams()};
}

std::optional<Json> findProductCategory(const Json& tree, int catrowid, const std::string& catnumber) {
    if (!tree.is_array()) return std::nullopt;
    // The range is checked before the cast, since 0 or a negative number would wrap to a huge
    // index. The position is only a first guess: the number must match too, because the tree may
    // have been replaced since the tap.
    if (catrowid >= 1 && static_cast<std::size_t>(catrowid) <= tree.size()) {
        const Json& at = tree[static_cast<std::size_t>(catrowid - 1)];
        if (text(at, "catnumber") == catnumber) return at;
    }
    for (const Json& category : tree)
        if (text(category, "catnumber") == catnumber) return category;
    return std::nullopt;
}

shell::CategoryRowLook categoryLook(const app::AppContext& ctx, const Json& category) {
    const int k = shell::subCategoryCount(shell::subCategoryMap(category));
    const std::string color = catalogueColor(ctx);
    shell::CategoryRowLook look;
    look.title = app::gsubs(text(category, "nom"), "up", 32);
    // Tested on the cleaned, upper-cased and cut title, so the title has to be set first.
    look.highlighted = shell::isHighlightedCategory(look.title);
    look.summary = shell::categorySummary(shell::subCategoryMap(category));
    look.count = text(category, "nbcomm");
    look.centredTitle = k == 1;
    look.doubleArrow = k != 1;
    look.titleColor = shell::paletteDark(ctx, color);
    look.barColor = shell::paletteColor(ctx, color);
    look.badgeColor = look.highlightColor = shell::paletteColor(ctx, ctx.config.maincolor);
    return look;
}

shell::CategoryRowLook subCategoryLook(const app::AppContext& ctx, const Json& category, int i) {
    const std::string color = catalogueColor(ctx);
    shell::CategoryRowLook look;
    look.title = app::gsubs(shell::subCategoryEntry(category, "sscatnom", i), "up", 28);
    look.count = shell::subCategoryEntry(category, "sscatnbc", i);
    look.centredTitle = true;
    look.titleColor = shell::paletteDark(ctx, color);
    look.barColor = shell::paletteColor(ctx, color);
    look.badgeColor = shell::paletteColor(ctx, ctx.config.maincolor);
    return look;
}

}  // namespace screens::catalogue
