#pragma once

// The feed lists and details on the app harness: the whole app, the probe answering, the feeds and
// pictures served by the scripted server; a finger on the rows and buttons; the texts of a row or a
// detail page in drawing order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EditionRecords.h"
#include "app/feeds/FeedStory.h"
#include "app/scene/FeedParams.h"
#include "platform/display/Image.h"
#include "platform/display/Text.h"
#include "platform/widget/Button.h"
#include "platform/widget/TableView.h"
#include "screens/feeds/FeedDetail.h"
#include "screens/feeds/FeedList.h"
#include "tests/support/AppHarness.h"
#include "tests/support/AppParts.h"

namespace feedtest {

inline constexpr const char* kAgenda = "PAGE_AgendaTouristiqueOrvel_Listing";
inline constexpr const char* kCinema = "PAGE_FluxCine_Listing";
inline constexpr const char* kShows = "PAGE_FluxSpectacle_Listing";
inline constexpr const char* kEvent = "PAGE_AgendaTouristiqueOrvel_Fiche";
inline constexpr const char* kFilm = "PAGE_FluxCine_Fiche";
inline constexpr const char* kShow = "PAGE_FluxSpectacle_Fiche";

// Every text under the object, depth first, in drawing order.
inline void collectTexts(const platform::DisplayObject& object, std::vector<std::string>& out) {
    if (auto* t = dynamic_cast<const platform::Text*>(&object)) out.push_back(t->text());
    if (auto* g = dynamic_cast<const platform::Group*>(&object))
        for (const auto& child : g->children()) collectTexts(*child, out);
}
inline std::vector<std::string> textsOf(const platform::DisplayObject& object) {
    std::vector<std::string> out;
    collectTexts(object, out);
    return out;
}
// The first image under the object whose name is `name`.
inline const platform::Image* imageNamed(const platform::DisplayObject& object, const std::string& name) {
    if (auto* i = dynamic_cast<const platform::Image*>(&object); i && i->name == name) return i;
    if (auto* g = dynamic_cast<const platform::Group*>(&object))
        for (const auto& child : g->children())
            if (auto* found = imageNamed(*child, name)) return found;
    return nullptr;
}

// The ids of the buttons under the object, in drawing order.
inline void collectButtons(const platform::DisplayObject& object, std::vector<std::string>& out) {
    if (auto* b = dynamic_cast<const platform::Button*>(&object)) out.push_back(b->id());
    if (auto* g = dynamic_cast<const platform::Group*>(&object))
        for (const auto& child : g->children()) collectButtons(*child, out);
}

// The first object under the object (itself included) with that name.
inline const platform::DisplayObject* findNamed(const platform::DisplayObject& object,
                                                const std::string& name) {
    if (object.name == name) return &object;
    if (auto* g = dynamic_cast<const platform::Group*>(&object))
        for (const auto& child : g->children())
            if (auto* found = findNamed(*child, name)) return found;
    return nullptr;
}

// The first button under the object with that id.
inline const platform::Button* buttonWithId(const platform::DisplayObject& object, const std::string& id) {
    if (auto* b = dynamic_cast<const platform::Button*>(&object); b && b->id() == id) return b;
    if (auto* g = dynamic_cast<const platform::Group*>(&object))
        for (const auto& child : g->children())
            if (auto* found = buttonWithId(*child, id)) return found;
    return nullptr;
}

// A row of a list as the user reads it: "[heading]" for a heading, else its texts joined by " | ".
inline std::string rowLine(const platform::Row& row, bool heading) {
    const std::vector<std::string> texts = textsOf(row);
    std::string line;
    for (const std::string& t : texts) line += (line.empty() ? "" : " | ") + t;
    return heading ? "[" + line + "]" : line;
}

class FeedTest : public apptest::AppTest {
  protected:
    FeedTest() {
        assemble();
        standIn("PAGE_ExternWebsite", {.drawn = false});
        // Somewhere else to be: a scene cannot be removed while it is shown.
        standIn("Neutral");
        host.reach().reachable = true;
        host.reach().delayMs = 10;
    }

