/*
 * Gives CodePass the member pass's fixed values, its feed source and the reader of its feed; the
 * screen's behaviour stays in the base class.
 */
#include "screens/passes/PAGE_Adherent.h"

#include "app/feeds/RSS_Adherent.h"

namespace screens::passes {

CodePassLook memberLook() {
    CodePassLook l;
    l.title = "PASS Adherent";
    l.listSubtitle = "Les établissements participants";
    // Items are never listed under this use, so the pass can leave drawItemRow and tapItem empty.
    l.feedUse = FeedUse::CodeCheckOnly;
    l.formText = "Veuillez vous identifier \nen entrant le code Adhérent.\n";
    // The code alone is judged, so the messages about dates, notYetOpen and ended, stay empty.
    l.rule = app::PassRule::CodeOnly;
    l.noMatch = "Ce code n'est pas valide. Veuillez le resaisir";
    l.afterAccept = AfterAccept::Deals;
    l.noticeScript = "json_adh.php";
    l.deals = &app::kMemberDeals;
    l.dealTexts = {"Bons plans réservés aux adhérents",
                   "Très prochainement,\n\n retrouvez tous\n les bons plans\nréservés aux adherents!"};
    l.codeFile = app::kMemberPassCodeFile;
    l.codeTable = &app::kMemberPassTable;
    return l;
}

PAGE_Adherent::PAGE_Adherent(app::AppContext& ctx) : CodePass(ctx, memberLook) {}

app::FeedSource PAGE_Adherent::feedSource() const {
    return ctx_.config.feeds.member;
}

std::optional<app::PassFeedResult> PAGE_Adherent::readFeed(std::string_view bytes, std::string* error) const {
    return app::RSS_Adherent::read(bytes, {ctx_.config.feeds.defaultPassCode, ctx_.config.nophotoot}, error);
}

}  // namespace screens::passes
