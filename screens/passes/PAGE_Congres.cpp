/*
 * Fits the congress pass into CodePass: its values, the source and reader of its feed, and the
 * drawing and touch of a list row. The base class gets the items through feedSource and readFeed
 * and hands them back one at a time to drawItemRow and tapItem. A touched item travels to the
 * detail page in the scene's params.
 */
#include "screens/passes/PAGE_Congres.h"

#include "app/feeds/RSS_Congressiste.h"
#include "app/kit/TextCleaning.h"
#include "app/scene/PassParams.h"
#include "app/scene/SceneNames.h"
#include "platform/display/Text.h"
#include "shell/lists/ListStyle.h"
#include "shell/lists/RowThumbnail.h"

namespace screens::passes {

namespace {

using platform::Color;

constexpr double kTextLeft = 10;
constexpr double kTextWidth = 220;

}  // namespace

// What is not set keeps the defaults of CodePassLook: every read is listed, codes are judged with
// their dates, an accepted code shows the card, no server is told it, and the card takes the
// item's photo as there is no emblem.
CodePassLook congressLook() {
    CodePassLook l;
    l.title = "Congrès & évènements";
    l.tabs = {{"Évènements", PassTab::List, "Evènements"},
              {"Bons plans", PassTab::Deals, "Bons plans"},
              {"Mon pass", PassTab::Pass, "Mon pass"}};
    l.listSubtitle = "Les congrès et évènements à venir";
    l.formText = "Entrez le code du congrès\n auquel vous avez été invité\n pour afficher votre Pass";
    l.noMatch = "Aucun congrès ne correspond à ce code. Le congrès est peut être terminé.";
    l.notYetOpen = "Le congres demandé n'est pas encore activé";
    l.ended = "Le congres demandé est terminé";
    l.cardTitle = "Je participe à un évènement";
    l.cardCaption = "Mon Pass\n-\nGrand Orvel Congrès & évènements";
    l.analyticsButton = "Bouton Congrès";
    l.deals = &app::kCongressDeals;
    l.dealTexts = {
        "Bons plans dédiés aux participants à des evenements",
        "Très prochainement,\n\n retrouvez toutes\n les bonnes affaires\ndédiées aux congressistes\nde "
        "votre coeur de ville!"};
    // The tourism pass names this same file, so the two codes are kept apart by their tables
    // alone.
    l.codeFile = app::kPassCodesFile;
    l.codeTable = &app::kCongressPassTable;
    return l;
}

// An item without dates gives an empty line. A single day is recognised by the condensed forms,
// while the text is built from datedebut and datefin: when the condensed values differ, "3 mai"
// and "5 mai" give "Du 3 mai au 5 mai".
std::string congressDateLine(const app::CongressEvent& item) {
    if (!item.dates) return "";
    const app::CongressDates& d = *item.dates;
    if (d.datedebutcondensed == d.datefincondensed) return "Le " + d.datedebut;
    return "Du " + d.datedebut + " au " + d.datefin;
}

PAGE_Congres::PAGE_Congres(app::AppContext& ctx) : CodePass(ctx, congressLook) {}

app::FeedSource PAGE_Congres::feedSource() const {
    return ctx_.config.feeds.congress;
}

std::optional<app::PassFeedResult> PAGE_Congres::readFeed(std::string_view bytes, std::string* error) const {
    return app::RSS_Congressiste::read(bytes, {ctx_.config.feeds.defaultPassCode, ctx_.config.nophotoot},
                                       error);
}

void PAGE_Congres::drawItemRow(platform::Row& row, const app::CongressEvent& item) {
    const app::EditionConfig& g = ctx_.config;
    shell::placeRowThumbnail(ctx_, row, item.thphoto, {.width = 75, .height = 70});

    auto title = shell::rowTitle(ctx_, app::gsubs(item.titre, "up", 45),
                                 shell::paletteColor(ctx_, g.rowTitleFontColor), kTextWidth);
    title->anchorY = 0;
    title->x = kTextLeft;
    title->y = 6;
    row.insert(title);
    // The place on one line under the title: its lines joined, what does not fit cut.
    std::string address = app::gsubs(item.adrcomplete.value_or(""), "up");
    // The text put in holds no newline, so searching again from the same place moves on: three
    // lines A, B and C become "A, B, C".
    for (std::size_t at = address.find('\n'); at != std::string::npos; at = address.find('\n', at))
        address.replace(at, 1, ", ");
    auto place = std::make_shared<platform::Text>(platform::TextOptions{.text = std::move(address),
                                                                        .font = g.rowSsTitleFont,
                                                                        .fontSize = g.rowSsTitleFontSize,
                                                                        .width = kTextWidth,
                                                                        .maxLines = 1});
    place->setFillColor(Color::grey(g.rowSsTitleFontColor));
    place->anchorX = place->anchorY = 0;
    place->x = kTextLeft;
    // Placed from the title's real height, so a title that wraps pushes the place down; the dates
    // stay at a fixed 66.
    place->y = title->y + title->height() + 4;
    row.insert(place);
    auto dates = shell::rowSmallText(ctx_, congressDateLine(item), kTextWidth, 16);
    dates->x = kTextLeft;
    dates->y = 66;
    row.insert(dates);

    row.insert(shell::rowSideBar(row, shell::paletteColor(ctx_, "ZELKblueviolet"), row.contentHeight() - 8));
}

void PAGE_Congres::tapItem(const app::CongressEvent& item) {
    platform::SceneManager& scenes = ctx_.sys.scenes;
    // The detail page draws its item when it is built, so one left from an earlier touch is
    // dropped first.
    scenes.removeScene(app::scene::PAGE_Congressiste_Fiche, true);
    scenes.gotoScene(app::scene::PAGE_Congressiste_Fiche,
                     {platform::Effect::SlideLeft, 500, app::PassEventParams{item}.toParams()});
}

}  // namespace screens::passes
