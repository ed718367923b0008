/*
 * Turns a feed record into the texts of its row and the plan of its tap, without touching the
 * screen. FeedList draws the lines in the order given and carries out the returned RowTap.
 */
#include "screens/feeds/FeedRows.h"

#include "app/kit/TextCleaning.h"
#include "app/scene/FeedParams.h"
#include "app/scene/SceneNames.h"
#include "app/scene/WebPageParams.h"
#include "shell/overlays/WebAddress.h"

namespace screens::feeds {

namespace {

constexpr int kTitleLimit = 50;
constexpr int kDescriptionLimit = 200;

std::string orEmpty(const app::FeedText& text) {
    return text.value_or("");
}

}  // namespace

std::string rowTitle(const app::FeedStory& story) {
    return app::gsubs(story.titre, "up", kTitleLimit);
}

// Days are compared as text: "12 mai" and "14 mai" give "Du 12 mai au 14 mai". Two missing days
// are equal, which leaves "Le " alone.
std::string dateLine(const app::FeedStory& story) {
    const std::string first = orEmpty(story.datedebuttotal), last = orEmpty(story.datefintotal);
    return first == last ? "Le " + first : "Du " + first + " au " + last;
}

std::vector<std::string> rowLines(FeedKind kind, const app::FeedStory& story) {
    const std::string description = app::gsubs(story.descr, "", kDescriptionLimit);
    switch (kind) {
        case FeedKind::Cinema:
            // The description must stay last, as the list recognises it by that position.
            return {orEmpty(story.acteurs), description};
        case FeedKind::Shows:
            return {orEmpty(story.dateh), orEmpty(story.compagnie), description};
        case FeedKind::Agenda:
            break;
    }
    // A missing town still fills its place, since the list reads two lines for the agenda without
    // checking.
    return {dateLine(story), story.ville ? app::gsubs(story.ville, "up") : std::string()};
}

std::string smallBarText(FeedKind kind, const std::optional<std::string>& propulsor) {
    const FeedListLook& look = lookOf(kind);
    const std::string text =
        propulsor ? std::string(look.barBeforeProvider) + *propulsor : std::string(look.barAtCreation);
    return app::gsubs(text, "up");
}

RowTap planRowTap(const app::FeedOptions& options, const app::FeedItem& item) {
    RowTap tap;
    if (item.iscategory) return tap;
    const app::FeedStory& story = item.story;
    if (options.displayMode == app::scene::PAGE_ExternWebsite) {
        // Chosen on presence alone: when link is set, lien is not tried, even if link turns out
        // not to be a web address.
        const app::FeedText& page = story.link ? story.link : story.lien;
        const std::optional<std::string> address = page ? shell::webAddress(*page) : std::nullopt;
        if (!address) return tap;
        tap.open = RowTap::Open::WebOverlay;
        tap.scene = app::scene::PAGE_ExternWebsite;
        tap.params = app::WebPageParams{*address, story.titre, std::nullopt}.toParams();
        return tap;
    }
    // Any other mode is itself the name of the detail scene, which receives the options along with
    // the record.
    tap.open = RowTap::Open::Detail;
    tap.scene = options.displayMode;
    tap.params = app::FeedDetailParams{options, story}.toParams();
    return tap;
}

}  // namespace screens::feeds
