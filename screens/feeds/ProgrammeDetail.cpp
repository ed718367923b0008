/*
 * Lays out the detail of a film or a show on the FeedDetail frame, with kind_ choosing the texts
 * and the order of the blocks. The way back is not fixed: the arrow and the back key both ask the
 * scene manager which screen came before.
 */
#include "screens/feeds/ProgrammeDetail.h"

#include "app/kit/TextCleaning.h"
#include "screens/feeds/ShowingsPanel.h"

namespace screens::feeds {

namespace {

constexpr double kCreditsSize = 10;
const platform::Color kCredits = platform::Color::grey(0.3);

shell::FrameOptions programmeFrame() {
    shell::FrameOptions f = shell::FrameOptions::menuScreen();
    // The arrow names no scene because goBack finds the target itself; it uses only the arrow's
    // time, 400.
    f.back = shell::BackArrow{"", 400};
    f.returnTo = std::nullopt;
    return f;
}

}  // namespace

ProgrammeDetail::ProgrammeDetail(app::AppContext& ctx, Programme kind)
    : FeedDetail(ctx, programmeFrame(), std::nullopt), kind_(kind) {}

std::string ProgrammeDetail::providerBar(const std::optional<std::string>& propulsor) const {
    return programmeProviderBar(kind_, propulsor);
}

std::string ProgrammeDetail::returnTarget() const {
    return ctx_.sys.scenes.previousSceneName();
}

void ProgrammeDetail::goBack(const shell::BackArrow& arrow) {
    const std::string previous = ctx_.sys.scenes.previousSceneName();
    // With no previous screen the arrow does nothing.
    if (!previous.empty()) ctx_.sys.scenes.gotoScene(previous, {platform::Effect::SlideRight, arrow.time});
}

void ProgrammeDetail::drawBlocks(shell::DetailPage& page, const app::FeedStory& story) {
    const bool film = kind_ == Programme::Film;
    addPicture(page, story);

    shell::Identity identity;
    identity.title = app::gsubs(story.titre, "up");
    identity.titleColor = paletteColor("ZELKpink");
    identity.lines.push_back(
        {.text = credits(kind_, story), .size = kCreditsSize, .color = kCredits, .bold = true});
    // Only a show gets a button, from its lien.
    if (!film) identity.button = linkButton(story.lien);
    page.add(shell::identityBlock(ctx_, identity));

    const std::vector<DayBand> bands = dayBands(kind_, story);
    // Both kinds use the same day bands, but a film has its synopsis above them and a show its
    // description below.
    if (film) {
        page.add(shell::textSection(ctx_, "SYNOPSIS", std::nullopt, shell::descriptionText(story.descr)));
        // The bar's title depends on the provider that the list stored in the session when it read
        // the feed.
        page.add(showingsBlock(ctx_, showingsBarTitle(ctx_.session.propulsor), bands, kind_));
    } else {
        page.add(showingsBlock(ctx_, app::upperstr("Dates"), bands, kind_));
        page.add(shell::textSection(ctx_, "DESCRIPTION", std::nullopt, shell::descriptionText(story.descr)));
    }
}

}  // namespace screens::feeds
