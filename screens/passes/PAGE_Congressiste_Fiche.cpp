/*
 * Builds the detail page of one congress item carried in the scene's params. headerText and
 * drawContent each decode the item from them; drawContent lays the date band, then stacks the
 * picture, information and description blocks in a DetailPage. It also leaves the title in the
 * session, where didShow takes it for the analytics event, so drawing has to come before showing.
 * A press on the link goes through openLink to the web page overlay, and willHide drops the
 * picture frame.
 */
#include "screens/passes/PAGE_Congressiste_Fiche.h"

#include "app/kit/TextCleaning.h"
#include "app/scene/PassParams.h"
#include "app/scene/SceneNames.h"
#include "app/scene/WebPageParams.h"
#include "platform/widget/Button.h"
#include "screens/passes/PassLink.h"
#include "shell/detail/IdentityBlock.h"
#include "shell/kit/PageFrame.h"

namespace screens::passes {

namespace {

namespace scene = app::scene;

constexpr double kBarHeight = 20;
constexpr double kLinkHeight = 18;
constexpr const char* kUnnamed = "non identifié";

shell::FrameOptions detailFrame() {
    shell::FrameOptions f = shell::FrameOptions::menuScreen();
    f.back = shell::BackArrow{scene::PAGE_Congres, 400};
    f.returnTo = scene::PAGE_Congres;
    return f;
}

}  // namespace

// Compares the day texts themselves, where the list's date line compares the condensed dates. "3
// mai" twice gives "LE 3 MAI"; "3 mai" and "5 mai" give "DU 3 MAI AU 5 MAI".
std::string passEventDateBand(const app::CongressEvent& story) {
    const std::string first = story.dates ? story.dates->datedebut : "";
    const std::string last = story.dates ? story.dates->datefin : "";
    return app::gsubs(first == last ? "Le " + first : "Du " + first + " au " + last, "up");
}

PAGE_Congressiste_Fiche::PAGE_Congressiste_Fiche(app::AppContext& ctx) : ScreenFrame(ctx, detailFrame()) {}

shell::ScreenFrame::HeaderText PAGE_Congressiste_Fiche::headerText(const platform::Params& params) const {
    return {app::PassEventParams::fromParams(params).story.titre};
}

void PAGE_Congressiste_Fiche::drawContent(platform::Group& view, const platform::Params& params) {
    const app::CongressEvent story = app::PassEventParams::fromParams(params).story;
    ctx_.session.congresNom = story.titre;

    const double top = headerBottom();
    auto bar = shell::createsmallbar(ctx_, passEventDateBand(story));
    bar->y = top;
    head()->insert(bar);

    page_ = std::make_unique<shell::DetailPage>(ctx_, view, top + kBarHeight);
    // Without a photo no frame is made and picture_ stays null, which willHide allows for.
    if (!story.photo.empty()) {
        picture_ = std::make_unique<shell::PictureFrame>(ctx_, story.photo);
        page_->add(picture_->block());
    }
    page_->add(informationBlock(story));
    page_->add(shell::textSection(ctx_, "DESCRIPTION", std::nullopt, shell::descriptionText(story.descr)));
}

shell::DetailBlock PAGE_Congressiste_Fiche::informationBlock(const app::CongressEvent& story) {
    shell::Identity identity;
    identity.title = app::gsubs(story.titre, "up");
    identity.titleColor = app::toColor(ctx_.palette.RGB("ZELKpink"));
    identity.lines.push_back({.text = "Lieu : " + story.adrcomplete.value_or(""), .slidesIn = true});
    shell::DetailBlock block = shell::identityBlock(ctx_, identity);
    if (!story.url || story.url->empty()) return block;

    // The link line: light blue, dark blue while the finger is on it; a vertical drag of more than
    // 5 points scrolls the page instead.
    const double w = ctx_.globals.W;
    platform::ButtonOptions o;
    o.id = "btn_site";
    o.shape = platform::ButtonShape::None;
    o.left = shell::kTextMargin;
    // Read before the height grows: a block 60 high puts the link at 64, and the 4 and 18 added
    // below make it 82, so the next block starts under the link.
    o.top = block.height + 4;
    o.width = w - 2 * shell::kTextMargin;
    o.height = kLinkHeight;
    o.label = passLinkLine(*story.url);
    o.fontSize = 11;
    o.labelAlign = platform::TextAlign::Right;
    o.labelColor = {app::toColor(ctx_.palette.RGB("ZELKlightblue")),
                    app::toColor(ctx_.palette.RGB("ZELKdarkblue"))};
    o.handOver = platform::HandOver{shell::kLinkButtonDrag, platform::Axis::Vertical};
    // The link is copied because story is gone by the time of the press, and the watch is asked
    // first because openLink needs this page to be still there.
    o.onRelease = [this, watch = alive(), link = *story.url](const platform::ButtonEvent&) {
        if (watch.alive()) openLink(link);
    };
    block.group->insert(platform::newButton(ctx_.sys, std::move(o)));
    block.height += 4 + kLinkHeight;
    return block;
}

// Nothing opens when passLinkAddress gives no address; otherwise the overlay gets both the address
// and the link as the item holds it.
void PAGE_Congressiste_Fiche::openLink(const std::string& link) {
    const std::optional<std::string> address = passLinkAddress(link);
    if (!address) return;
    platform::SceneManager& scenes = ctx_.sys.scenes;
    scenes.removeScene(scene::PAGE_ExternWebsite, true);
    scenes.showOverlay(scene::PAGE_ExternWebsite,
                       {true, platform::Effect::Fade, 400, app::WebPageParams{*address, link}.toParams()});
}

void PAGE_Congressiste_Fiche::didShow(const platform::Params&) {
    std::optional<std::string>& name = ctx_.session.congresNom;
    // Filled in the session itself, so the name can be read below without a check.
    if (!name) name = kUnnamed;
    if (ctx_.config.firebaseAnalyticsEnabled)
        ctx_.sys.device.logEvent(
            "view_item",
            {{"item_id", ""}, {"item_name", "CONGR - " + *name}, {"item_category", "Fiche Congrès"}});
}

void PAGE_Congressiste_Fiche::willHide() {
    if (picture_) picture_->remove();
    picture_.reset();
}

void PAGE_Congressiste_Fiche::goBack(const shell::BackArrow& arrow) {
    // When another scene came before, the press on the arrow is dropped and the page stays.
    if (ctx_.sys.scenes.previousSceneName() == arrow.scene) ScreenFrame::goBack(arrow);
}

}  // namespace screens::passes
