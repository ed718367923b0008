/*
 * Turns a merchant's row into the parts of a detail page: texts for the identity block, a record
 * for the map and the list of action buttons. All of it is worked out during the call, and what a
 * later tap needs is copied into its handler, so the row need not outlive the call, though ctx
 * must. titleBand stands apart and takes no row.
 */
#include "shell/detail/MerchantBlock.h"

#include "app/deals/DealOpening.h"
#include "app/kit/TextCleaning.h"
#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"
#include "app/store/RowText.h"
#include "platform/display/Shapes.h"
#include "shell/detail/IdentityBlock.h"
#include "shell/kit/TextFixes.h"

namespace shell {

namespace {

constexpr int kMerchantNameBytes = 25;
constexpr int kMailCut = 12;
constexpr double kTitleWidth = 280;
constexpr double kTitleSize = 13;
constexpr double kTitlePad = 8;

}  // namespace

std::string merchantBlockName(const platform::DbRow& merchant) {
    // The cut comes last, so it applies to the text as shown. It counts bytes, not letters: in
    // UTF-8 an accented letter takes two of them.
    return app::ellips(app::gsubs(app::columnText(merchant, "nom"), "up"), kMerchantNameBytes);
}

std::string merchantBlockAddress(const platform::DbRow& merchant) {
    // The line break is added after removebackslashn has run on the street, so it is not removed
    // with the others. A `cp` of 69001 and a `ville` of Lyon give "69001 - LYON" as the second
    // line.
    return removebackslashn(app::gsubs(app::columnText(merchant, "adresse"))) + "\n" +
           app::columnText(merchant, "cp") + " - " +
           app::upperstr(app::gsubs(app::columnText(merchant, "ville")));
}

DetailBlock merchantBlock(app::AppContext& ctx, const platform::DbRow& merchant, const std::string& color) {
    Identity identity;
    identity.title = merchantBlockName(merchant);
    identity.titleColor = app::toColor(ctx.palette.RGBdark(color));
    identity.lines.push_back({.text = merchantBlockAddress(merchant), .slidesIn = true});
    DetailBlock block = identityBlock(ctx, identity);
    block.group->name = "merchantBlock";
    return block;
}

platform::Json merchantMapRecord(const platform::DbRow& merchant) {
    platform::Json record = platform::Json::object();
    // The whole row is copied first and three columns are then overwritten; the other order would
    // put the raw texts back.
    for (const auto& [column, text] : merchant) record[column] = text;
    // Unlike in the block, the name is not cut here, and the town below keeps its case.
    record["nom"] = app::gsubs(app::columnText(merchant, "nom"), "up");
    record["adresse"] = app::gsubs(app::columnText(merchant, "adresse"));
    record["ville"] = app::gsubs(app::columnText(merchant, "ville"));
    return record;
}

std::vector<ActionButton> merchantActions(app::AppContext& ctx, const platform::DbRow& merchant,
                                          const std::string& asnumber,
                                          std::function<void(const char*)> onTap) {
    namespace scene = app::scene;
    std::vector<ActionButton> actions;
    // The record is made now, not on the tap, because `merchant` is only a reference.
    actions.push_back(mapAction([&ctx, onTap, record = merchantMapRecord(merchant)] {
        if (onTap) onTap("Voir sur la carte");
        // Removal and opening name the same scene, so this must come first: the other way round it
        // would take away the overlay just shown.
        ctx.sys.scenes.removeScene(scene::PAGE_Commerces_Map, true);
        ctx.sys.scenes.showOverlay(scene::PAGE_Commerces_Map,
                                   {true, platform::Effect::Fade, 400, app::MapParams{record}.toParams()});
    }));
    actions.push_back(merchantPageAction(ctx, [&ctx, onTap, asnumber] {
        if (onTap) onTap("Voir fiche commercant");
        ctx.sys.scenes.removeScene(scene::PAGE_Commerces_Fiche, true);
        ctx.sys.scenes.gotoScene(
            scene::PAGE_Commerces_Fiche,
            {platform::Effect::SlideLeft, 400, app::MerchantDetailParams{asnumber}.toParams()});
    }));
    // These columns are added last and may be missing, so the list has two to four buttons, with
    // the map and the merchant page at fixed places. The same `onTap` serves them all.
    for (ActionButton& b : contactActions(ctx, app::columnValue(merchant, "tel"),
                                          app::columnValue(merchant, "mail"), kMailCut, onTap))
        actions.push_back(std::move(b));
    return actions;
}

DetailBlock titleBand(app::AppContext& ctx, const std::string& title, const std::string& color) {
    auto group = std::make_shared<platform::Group>();
    group->name = "titleBand";
    auto text = blockText(title, kTitleSize, {1, 1, 1, 1}, kTextMargin, kTitlePad, kTitleWidth, true);
    // The text is made first because the box takes its height from it: 16 points of text give a
    // box of 32. The box is still inserted first, so that it lies under the text.
    const double h = text->height() + 2 * kTitlePad;
    auto box = std::make_shared<platform::Rect>(ctx.globals.W, h);
    box->anchorX = box->anchorY = 0;
    box->setFillColor(app::toColor(ctx.palette.RGBdark(color)));
    group->insert(box);
    group->insert(text);
    return {group, h};
}

}  // namespace shell
