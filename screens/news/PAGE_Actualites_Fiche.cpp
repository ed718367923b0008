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
    return shell::sectionColorName(ctx, "actualites");
}

std::shared_ptr<platform::Text> bodyText(const app::AppContext& ctx, std::string text) {
    auto t = std::make_shared<platform::Text>(platform::TextOptions{
        .text = std::move(text), .font = platform::kSystemFont, .fontSize = 11, .width = ctx.globals.W - 40});
    t->setFillColor(Color::grey(0.2));
    t->anchorX = t->anchorY = 0;
    t->x = 20;
    return t;
}

}  // namespace

PAGE_Actualites_Fiche::PAGE_Actualites_Fiche(app::AppContext& ctx)
    : ScreenFrame(ctx, shell::FrameOptions::menuScreen()) {}

void PAGE_Actualites_Fiche::prepare(const platform::Params& params) {
    actunum_ = app::NewsDetailParams::fromParams(params).actunum;
    suffix_ = ctx_.session.quelleactu;
    previous_ = ctx_.sys.scenes.previousOverlayName() == app::scene::PAGE_Push
                    ? std::string(app::scene::PAGE_Push)
                    : ctx_.sys.scenes.previousSceneName();
    item_.reset();
    const std::optional<std::string> file = newsFileOf(ctx_.slots, suffix_);
    if (!file) return;
    const OpenedNews opened = openNewsItem(ctx_.sys.files.path(platform::Dir::Documents, *file), actunum_);
    item_ = opened.item;
    if (!item_) return;
    title_ = app::gsubs(item_->titre, "up");
    text_ = app::gsubs(item_->texte, "low");
    ctx_.session.analyticsLabels["actuNom"] = title_;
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

double PAGE_Actualites_Fiche::addBlock(std::shared_ptr<platform::DisplayObject> block, double top,
                                       double height) {
    page_->insert(std::move(block));
    return top + height + kBlockGap;
}

void PAGE_Actualites_Fiche::drawContent(platform::Group& view, const platform::Params&) {
    const std::string color = newsColor(ctx_);
    const double W = ctx_.globals.W;
    if (previous_ != app::scene::PAGE_Push) {
        if (auto menu = ctx_.globals.btn_menu.lock()) {
            view.insert(shell::makeBackArrow(ctx_, menu->x, [this] {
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
    const double top = headerBottom() + 20;

    platform::ScrollViewOptions o;
    o.left = 0;
    o.top = top;
    o.width = W;
    o.height = ctx_.globals.H - top;
    o.horizontalScrollDisabled = true;
    o.isBounceEnabled = false;
    o.bottomPadding = 50;
    o.backgroundColor = Color{1, 1, 1, 1};
    page_ = platform::newScrollView(ctx_.sys, o);
    view.insert(page_);

    double y = 0;
    if (item_) {
        // The title on a band of the dark shade, 10 wider and 4 taller than the text.
        auto heading = std::make_shared<platform::Text>(platform::TextOptions{
            .text = title_, .font = platform::kSystemFontBold, .fontSize = 15, .width = 280});
        heading->anchorX = heading->anchorY = 0;
        heading->x = 20;
        heading->y = y + 2;
        auto band = std::make_shared<platform::Rect>(heading->width() + 10, heading->height() + 4);
        band->setFillColor(shell::paletteDark(ctx_, color));
        band->anchorX = band->anchorY = 0;
        band->x = 15;
        band->y = y;
        page_->insert(band);
        y = addBlock(heading, y, heading->height() + 4);
    }

    photo_ = std::make_unique<NewsPhoto>(ctx_, item_ ? item_->photo : std::string(), y);
    y = addBlock(photo_->area(), y, photo_->height());

    if (item_) {
        auto dateBar = shell::createsmallbarspe(ctx_, "DATE DE L'ACTUALITE", color);
        dateBar->y = y;
        page_->insert(dateBar);
        auto dates = bodyText(ctx_, newsDateText(item_->date_dbt, item_->ext));
        dates->y = y + 20 + kBlockGap;
        y = addBlock(dates, y, 20 + kBlockGap + dates->height());

        auto textBar = shell::createsmallbarspe(ctx_, "DESCRIPTION", color);
        textBar->y = y;
        page_->insert(textBar);
        auto description = bodyText(ctx_, text_);
        description->y = y + 20 + kBlockGap;
        addBlock(description, y, 20 + kBlockGap + description->height());
    }
    page_->updateScrollSize();

    // The texts first: the panel copies them as it is built.
    if (item_) {
        setNewsShareTexts(
            ctx_.session, ctx_.config,
            {suffix_, actunum_, title_, text_, item_->photo, app::extractImageName(item_->photo)});
        auto panel = shell::newSharingPanel(ctx_);
        view.insert(panel);
        ctx_.globals.sharingPanel = panel;
    } else {
        clearShareTexts(ctx_.session);
        share->setEnabled(false);
    }
}

void PAGE_Actualites_Fiche::didShow(const platform::Params&) {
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
    if (photo_) photo_->remove();
    shell::hideSharingPanel(ctx_);
}

}  // namespace screens::news
