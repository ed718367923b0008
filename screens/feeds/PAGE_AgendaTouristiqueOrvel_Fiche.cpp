/*
 * Lays out the detail of one agenda event on the FeedDetail frame and wires its map, call and mail
 * buttons. drawBlocks adds the blocks from top to bottom, so the order of the calls is the order
 * on the page, and leaves out those the record has no data for. The section's colour runs through
 * the header, the tag, the title and the section bars.
 */
#include "screens/feeds/PAGE_AgendaTouristiqueOrvel_Fiche.h"

#include "app/kit/TextCleaning.h"
#include "app/scene/SceneNames.h"
#include "screens/feeds/EventDetailTexts.h"
#include "screens/feeds/FeedListLook.h"
#include "shell/detail/ActionBand.h"
#include "shell/detail/Contacts.h"

namespace screens::feeds {

namespace {

namespace scene = app::scene;

constexpr double kTagPadX = 8, kTagPadY = 4;

// The arrow's target and the return scene are both the agenda list; goBack compares the arrow's
// target with the screen shown before.
shell::FrameOptions eventFrame() {
    shell::FrameOptions f = shell::FrameOptions::menuScreen();
    f.back = shell::BackArrow{scene::PAGE_AgendaTouristiqueOrvel_Listing, 400};
    f.returnTo = scene::PAGE_AgendaTouristiqueOrvel_Listing;
    return f;
}

}  // namespace

PAGE_AgendaTouristiqueOrvel_Fiche::PAGE_AgendaTouristiqueOrvel_Fiche(app::AppContext& ctx)
    : FeedDetail(ctx, eventFrame(), sectionColor(ctx)) {}

std::string PAGE_AgendaTouristiqueOrvel_Fiche::providerBar(
    const std::optional<std::string>& propulsor) const {
    return eventProviderBar(propulsor);
}

std::string PAGE_AgendaTouristiqueOrvel_Fiche::returnTarget() const {
    return scene::PAGE_AgendaTouristiqueOrvel_Listing;
}

void PAGE_AgendaTouristiqueOrvel_Fiche::goBack(const shell::BackArrow& arrow) {
    if (ctx_.sys.scenes.previousSceneName() == arrow.scene) ScreenFrame::goBack(arrow);
}

// The text is built first because the coloured tag is sized from it: a text of 60 by 14 gets a tag
// of 76 by 22, and 22 becomes the block's height. The tag is inserted before the text so that it
// lies behind it.
shell::DetailBlock PAGE_AgendaTouristiqueOrvel_Fiche::titleTagBlock(const app::FeedStory& story) const {
    auto group = std::make_shared<platform::Group>();
    auto text = shell::blockText(titleTag(story), 12, {1, 1, 1, 1}, kTagPadX, kTagPadY, 0, true);
    auto tag = std::make_shared<platform::Rect>(text->width() + 2 * kTagPadX, text->height() + 2 * kTagPadY);
    tag->anchorX = tag->anchorY = 0;
    tag->setFillColor(paletteColor(sectionColor(ctx_)));
    group->insert(tag);
    group->insert(text);
    return {group, tag->height()};
}

void PAGE_AgendaTouristiqueOrvel_Fiche::drawBlocks(shell::DetailPage& page, const app::FeedStory& story) {
    page.add(titleTagBlock(story));
    addPicture(page, story);

    shell::Identity identity;
    identity.title = app::gsubs(story.titre, "up");
    identity.titleColor = paletteColor(sectionColor(ctx_));
    // An address that is present but empty is left out too, so it adds no blank line to the
    // identity.
    if (story.adrcomplete && !story.adrcomplete->empty())
        identity.lines.push_back({.text = *story.adrcomplete, .slidesIn = true});
    for (shell::IdentityLine& line : shell::contactLines(story.tel, story.mail))
        identity.lines.push_back(line);
    // linkButton gives no button unless the record's address is a web address.
    identity.button = linkButton(story.url);
    page.add(shell::identityBlock(ctx_, identity));

    std::vector<shell::ActionButton> actions;
    // The map needs both coordinates. The lambda copies the story, because the button is pressed
    // long after the reference given to drawBlocks may have ended; the phone number and mail
    // address below are copied for the same reason.
    if (story.lat && story.long_) actions.push_back(shell::mapAction([this, story] { openMap(story); }));
    if (story.tel)
        actions.push_back(
            shell::callAction(ctx_, *story.tel, [this, tel = *story.tel] { shell::askToCall(ctx_, tel); }));
    if (story.mail)
        actions.push_back(shell::mailAction(ctx_, *story.mail,
                                            [this, mail = *story.mail] { shell::askToMail(ctx_, mail); }));
    // The band is optional and is added to the page only when actionBand returns one.
    if (auto band = shell::actionBand(ctx_, actions)) page.add(*band);

    if (hasDatesBlock(story))
        page.add(
            shell::textSection(ctx_, "Dates et horaires", sectionColor(ctx_), datesText(story.horaires)));
    // Unlike the dates, the description section is added for every event, with descriptionText
    // supplying its text.
    page.add(
        shell::textSection(ctx_, "DESCRIPTION", sectionColor(ctx_), shell::descriptionText(story.descr)));
}

// Opens the map over this screen. The map scene is removed first so that it is built for this
// event's place and not shown again with an earlier one.
void PAGE_AgendaTouristiqueOrvel_Fiche::openMap(const app::FeedStory& story) {
    platform::SceneManager& scenes = ctx_.sys.scenes;
    scenes.removeScene(scene::PAGE_Commerces_Map, true);
    scenes.showOverlay(scene::PAGE_Commerces_Map,
                       {true, platform::Effect::Fade, 400, platform::Params{{"commerce", mapPlace(story)}}});
}

}  // namespace screens::feeds
