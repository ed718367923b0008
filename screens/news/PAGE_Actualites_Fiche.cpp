/*
 * Opens one news item from its channel's file, lays it out on a detail page and hands its texts to
 * the sharing panel. prepare must run first: it fills item_, the cleaned texts and previous_, from
 * which the header, the page, the share texts and the return target are made. An empty item_ is a
 * normal state, so the drawing code tests it before using a field. Once the screen is shown the
 * view is logged and returnTo is set; hiding takes down the picture and the panel.
 */
#include "screens/news/PAGE_Actualites_Fiche.h"

#include "app/kit/ImageNames.h"
#include "app/kit/TextCleaning.h"
#include "app/scene/NewsParams.h"
#include "app/scene/SceneNames.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "screens/news/NewsDetailRules.h"
#include "screens/news/NewsListBuild.h"
#include "shell/frames/HeaderButtons.h"
#include "shell/kit/Header.h"
#include "shell/kit/PageFrame.h"
#include "shell/lists/ListStyle.h"
#include "shell/widgets/SharingPanel.h"

namespace screens::news {

namespace {

using platform::Color;

std::string newsColor(const app::AppContext& ctx) {
    return ctx.config.sectionColor("actualites");
}

}  // namespace

PAGE_Actualites_Fiche::PAGE_Actualites_Fiche(app::AppContext& ctx)
    : ScreenFrame(ctx, shell::FrameOptions::menuScreen()) {}

void PAGE_Actualites_Fiche::prepare(const platform::Params& params) {
    actunum_ = app::NewsDetailParams::fromParams(params).actunum;
    // The channel comes from the session, not from the parameters, so quelleactu must be set
    // before this scene is opened; the list does so in drawContent.
    suffix_ = ctx_.session.quelleactu;
    // An overlay is not the previous scene, so the push page is looked for separately and takes
    // precedence. drawContent then leaves out the back arrow.
    previous_ = ctx_.sys.scenes.previousOverlayName() == app::scene::PAGE_Push
                    ? std::string(app::scene::PAGE_Push)
                    : ctx_.sys.scenes.previousSceneName();
    // Cleared before the early return below, so an item from an earlier opening can't show under a
    // new number.
    item_.reset();
    const std::optional<std::string> file = newsFileOf(ctx_.slots, suffix_);
    if (!file) return;
    const OpenedNews opened = openNewsItem(ctx_.sys.files.path(platform::Dir::Documents, *file), actunum_);
    item_ = opened.item;
    if (!item_) return;
    // The band, the share texts and analytics use these cleaned copies, while the header takes the
    // title as stored.
    title_ = app::gsubs(item_->titre, "up");
    text_ = app::gsubs(item_->texte, "low");
    ctx_.session.analyticsLabels["actuNom"] = title_;
    // Without a count the slot keeps its number. With one, the number is stored before
    // countsChanged, so whoever reacts to it reads the new value.
    if (opened.unreadLeft) {
        if (app::ContentSlot* slot = ctx_.slots.bySuffix(app::SlotKind::News, suffix_)) {
            slot->unread = *opened.unreadLeft;
            ctx_.slots.countsChanged(*slot);
        }
    }
}

shell::ScreenFrame::HeaderText PAGE_Actualites_Fiche::headerText(const platform::Params&) const {
    return {item_ ? std::optional<std::string>(item_->titre) : std::nullopt, std::nullopt, newsColor(ctx_)};
}

shell::DetailBlock PAGE_Actualites_Fiche::titleBlock() const {
    // The title on a band of the dark shade, 10 wider and 4 taller than the text.
    auto group = std::make_shared<platform::Group>();
    auto text = shell::blockText(title_, 15, Color{1, 1, 1, 1}, shell::kTextMargin, 2, 280, true);
    // The extra size is split evenly, since the band starts 5 left of the text and 2 above it: a
    // text of 200 by 18 gets a band of 210 by 22.
    auto band = std::make_shared<platform::Rect>(text->width() + 10, text->height() + 4);
    band->setFillColor(shell::paletteDark(ctx_, newsColor(ctx_)));
    band->anchorX = band->anchorY = 0;
    band->x = shell::kTextMargin - 5;
    band->y = 0;
    // The band goes in first so that it lies behind the text.
    group->insert(band);
    group->insert(text);
    return {group, band->height()};
}

void PAGE_Actualites_Fiche::drawContent(platform::Group& view, const platform::Params&) {
    const std::string color = newsColor(ctx_);
    if (previous_ != app::scene::PAGE_Push) {
        // The arrow takes its x from the menu button, which is held weakly; if the button is gone,
        // no arrow is drawn.
        if (auto menu = ctx_.globals.btn_menu.lock()) {
            view.insert(shell::makeBackArrow(ctx_, menu->x, [this] {
                // The target is worked out when the arrow is pressed, from the scene manager's
                // previous scene at that moment, not from previous_.
                ctx_.sys.scenes.gotoScene(newsDetailBack(ctx_.sys.scenes.previousSceneName()),
                                          {platform::Effect::SlideRight, 400});
            }));
        }
    }
    auto share = shell::createShareButton(ctx_);
    view.insert(share);

    auto bar = shell::createsmallbar(ctx_, "Actualites", color);
    bar->y = headerBottom();
    view.insert(bar);

    page_ = std::make_unique<shell::DetailPage>(ctx_, view, headerBottom() + 20);
    if (item_) page_->add(titleBlock());
    // The picture block is added even without an item; it then gets an empty address.
    photo_ = std::make_unique<shell::PictureFrame>(ctx_, item_ ? item_->photo : std::string(),
                                                   shell::PictureFit::Fill);
    page_->add(photo_->block());
    if (item_) {
        page_->add(shell::textSection(ctx_, "DATE DE L'ACTUALITE", color,
                                      newsDateText(item_->date_dbt, item_->ext)));
        page_->add(shell::textSection(ctx_, "DESCRIPTION", color, text_));
    }

    // The texts first: the panel copies them as it is built.
    if (item_) {
        setNewsShareTexts(
            ctx_.session, ctx_.config,
            {suffix_, actunum_, title_, text_, item_->photo, app::extractImageName(item_->photo)});
        auto panel = shell::newSharingPanel(ctx_);
        view.insert(panel);
        ctx_.globals.sharingPanel = panel;
    } else {
        // Texts left in the session by an earlier item would otherwise still be there to share.
        clearShareTexts(ctx_.session);
        share->setEnabled(false);
    }
}

void PAGE_Actualites_Fiche::didShow(const platform::Params&) {
    // The index operator creates a missing entry, and the reference writes the fallback back, so
    // later readers of the session see "non identifié" too.
    auto& label = ctx_.session.analyticsLabels["actuNom"];
    if (label.empty()) label = "non identifié";
    if (ctx_.config.firebaseAnalyticsEnabled) {
        const NewsAnalytics a = newsDetailAnalytics(suffix_, label);
        ctx_.sys.device.logEvent(
            "view_item",
            {{"item_id", a.itemId}, {"item_name", a.itemName}, {"item_category", a.itemCategory}});
    }
    ctx_.sys.scenes.returnTo = newsDetailReturnTo(previous_);
}

void PAGE_Actualites_Fiche::willHide() {
    // photo_ is null if the screen hides before its content was drawn.
    if (photo_) photo_->remove();
    shell::hideSharingPanel(ctx_);
}

}  // namespace screens::news
