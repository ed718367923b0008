/*
 * Builds feed and deal replies as strings, gives them to the scripted server, then works the pass
 * by touch and reads its tabs and rows back as plain text. The free functions make the XML and
 * JSON and flatten display trees into text; the fixture's constructor wires the app and serves
 * default replies. A test calls open() first, since most helpers go straight through pass() to the
 * screen on show. Both rely on scene_, so they follow whichever pass screen it names. The tap
 * helpers also advance the clock, so their effects can be checked on return.
 */
#pragma once

// The congress pass on the app harness: the whole app, a congress feed and reserved deals served by
// the scripted server (dated from the harness's today, Sunday 27 December 2026 in Paris), the
// screens it opens stood in for; a finger on the tabs, the code field and the rows.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/display/Text.h"
#include "platform/widget/Button.h"
#include "platform/widget/TableView.h"
#include "screens/passes/CodePass.h"
#include "screens/passes/PAGE_Congressiste_Fiche.h"
#include "shell/kit/Header.h"
#include "tests/support/AppHarness.h"
#include "tests/support/AppParts.h"
#include "tests/support/TestImages.h"

namespace passtest {

inline constexpr const char* kPass = "PAGE_Congres";
inline constexpr const char* kEvent = "PAGE_Congressiste_Fiche";
inline constexpr const char* kDeal = "PAGE_BonsPlans_Fiche";

// A congress item of the feed: its days as DD/MM/YYYY.
inline std::string item(const std::string& title, const std::string& code, const std::string& first,
                        const std::string& last, const std::string& extra = "") {
    // Events run from 09:00 on the first day to 18:00 on the last. Strings go in unescaped, so a
    // title must not contain & or <, while extra can carry whole elements such as an image or a
    // link.
    return "<evenement><title>" + title + "</title><code>" + code + "</code><lieu>Palais des congrès</lieu>" +
           "<dateDebut>" + first + " 09:00:00</dateDebut><dateFin>" + last + " 18:00:00</dateFin>" + extra +
           "</evenement>";
}
inline std::string feed(const std::vector<std::string>& items) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><evenements>";
    // Items keep the order given, and an empty list still gives a well-formed document with no
    // events.
    for (const auto& i : items) xml += i;
    return xml + "</evenements>";
}
// The feed most tests use.
inline std::string congressFeed() {
    // The dates are placed around the harness's today, 27 December: one event under way, one today
    // only, one in January, one over since November and one starting tomorrow. KINESEL appears
    // twice, so a single code can bring in two events.
    return feed({
        item("Congrès de kinésithérapie", "KINESEL", "26/12/2026", "29/12/2026",
             "<image>http://img.test/kinesel.png</image><lien>www.kinesel.test</lien>"),
        item("Rencontres des entreprises", "ENTREPRISES", "27/12/2026", "27/12/2026"),
        item("Salon de l'habitat", "HABITAT", "08/01/2027", "10/01/2027"),
        item("Fête des vins", "OENO", "28/11/2026", "30/11/2026"),
        item("Kinésithérapie, atelier", "KINESEL", "28/12/2026", "29/12/2026",
             "<image>http://img.test/atelier.png</image>"),
    });
}

// A reserved deal of positions 1 to 11, `metres` north of the user.
inline platform::Json reservedDeal(int bpnum, const std::string& titre, double metres,
                                   const std::string& start, const std::string& end,
                                   const std::string& photo = "") {
    // Metres in one degree of latitude, about 111,125 on this radius. A deal 1000 m away gets
    // latitude 45 + 0.008999, while its longitude stays the user's 6.0. Six decimals keep the
    // distance right to about 0.1 m.
    constexpr double kDegree = 6367000.0 * 3.14159265358979323846 / 180.0;
    // The fields have no names, so their order is the format: a value added or moved here shifts
    // what the reader takes for the ones after it.
    return platform::Json::array({bpnum, titre, "texte", "as" + std::to_string(bpnum), "Chez " + titre,
                                  std::to_string(45.0 + metres / kDegree), "6.000000", photo, "0", start,
                                  end});
}
inline std::string dealsReply(const std::vector<platform::Json>& deals) {
    platform::Json o = platform::Json::object();
    // Keys count from 1, so the first deal is comm1. An empty list gives an empty object, the same
    // reply the constructor serves.
    for (std::size_t i = 0; i < deals.size(); ++i) o["comm" + std::to_string(i + 1)] = deals[i];
    return o.dump();
}

