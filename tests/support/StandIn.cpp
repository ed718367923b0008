/*
 * Scenes that log their life cycle into a Visits object owned elsewhere, so the log can be read
 * after a scene is gone. A build is logged before anything is drawn, and the search origin found
 * then is kept in the scene for the later show entry and for the back button. The menu's drag
 * handler is attached once the scene is shown and removed as hiding begins.
 */
#include "tests/support/StandIn.h"

#include <algorithm>

#include "platform/display/Text.h"
#include "platform/widget/Button.h"
#include "shell/kit/Header.h"
#include "shell/kit/PageFrame.h"

namespace apptest {

namespace {

// Searches backwards so that the newest visit wins. The pointer leads into the list itself, so a
// later build or show that grows the list can invalidate it.
const Visit* last(const std::vector<Visit>& list, const std::string& scene) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->scene == scene) return &*it;
    return nullptr;
}

}  // namespace

const Visit* Visits::lastBuild(const std::string& scene) const {
    return last(built, scene);
}

const Visit* Visits::lastShow(const std::string& scene) const {
    return last(shown, scene);
}

int Visits::builds(const std::string& scene) const {
    return static_cast<int>(
        std::count_if(built.begin(), built.end(), [&](const Visit& v) { return v.scene == scene; }));
}

void StandInScene::create(platform::Group& view, const platform::Params& params) {
    Visit visit{name(), params, ctx_.session.testg, {}};
    // Other looks get an empty origin, which also clears the one kept from an earlier build.
    if (look_.detailPage) visit.origin = shell::takeSearchOrigin(ctx_);
    origin_ = visit.origin;
    visits_.built.push_back(visit);
    if (!look_.drawn) return;

    view.insert(shell::createbackground(ctx_));
    if (look_.menuScreen) {
        view.insert(shell::createhead(ctx_, name(), name()));
        view.insert(shell::createbtnmenu(ctx_));
        view.insert(shell::createbordermenu(ctx_));
    }
    drawLines(view, params);
    if (look_.detailPage) {
        platform::ButtonOptions back;
        back.id = "back";
        back.label = "Retour";
        back.x = ctx_.globals.W / 2;
        back.y = 200;
        back.width = 120;
        back.height = 40;
        back.onRelease = [this](const platform::ButtonEvent&) {
            // The request is dereferenced only when the origin says there was a search; otherwise
            // the tap does nothing.
            if (origin_.fromSearch()) shell::returnToSearchResults(ctx_, *origin_.requete);
        };
        view.insert(platform::newButton(ctx_.sys, std::move(back)));
    }
    if (look_.built) look_.built(*this);
}

void StandInScene::drawLines(platform::Group& view, const platform::Params& params) {
    std::vector<std::string> lines;
    if (!look_.title.empty()) {
        lines.push_back(look_.title);
    } else if (!look_.menuScreen) {
        // A menu screen already shows its name in the header, so it gets no name line here and its
        // first parameter line moves up to y 100.
        lines.push_back(name());
    }
    if (look_.lines) {
        auto more = look_.lines(params);
        lines.insert(lines.end(), more.begin(), more.end());
    }
    double y = 100;
    for (const auto& l : lines) {
        auto t = std::make_shared<platform::Text>(platform::TextOptions{.text = l, .fontSize = 12});
        t->x = ctx_.globals.W / 2;
        t->y = y;
        t->setFillColor({0, 0, 0, 1});
        view.insert(t);
        y += 20;
    }
}

void StandInScene::show(platform::ScenePhase phase, const platform::Params& params) {
    // Acting in one phase only keeps a show reported in several phases from being logged, and the
    // handler attached, more than once.
    if (phase != platform::ScenePhase::Did) return;
    visits_.shown.push_back({name(), params, ctx_.session.testg, origin_});
    if (look_.menuScreen) ctx_.ports.sideMenu->addSwitchmenu();
}

void StandInScene::hide(platform::ScenePhase phase) {
    if (phase == platform::ScenePhase::Will && look_.menuScreen) ctx_.ports.sideMenu->removeSwitchmenu();
}

void StandInScene::destroy() {
    visits_.destroyed.push_back(name());
}

}  // namespace apptest
