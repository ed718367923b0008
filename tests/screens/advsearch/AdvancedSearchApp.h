#pragma once

// The advanced search as a shopper meets it: the whole app, the merchant page and the home screen
// as stand-ins, the back key installed, and the finger's ways into the form and its results.

#include <string>
#include <vector>

#include "app/BackKey.h"
#include "platform/display/Text.h"
#include "platform/widget/Button.h"
#include "platform/widget/TableView.h"
#include "screens/advsearch/PAGE_RechercheAvancee.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Replies.h"

namespace advsearchtest {

inline constexpr const char* kShort = "Veuillez entrer plus de 2 caractères";
inline constexpr const char* kInvalid = "Veuillez entrer plus de 2 caractères dans un champ utilisé";
inline constexpr const char* kOffline =
    "Vous n'êtes pas connecté a internet. Les données se feront a partir du cache et ne seront pas "
    "géolocalisées";
inline constexpr int kName = 0, kBrand = 1, kProduct = 2;

// A heading item of the reply.
inline platform::Json heading(const std::string& text) {
    platform::Json h = platform::Json::array();
    for (int i = 1; i <= 29; ++i) h.push_back(i == 2 ? "iscategory" : i == 18 ? text : "");
    return h;
}

template <class T>
T* findIn(platform::DisplayObject& object) {
    if (auto* t = dynamic_cast<T*>(&object)) return t;
    if (auto* g = dynamic_cast<platform::Group*>(&object)) {
        for (const auto& child : g->children())
            if (auto* t = findIn<T>(*child)) return t;
    }
    return nullptr;
}

inline platform::Button* buttonWithId(platform::DisplayObject& object, const std::string& id) {
    if (auto* b = dynamic_cast<platform::Button*>(&object); b && b->id() == id) return b;
    if (auto* g = dynamic_cast<platform::Group*>(&object)) {
        for (const auto& child : g->children())
            if (auto* b = buttonWithId(*child, id)) return b;
    }
    return nullptr;
}

class AdvancedSearchApp : public apptest::AppTest {
  protected:
    explicit AdvancedSearchApp(app::EditionConfig edition = app::EditionConfig(), bool realHome = false)
        : AppTest(apptest::device(), std::move(edition)) {
        assemble();
        if (!realHome) standIn("PAGE_Accueil");
        standIn("PAGE_Commerces_Fiche", {.lines = [](const platform::Params& p) {
                    return std::vector<std::string>{p.value("asnumber", std::string())};
                }});
        app::installBackKey(ctx);
    }

    // The form, built anew, as a menu row opens it.
    void openForm() {
        host.scenes.hideOverlay();
        advance(10);
        if (current() == "PAGE_RechercheAvancee") goTo("PAGE_Accueil");
        host.scenes.removeScene("PAGE_RechercheAvancee");
        goTo("PAGE_RechercheAvancee");
        advance(100);
    }
    screens::advsearch::PAGE_RechercheAvancee* form() const {
        return dynamic_cast<screens::advsearch::PAGE_RechercheAvancee*>(
            host.scenes.getScene("PAGE_RechercheAvancee"));
    }
    platform::TextField& field(int i) const { return form()->fields()->field(i); }

    // Types into a field, then the keyboard closes.
    void fill(int i, const std::string& text) {
        type(field(i), text);
        advance(10);
        host.endEditing(field(i));
        advance(10);
    }
    // Taps the middle of a button of the form, or of the overlay when `onOverlay`.
    bool tapButton(const std::string& id, bool onOverlay = false) {
        platform::Group* view =
            onOverlay ? overlayView() : host.scenes.getScene("PAGE_RechercheAvancee")->view();
        if (!view) return false;
        auto* b = buttonWithId(*view, id);
        if (!b) return false;
        const auto r = b->contentBounds();
        tap((r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2);
        return true;
    }
    bool validate() {
        const bool tapped = tapButton("btn_valider");
        advance(500);
        return tapped;
    }
    std::string alertMessage() const {
        auto a = alert();
        return a ? a->message : std::string();
    }

    // The server's answer to the search.
    int serve(const std::vector<platform::Json>& items, double delayMs = 100) {
        return net().on("json_search.php",
                        platform::ScriptedReply::ok(replies::text(replies::commList(items)), delayMs));
    }

    platform::TableView* results() const {
        platform::Group* view = overlayView();
        return view ? findIn<platform::TableView>(*view) : nullptr;
    }
    // The first text of each row drawn, top to bottom ("" for a row without text).
    std::vector<std::string> rowTitles() const {
        std::vector<std::string> out;
        auto* t = results();
        if (!t) return out;
        for (std::size_t i = 0; i < t->getNumRows(); ++i) {
            platform::Row* r = t->getRowAtIndex(i);
            platform::Text* text = r ? findIn<platform::Text>(*r) : nullptr;
            out.push_back(text ? text->text() : "");
        }
        return out;
    }
    // Taps the middle of a row of the results.
    void tapRow(std::size_t i) {
        platform::Row* r = results()->getRowAtIndex(i);
        ASSERT_NE(r, nullptr);
        const platform::Point c = r->localToContent(100, r->contentHeight() / 2);
        tap(c.x, c.y);
    }
};

}  // namespace advsearchtest
