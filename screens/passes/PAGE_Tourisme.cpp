/*
 * Fits the tourism pass into CodePass, with values that depend on the pass's name in the app
 * options. The constructor gives the base class a function that reads that name afresh, and
 * tourismLook puts it in the title, the card's title and the texts of the deals. The feed goes
 * through feedSource and readFeed, and drawItemRow draws a row of thumbnail, title and
 * description.
 */
#include "screens/passes/PAGE_Tourisme.h"

#include "app/feeds/RSS_Tourisme.h"
#include "app/kit/TextCleaning.h"
#include "platform/display/Text.h"
#include "shell/lists/ListStyle.h"
#include "shell/lists/RowThumbnail.h"

namespace screens::passes {

namespace {

constexpr double kTextLeft = 10;
constexpr double kTitleWidth = 180;
constexpr double kDescriptionWidth = 200;
constexpr double kDescriptionGap = 8;

}  // namespace

CodePassLook tourismLook(const std::string& passName) {
    CodePassLook l;
    l.title = passName;
    l.tabs = {{"Mon pass", PassTab::Pass, "Mon pass"},
              {"Bons plans", PassTab::Deals, "Bons plans"},
              {"Etablissements", PassTab::List, "Evènements"}};
    l.listSubtitle = "Les établissements participants";
    // tapItem is empty for this pass, so a row must not look as if it could be pressed.
    l.listRowsPressable = false;
    l.feedUse = FeedUse::PassAfterFirstRead;
    l.formText =
        "Veuillez saisir ci-dessus le code fourni par votre établissement pour profiter des bons plans qui "
        "vous sont réservés dans les commerces participant à l'opération.\n-\nVous devrez présenter "
        "l'application en caisse pour en profiter.";
    l.formTextWidth = 220;
    // Judged without dates, so notYetOpen and ended are left empty.
    l.rule = app::PassRule::CodeOnly;
    l.noMatch =
        "Aucun établissement ne correspond à ce code. Veuillez resaisir votre code ou le redemander à votre "
        "établissement";
    l.afterAccept = AfterAccept::Card;
    l.noticeScript = "json_tourisme.php";
    l.cardTitle = "Mon \"" + passName + "\"";
    l.cardCaption =
        "BRAVO!\n-\nVous avez maintenant accès aux bons plans qui vous ont été réservés. Vous pouvez les "
        "consulter dans l'onglet Bons Plans ci-dessus.\n-\nPrésentez cet écran en caisse pour en profiter.";
    // Naming an emblem makes the card show it, with the caption across it, in place of the
    // establishment's photo.
    l.cardEmblem = "graphicsCommon/planePass.png";
    l.analyticsButton = "Bouton Tourisme";
    l.deals = &app::kTourismDeals;
    l.dealTexts = {
        "Bons plans dédiés au porteur du " + passName,
        "Très prochainement,\n\n retrouvez tous\n les bons plans\ndédiés aux touristes\nséjournants "
        "dans un établissement participant!"};
    l.codeFile = app::kPassCodesFile;
    // The file is shared with the congress pass; this table holds the tourism code apart from the
    // congress one.
    l.codeTable = &app::kTourismPassTable;
    return l;
}

// A function rather than a ready look, as the name comes with the app options and may change
// between builds. It holds ctx by reference, so ctx has to outlive the screen.
PAGE_Tourisme::PAGE_Tourisme(app::AppContext& ctx)
    : CodePass(ctx, [&ctx] { return tourismLook(ctx.options.passtourisme.passTourismeNom); }) {}

app::FeedSource PAGE_Tourisme::feedSource() const {
    return ctx_.config.feeds.tourism;
}

std::optional<app::PassFeedResult> PAGE_Tourisme::readFeed(std::string_view bytes, std::string* error) const {
    return app::RSS_Tourisme::read(bytes, {ctx_.config.feeds.defaultPassCode, ctx_.config.nophotoot}, error);
}

void PAGE_Tourisme::drawItemRow(platform::Row& row, const app::CongressEvent& item) {
    const app::EditionConfig& g = ctx_.config;
    shell::placeRowThumbnail(ctx_, row, item.thphoto, {.width = 75, .height = 70});

    auto title = shell::rowTitle(ctx_, app::gsubs(item.titre, "up", 45),
                                 shell::paletteColor(ctx_, g.rowTitleFontColor), kTitleWidth);
    title->anchorY = 0;
    title->x = kTextLeft;
    title->y = 6;
    row.insert(title);
    auto description =
        std::make_shared<platform::Text>(platform::TextOptions{.text = app::gsubs(item.descr, "", 120),
                                                               .font = g.smallTextFont,
                                                               .fontSize = 9,
                                                               .width = kDescriptionWidth});
    description->setFillColor(platform::Color::grey(0.1));
    description->anchorX = description->anchorY = 0;
    description->x = kTextLeft;
    // Follows the title's real height: a title 30 high starting at 6 puts the description at 44,
    // so a wrapped title is not overlapped.
    description->y = title->y + title->height() + kDescriptionGap;
    row.insert(description);

    row.insert(shell::rowSideBar(row, shell::paletteColor(ctx_, "ZELKblueviolet"), row.contentHeight() - 8));
}

}  // namespace screens::passes