inline std::string pngBytes(const std::string& name, int w, int h) {
    std::ifstream in(testsupport::writeTestImage(name, w, h, 60, 120, 200), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every text under the object, depth first, visible ones only.
inline void collectTexts(const platform::DisplayObject& o, std::vector<std::string>& out) {
    // Returning here skips the children too, so a hidden group hides all the text inside it.
    // Opacity is not looked at: a fully transparent text still counts.
    if (!o.isVisible) return;
    if (auto* t = dynamic_cast<const platform::Text*>(&o)) out.push_back(t->text());
    if (auto* g = dynamic_cast<const platform::Group*>(&o))
        for (const auto& c : g->children()) collectTexts(*c, out);
}
inline std::vector<std::string> textsOf(const platform::DisplayObject& o) {
    std::vector<std::string> out;
    collectTexts(o, out);
    return out;
}
inline std::string joined(const std::vector<std::string>& texts) {
    std::string line;
    // The separator is added only once the line has text, so "A" and "B" give "A | B", while an
    // empty first text leaves no leading bar.
    for (const auto& t : texts) line += (line.empty() ? "" : " | ") + t;
    return line;
}
// Depth-first search for the first button with this id, null when there is none. Buttons already
// removed are passed over, but unlike collectTexts it does not check visibility.
inline const platform::Button* buttonWithId(const platform::DisplayObject& o, const std::string& id) {
    if (auto* b = dynamic_cast<const platform::Button*>(&o); b && b->id() == id && !b->isRemoved()) return b;
    if (auto* g = dynamic_cast<const platform::Group*>(&o))
        for (const auto& c : g->children())
            if (auto* f = buttonWithId(*c, id)) return f;
    return nullptr;
}

class CongressPass : public apptest::AppTest {
  protected:
    CongressPass() {
        assemble();
        standIn("PAGE_Accueil", {.title = "Accueil", .menuScreen = true});
        standIn(kDeal, {.title = "Bon plan"});
        standIn("PAGE_ExternWebsite", {.drawn = false});
        // The menu is built first and the stage then raised above it, so the menu lies behind the
        // screens; its listeners start once both are in place.
        ctx.ports.sideMenu->build();
        host.scenes.stageGroup().toFront();
        ctx.ports.sideMenu->startListeners();
        host.reach().reachable = true;
        host.reach().delayMs = 10;
        *ctx.session.centerPoint = {45.0, 6.0};
        serveFeed(congressFeed());
        serveDeals("{}");
    }

    // The default delay of 20 ms is well within the 300 ms that open() lets pass.
    void serveFeed(const std::string& xml, double delay = 20) {
        net().on("congres.xml", platform::ScriptedReply::ok(xml, delay));
    }
    void serveDeals(const std::string& body, double delay = 20) {
        net().on("json_bonplan.php", platform::ScriptedReply::ok(body, delay));
    }
    // Opens the pass as a menu row does: removed first, then opened.
    void open() {
        // A pass already on show is left for the home screen first, so that removing it and going
        // back builds it anew.
        if (current() == scene_) goTo("PAGE_Accueil");
        host.scenes.removeScene(scene_, true);
        goTo(scene_);
        advance(300);
    }
    // Finds the screen by scene_ and gives it as a CodePass. tapTab and selectedTab check it for
    // null; the other helpers use it directly and need the pass to be open.
    screens::passes::CodePass* pass() const {
        return apptest::scene<screens::passes::CodePass>(host.scenes, scene_);
    }

    void tapTab(const std::string& label) {
        auto* s = pass();
        ASSERT_TRUE(s && s->tabBar());
        for (std::size_t i = 0; i < s->tabBar()->numButtons(); ++i) {
            // Tabs are matched by their exact label and tapped at the label's centre, so a test
            // does not depend on their order.
            if (s->tabBar()->label(i).text() != label) continue;
            const auto b = s->tabBar()->label(i).contentBounds();
            tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
            advance(300);
            return;
        }
        // Records a failure without stopping the test, so later checks still run and may fail as a
        // result.
        ADD_FAILURE() << "no tab " << label;
    }
    std::string selectedTab() const {
        auto* s = pass();
        // An empty string covers a missing screen, a missing tab bar and no selection. The index
        // is tested for being present, so the first tab, index 0, counts as selected.
        if (!s || !s->tabBar() || !s->tabBar()->selectedIndex()) return "";
        return s->tabBar()->label(*s->tabBar()->selectedIndex()).text();
    }
    // Types the code as the user does and leaves the field.
    void typeCode(const std::string& code) {
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(pass()->codeForm());
        platform::TextField& f = pass()->codeForm()->loginInput();
        host.natives.replaceText(f, code);
        host.endEditing(f);
        advance(50);
    }
    void tapValider() {
        ASSERT_TRUE(tapText("VALIDER"));
        advance(300);
    }
    void tapButton(const std::string& id) {
        // Searches the scene on show rather than the pass, so it also works on screens opened from
        // it.
        const platform::Button* b = buttonWithId(*host.scenes.currentScene()->view(), id);
        ASSERT_NE(b, nullptr) << "no button " << id;
        const platform::Bounds r = b->contentBounds();
        tap((r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2);
        advance(400);
    }
    void tapBackArrow() { tapButton("btn_return"); }

    // The rows of a table as the user reads them: "[heading]" or the row's texts.
    std::vector<std::string> rowLines(platform::TableView* table) {
        std::vector<std::string> out;
        if (!table) return out;
        for (std::size_t i = 0; i < table->getNumRows(); ++i) {
            platform::Row* row = table->getRowAtIndex(i);
            if (!row) {
                // Rows out of view are not drawn and come back null. Scrolling to minus the row's
                // top brings it to the top of the table: a row at 350 needs y = -350. The short
                // wait lets it be drawn.
                table->scrollToY({-table->rowTop(i), 0, {}});
                advance(50);
                row = table->getRowAtIndex(i);
            }
            // A row still not drawn is left out, so the result can be shorter than the table and
            // its positions may then differ from row indexes.
            if (!row) continue;
            const std::string line = joined(textsOf(*row));
            out.push_back(row->isCategory ? "[" + line + "]" : line);
        }
        // Back to the top, so that a following tapRow finds the first rows drawn.
        table->scrollToY({0, 0, {}});
        advance(50);
        return out;
    }
    std::vector<std::string> eventLines() { return rowLines(pass()->listTable().get()); }
    std::vector<std::string> dealLines() { return rowLines(pass()->dealsTab().table().get()); }
    void tapRow(platform::TableView& table, std::size_t index) {
        // Does not scroll, unlike rowLines: the row must already be on screen or the assertion
        // fails.
        platform::Row* row = table.getRowAtIndex(index);
        ASSERT_NE(row, nullptr) << "row " << index << " is not drawn";
        const platform::Point p = row->localToContent(100, row->contentHeight() / 2);
        tap(p.x, p.y);
        advance(700);
    }
    // Ordered by id so that comparisons are stable; only the code and the two date stamps are
    // returned.
    std::vector<platform::DbRow> passRows() {
        return rows("congres.sqlite",
                    "SELECT code, ostimedatedebut, ostimedatefin FROM myCongres ORDER BY id");
    }
    double stageX() { return host.scenes.stageGroup().x; }

    // The last path segments of the tourism and member feeds' addresses.
    std::string tourismeXml() const { return "tourisme_" + ctx.config.citycode + ".xml"; }
    std::string memberXml() const { return "bpadh_" + ctx.config.citycode + ".xml"; }

    // The wall clock a day later (the run loop's own clock does not move).
    void nextDay() {
        platform::RunLoop& loop = ctx.sys.loop;
        // The wall time is the base plus the loop's elapsed time, so that time is taken off again.
        // With base 1000 and 5 s elapsed the wall reads 1005; the new base 87400 makes it 87405,
        // exactly 86400 later.
        loop.setWallClockBase(loop.wallSeconds() + 86400 - loop.now() / 1000.0);
    }

    // The pass screen the fixture drives.
    std::string scene_ = kPass;
};

}  // namespace passtest
