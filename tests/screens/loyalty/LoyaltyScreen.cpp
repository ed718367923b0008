/*
 * Scripts the loyalty service and the content server, then works the loyalty card by touch and
 * reads back what it shows. Answers are built as text from Programme entries and tied to requests
 * by pieces of their address or by a form field, so a test registers them before the step that
 * sends the request. The actions that touch the screen advance the clock themselves, which lets
 * the caller check the result straight away. The accessors look the screen and its parts up again
 * on each call and give null when there is none, so a pointer should not be kept across a change
 * of scene or tab.
 */
#include "tests/screens/loyalty/LoyaltyScreen.h"

#include "app/merchants/MerchantCache.h"
#include "platform/display/Text.h"
#include "platform/store/Database.h"
#include "shell/kit/Header.h"

namespace loyaltytest {

namespace {

// A missing and an empty value both give a self-closed element, for instance <idExternal/>. The
// text is inserted as it is, so it must hold no markup characters.
std::string element(const std::string& tag, const std::optional<std::string>& text) {
    if (!text || text->empty()) return "<" + tag + "/>";
    return "<" + tag + ">" + *text + "</" + tag + ">";
}

// The address is searched in its encoded form and case counts, so the pieces below are written
// with lower-case escapes such as %3c.
bool has(const SentRequest& r, const char* piece) {
    return r.url.find(piece) != std::string::npos;
}

// Walks depth first in child order, which fixes the order of the texts in a row's line. Visibility
// is checked on the text itself only, not on the groups around it.
void collectTexts(const platform::DisplayObject& o, std::vector<std::string>& out) {
    if (o.kind() == platform::DisplayObject::Kind::Text) {
        const std::string& s = static_cast<const platform::Text&>(o).text();
        if (o.isVisible && !s.empty()) out.push_back(s);
        return;
    }
    if (!o.isGroup()) return;
    for (const auto& c : static_cast<const platform::Group&>(o).children()) collectTexts(*c, out);
}

}  // namespace

// The person is fixed; only the programme's values and idAlpha vary between elements.
std::string memberElement(const Programme& p, const std::string& idAlpha) {
    return "<FidelityMember>" + element("idAlpha", idAlpha) + element("gender", "Mme") +
           element("firstname", "Camille") + element("name", "Roux") + element("cardnumber", kCard) +
           element("nbPoint", p.nbPoint) + element("nbCredit", p.nbCredit) + "<group>" +
           element("id", p.group) + element("idExternal", p.idExternal) +
           element("salesDescr", p.salesDescr) + "</group></FidelityMember>";
}

Programme collectiveCard(const std::string& points) {
    return {"4848", std::nullopt, "Carte collective Selbrine", points, "0"};
}

// Without `list` only the first entry is used, and at(0) throws if there is none. With `list`, no
// entries give an empty <list></list>.
std::string memberAnswer(const std::vector<Programme>& entries, bool list, bool declaration) {
    std::string body = declaration ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" : "";
    if (!list) return body + memberElement(entries.at(0));
    body += "<list>";
    for (const auto& p : entries) body += memberElement(p);
    return body + "</list>";
}

std::string errorAnswer(const std::string& code) {
    return "<result><code>ERROR</code><message>Erreur</message><errorCode>" + code + "</errorCode></result>";
}

// The service's requests share webapi.do, so they are told apart by the action and by the elements
// in the address.
bool isSearch(const SentRequest& r) {
    return has(r, "action=%27search%27");
}
bool isIdAlphaShow(const SentRequest& r) {
    return has(r, "action=%27show%27") && has(r, "%3cemail%3e");
}
// A show that carries a <group> is left out, so it is not counted or answered as a request for the
// whole card list.
bool isCardsShow(const SentRequest& r) {
    return has(r, "action=%27show%27") && has(r, "%3cidAlpha%3e") && !has(r, "%3cgroup%3e");
}

// The app reads these values by position, so an entry added or removed shifts all that follow.
// Counted from zero, asnumber is at 13, fidind at 25 and fidcom at 26; the 26 and 27 of the header
// count from one.
Json merchantArray(const std::string& asnumber, const std::string& nom, const std::string& fidind,
                   const std::string& fidcom) {
    return Json::array({"7001",   nom,        "3 place de la Halle",
                        "73420",  "Selbrine", "04 79 00 00 00",
                        "3",      "12",       "45.1",
                        "5.7",    "1",        "0",
                        "0",      asnumber,   "",
                        "",       "",         "Une boutique",
                        "9h-19h", "0",        "",
                        "0",      "0",        "0",
                        "1",      fidind,     fidcom,
                        "--",     "--",       "--"});
}

LoyaltyScreen::LoyaltyScreen() {
    assemble();
    standIn("PAGE_Accueil", {.title = "Accueil", .menuScreen = true});
    standIn("PAGE_Commerces_Fiche", {.title = "Fiche commerce"});
    // What the start-up does for the side menu.
    ctx.ports.sideMenu->build();
    // Raised after the menu is built, so that nothing the build put at the same level covers the
    // scenes.
    host.scenes.stageGroup().toFront();
    ctx.ports.sideMenu->startListeners();
}

// Scripts the three steps of a sign-in: the search, the show by email and the cards. The second
// answer is the collective card with 120 points whatever `cards` holds; the entries passed in
// appear only in the third.
void LoyaltyScreen::serveSignIn(const std::vector<Programme>& cards, bool list) {
    net().on("webapi.do", isSearch, ScriptedReply::ok(kSearchOk));
    net().on("webapi.do", isIdAlphaShow, ScriptedReply::ok(memberAnswer({collectiveCard("120")})));
    serveCards(ScriptedReply::ok(memberAnswer(cards, list)));
}

void LoyaltyScreen::serveCards(ScriptedReply reply) {
    net().on("webapi.do", isCardsShow, std::move(reply));
}

// Lookups share json.php and are told apart by their `as` field, so several merchants can be
// served in one test.
void LoyaltyScreen::serveMerchant(const std::string& asnumber, ScriptedReply reply) {
    net().on("json.php", platform::ScriptedHttp::fieldIs("as", asnumber), std::move(reply));
}

void LoyaltyScreen::serveMerchant(const std::string& asnumber, const std::string& nom,
                                  const std::string& fidind, const std::string& fidcom) {
    serveMerchant(
        asnumber,
        ScriptedReply::ok(replies::text(replies::commList({merchantArray(asnumber, nom, fidind, fidcom)}))));
}

// Writes through the app's own upsert, so the cached entry has the form the app reads. A failed
// ASSERT leaves only this helper; the calling test goes on.
void LoyaltyScreen::cacheMerchant(const std::string& asnumber, const std::string& nom,
                                  const std::string& fidind, const std::string& fidcom) {
    const auto stored = app::upsertCommerces(
        host.files, replies::text(replies::commList({merchantArray(asnumber, nom, fidind, fidcom)})));
    ASSERT_TRUE(stored) << stored.error;
}

// The table is created if needed, since this may run before the app has opened the database.
// SQLite numbers the rows, and nothing prevents the same idAlpha from being stored twice.
void LoyaltyScreen::storeMember(const std::string& idAlpha) {
    auto db = platform::Database::open(host.files.path(platform::Dir::Documents, "AdelyaUsers.sqlite"));
    ASSERT_TRUE(db);
    ASSERT_TRUE(db.value.exec("CREATE TABLE IF NOT EXISTS myUsers (id INTEGER PRIMARY KEY, idAlpha)"));
    ASSERT_TRUE(db.value.run("INSERT INTO myUsers (idAlpha) VALUES (?)", {idAlpha}));
}

void LoyaltyScreen::open() {
    // A scene is removed only when it is not the current one.
    if (current() == "PAGE_Fidelite") goTo("PAGE_Accueil");
    // Removing the scene makes the next visit build it anew, so it starts from the members and
    // answers set up so far.
    host.scenes.removeScene("PAGE_Fidelite");
    host.scenes.gotoScene("PAGE_Fidelite", {platform::Effect::None, 0});
    advance(500);
}

screens::loyalty::PAGE_Fidelite* LoyaltyScreen::screen() const {
    return apptest::scene<screens::loyalty::PAGE_Fidelite>(host.scenes, "PAGE_Fidelite");
}

screens::loyalty::LoginForm* LoyaltyScreen::form() const {
    auto* s = screen();
    return s ? s->loginForm().get() : nullptr;
}

platform::TableView* LoyaltyScreen::list() const {
    auto* s = screen();
    return s ? s->memberList().get() : nullptr;
}

void LoyaltyScreen::fill(platform::TextField& field, const std::string& text) {
    host.natives.replaceText(field, text);
    host.endEditing(field);
}

void LoyaltyScreen::tapValider() {
    ASSERT_TRUE(tapText("VALIDER"));
    advance(100);
}

// About 600 ms pass after the tap, 100 of them in tapValider(), so a reply scripted to take longer
// is still on its way on return.
void LoyaltyScreen::signIn(const std::string& email, const std::string& card) {
    ASSERT_TRUE(form());
    fill(form()->loginInput(), email);
    fill(form()->passwordInput(), card);
    tapValider();
    advance(500);
}

// Finds the tab by its exact label and taps the middle of the text: bounds from 100 to 180 give x
// = 140.
void LoyaltyScreen::tapTab(const std::string& label) {
    auto* s = screen();
    ASSERT_TRUE(s && s->tabBar());
    for (std::size_t i = 0; i < s->tabBar()->numButtons(); ++i) {
        if (s->tabBar()->label(i).text() != label) continue;
        const auto b = s->tabBar()->label(i).contentBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        advance(100);
        return;
    }
    ADD_FAILURE() << "no tab " << label;
}

void LoyaltyScreen::tapBack() {
    tap(22.5 + ctx.config.posxbtnreturn, 25 + shell::statusBarHeight(ctx));
    advance(50);
}

// Rows out of view may not be drawn, and getRowAtIndex() then gives null. Such a row is scrolled
// to and asked for again. One that still is not there leaves "(not drawn)", so that positions in
// the result match the table's indexes.
std::vector<std::string> LoyaltyScreen::rowTexts(platform::TableView* table) {
    std::vector<std::string> out;
    if (!table) table = list();
    if (!table) return out;
    for (std::size_t i = 0; i < table->getNumRows(); ++i) {
        platform::Row* row = table->getRowAtIndex(i);
        if (!row) {
            // The scroll position is the negative of the row's top: a row starting at 310 is
            // reached with -310.
            table->scrollToY({-table->rowTop(i), 0, {}});
            advance(50);
            row = table->getRowAtIndex(i);
        }
        if (!row) {
            out.push_back("(not drawn)");
            continue;
        }
        std::vector<std::string> texts;
        collectTexts(*row, texts);
        std::string line;
        for (const auto& t : texts) line += (line.empty() ? "" : " | ") + t;
        out.push_back(line);
    }
    table->scrollToY({0, 0, {}});
    advance(50);
    return out;
}

// Starts at 1, so the top row is never tapped. The text has to equal one whole text of the row,
// not a part of it or the joined line of rowTexts(). The list stays scrolled where the search
// ended.
bool LoyaltyScreen::tapRow(const std::string& text) {
    platform::TableView* table = list();
    if (!table) return false;
    for (std::size_t i = 1; i < table->getNumRows(); ++i) {
        platform::Row* row = table->getRowAtIndex(i);
        if (!row) {
            table->scrollToY({-table->rowTop(i), 0, {}});
            advance(50);
            row = table->getRowAtIndex(i);
        }
        if (!row) continue;
        std::vector<std::string> texts;
        collectTexts(*row, texts);
        if (std::find(texts.begin(), texts.end(), text) == texts.end()) continue;
        const platform::Point at = row->localToContent(60, row->contentHeight() / 2);
        tap(at.x, at.y);
        advance(100);
        return true;
    }
    return false;
}

std::vector<std::string> LoyaltyScreen::tabLabels() const {
    std::vector<std::string> out;
    auto* s = screen();
    if (!s || !s->tabBar()) return out;
    for (std::size_t i = 0; i < s->tabBar()->numButtons(); ++i) out.push_back(s->tabBar()->label(i).text());
    return out;
}

std::vector<std::string> LoyaltyScreen::storedMembers() const {
    return column("AdelyaUsers.sqlite", "SELECT idAlpha FROM myUsers ORDER BY id", "idAlpha");
}

// Counts over the whole log, so a test interested in one step compares the counts before and after
// it.
std::size_t LoyaltyScreen::sent(bool (*kind)(const SentRequest&)) {
    std::size_t n = 0;
    for (const auto& r : host.net().log())
        if (kind(r)) ++n;
    return n;
}

// Gives an empty string when no alert is shown.
std::string LoyaltyScreen::alertText() const {
    const auto a = alert();
    return a ? a->title + " / " + a->message : "";
}

}  // namespace loyaltytest