    // The options of the three lists: the edition's own for the agenda and the cinema, and for the
    // shows options of the same form.
    app::FeedOptions agendaOptions() const { return ctx.config.agendaFeed; }
    app::FeedOptions cinemaOptions() const { return ctx.config.cinemaFeed; }
    app::FeedOptions showOptions() const {
        return {"spectacle.rss", ctx.config.SiteFolder() + "flux_agenda/flux_selbrinespectacle.xml", "fixed",
                kShow, "Spectacles"};
    }
    app::FeedOptions optionsOf(const std::string& list) const {
        if (list == kCinema) return cinemaOptions();
        if (list == kShows) return showOptions();
        return agendaOptions();
    }
    // The feed file's script name (the last part of its address).
    static std::string scriptOf(const app::FeedOptions& o) {
        return o.feedURL.substr(o.feedURL.rfind('/') + 1);
    }

    void serveFeed(const std::string& list, const std::string& xml) {
        net().on(scriptOf(optionsOf(list)), platform::ScriptedReply::ok(xml, 20));
    }
    std::size_t feedDownloads(const std::string& list) { return net().countTo(scriptOf(optionsOf(list))); }

    // Opens the list as a menu entry does (removed first, then opened with its options), and lets
    // the probe and the download end.
    void openList(const std::string& list, const app::FeedOptions& options) {
        leave(list);
        host.scenes.removeScene(list, true);
        goTo(list, options.toParams());
        advance(300);
    }
    // Goes to the neutral scene when the scene is the one shown.
    void leave(const std::string& scene) {
        if (current() == scene) goTo("Neutral");
    }
    void openList(const std::string& list) { openList(list, optionsOf(list)); }

    screens::feeds::FeedList* list(const std::string& name) const {
        return apptest::scene<screens::feeds::FeedList>(host.scenes, name);
    }
    // The drawn rows of the list, as rowLine writes them.
    std::vector<std::string> rowLines(const std::string& name) const {
        std::vector<std::string> out;
        auto* l = list(name);
        if (!l || !l->table()) return out;
        for (std::size_t i = 0; i < l->table()->getNumRows(); ++i) {
            const platform::Row* row = l->table()->getRowAtIndex(i);
            if (row) out.push_back(rowLine(*row, l->items().at(i).iscategory));
        }
        return out;
    }
    // Taps the middle of a drawn row.
    void tapRow(const std::string& name, std::size_t index) {
        platform::Row* row = list(name)->table()->getRowAtIndex(index);
        ASSERT_NE(row, nullptr) << "row " << index << " is not drawn";
        const platform::Point p = row->localToContent(100, row->contentHeight() / 2);
        tap(p.x, p.y);
        advance(700);
    }

    // Opens a detail as its list does, on the record.
    void openDetail(const std::string& scene, const app::FeedStory& story,
                    const app::FeedOptions& options = app::FeedOptions()) {
        leave(scene);
        host.scenes.removeScene(scene, true);
        goTo(scene, app::FeedDetailParams{options, story}.toParams());
        advance(100);
    }
    screens::feeds::FeedDetail* detail(const std::string& name) const {
        return apptest::scene<screens::feeds::FeedDetail>(host.scenes, name);
    }
    // The texts of the detail's page, top to bottom.
    std::vector<std::string> pageTexts(const std::string& name) const {
        auto* d = detail(name);
        return d && d->page() ? textsOf(d->page()->scroll()) : std::vector<std::string>{};
    }
    std::vector<std::string> pageButtons(const std::string& name) const {
        std::vector<std::string> out;
        auto* d = detail(name);
        if (d && d->page()) collectButtons(d->page()->scroll(), out);
        return out;
    }
    // Taps the back arrow of the scene shown.
    void tapBackArrow() {
        const platform::Button* arrow = buttonWithId(*host.scenes.currentScene()->view(), "btn_return");
        ASSERT_NE(arrow, nullptr) << "no back arrow";
        const platform::Bounds b = arrow->contentBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        advance(700);
    }
    // The texts of the screen's header group (title, small bar).
    std::vector<std::string> headTexts(const std::string& name) const {
        auto* s = apptest::scene<shell::ScreenFrame>(host.scenes, name);
        return s && s->head() ? textsOf(*s->head()) : std::vector<std::string>{};
    }
};

}  // namespace feedtest
