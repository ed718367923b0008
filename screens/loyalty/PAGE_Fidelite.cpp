/*
 * Runs the loyalty card's first tab and keeps the state that all its tabs share. A tab press
 * reaches onTab, which loads the member list, opens the sign-in form or hands over to another
 * tab's launch. Replies arrive in callbacks that hold a Watch on the screen, and a load counts
 * only while load_ still points to it. Once a load's lookups are done, checkDescrFid draws the
 * list through launchmafidelite. What loadAdelyaUser answers picks between form and list, so
 * storing or removing the member has to come before refreshTabBar.
 */
#include "screens/loyalty/PAGE_Fidelite.h"

#include "app/Print.h"
#include "app/loyalty/AdelyaUsers.h"
#include "app/loyalty/LoyaltyClient.h"
#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"
#include "screens/loyalty/MemberList.h"
#include "shell/overlays/MoveWebview.h"

namespace screens::loyalty {

namespace {

constexpr double kTabBarHeight = 40;
// Beyond this stage x the side menu counts as open.
constexpr double kMenuOpenAt = 200;

constexpr const char* kError = "Erreur";
constexpr const char* kOffline =
    "Impossible de se connecter à Internet. Vos données n'ont pu être récupérées. Retour à l'accueil";
constexpr const char* kRefused = "Une erreur s'est produite. Merci de vous reconnecter.";
constexpr const char* kAttention = "Attention";
constexpr const char* kNoInternet =
    "Vous n'êtes pas connecté a internet. Les données se feront a partir du cache et ne seront pas "
    "géolocalisées";

// The analytics name of a tab press.
const char* tabLabel(const std::string& id) {
    // The second tab is logged as "Inscription" even while its button reads "Mes infos"; an
    // unknown identifier counts as the first tab.
    if (id == kTabInscription) return "Inscription";
    if (id == kTabCadeaux) return "Cadeaux";
    if (id == kTabMagasins) return "Magasins";
    return "Ma fidelité";
}

}  // namespace

PAGE_Fidelite::PAGE_Fidelite(app::AppContext& ctx)
    : ScreenFrame(ctx, shell::FrameOptions::menuScreenBackHome()), spinners_(ctx) {}

// ---- Create, show, hide, destroy

void PAGE_Fidelite::drawContent(platform::Group& view, const platform::Params&) {
    // The scene object outlives a recycled view: everything of the last build is gone.
    view_ = &view;
    // Stays false until didShow, so that removeAllPages below does not allow the spinners yet.
    shown_ = false;
    tabBar_.reset();
    AdelyaLoginScreen_.reset();
    memberList_.reset();
    giftsList_.reset();
    merchantsList_.reset();
    giftsEmpty_.reset();
    mywebviewcomptefidelite_.reset();
    spinners_.stop();
    // Replies still on their way to the former build carry an older number and draw nothing; a
    // former member load is shut out by the reset of load_.
    ++launch_;
    tabRequestPending_ = false;
    load_.reset();
    identity_.reset();
    collectiveCard_.reset();
    checkDescrFid_ = fieldsHandler_ = moveWebview_ = 0;
    contentTop_ = headerBottom() + kTabBarHeight;

    refreshTabBar();
    removeAllPages();
    if (app::loadAdelyaUser(ctx_)) {
        loadMaFidelite(ctx_.session.userAdelyaIdAlpha);
    } else {
        launchlogin();
    }
}

void PAGE_Fidelite::didShow(const platform::Params&) {
    shown_ = true;
    spinners_.allow();
    platform::RunLoop& loop = ctx_.sys.loop;
    // Both handlers live only between didShow and willHide. The direct call after them places the
    // fields without waiting for the first frame.
    fieldsHandler_ = loop.addFrameListener([this](double) { placeLoginFields(); }, alive());
    moveWebview_ = loop.addFrameListener([this](double) { moveWebview(); }, alive());
    placeLoginFields();
}

void PAGE_Fidelite::willHide() {
    // Has to come first: placeLoginFields at the end reads it to take the fields out of sight, and
    // the frame handler that would otherwise do so is removed here.
    shown_ = false;
    spinners_.stop();
    platform::RunLoop& loop = ctx_.sys.loop;
    for (platform::ListenerId* id : {&fieldsHandler_, &moveWebview_}) {
        // Zero marks a handler as not registered, here as in dropLoad.
        if (*id) loop.removeFrameListener(*id);
        *id = 0;
    }
    ctx_.sys.native.setKeyboardFocus(nullptr);
    // Taken away rather than hidden; launchmoncompte makes a new one.
    removeWebView();
    // The fields go out of sight with the screen.
    placeLoginFields();
}

void PAGE_Fidelite::destroy() {
    // Read before dropLoad and cancelTabLaunch, which clear the very state tested here.
    if ((load_ && !load_->complete()) || tabRequestPending_) ctx_.sys.native.setActivityIndicator(false);
    dropLoad();
    cancelTabLaunch();
    view_ = nullptr;
    ScreenFrame::destroy();
}

// ---- The tab bar

void PAGE_Fidelite::refreshTabBar() {
    // The whole bar is rebuilt because the second label depends on a stored member; the new bar
    // starts on the first tab, whatever was selected before.
    if (tabBar_) tabBar_->removeSelf();
    const bool member = app::loadAdelyaUser(ctx_);
    platform::TabBarOptions o;
    o.id = "fidelitetabs";
    o.left = 0;
    o.top = headerBottom();
    o.height = kTabBarHeight;
    o.labelColor = {platform::Color::grey(0.45), app::toColor(ctx_.palette.RGB(ctx_.config.maincolor))};
    const auto press = [this](const platform::TabEvent& e) { onTab(e.id); };
    o.buttons = {{.id = kTabMaFidelite, .label = "Ma fidelité", .selected = true, .onPress = press},
                 {.id = kTabInscription, .label = member ? "Mes infos" : "Inscription", .onPress = press},
                 {.id = kTabMagasins, .label = "Magasins", .onPress = press}};
    tabBar_ = platform::newTabBar(ctx_.sys, std::move(o));
    if (view_) view_->insert(tabBar_);
}

void PAGE_Fidelite::onTab(const std::string& id) {
    if (ctx_.config.firebaseAnalyticsEnabled) {
        ctx_.sys.device.logEvent("select_content",
                                 {{"content_type", "Bouton Fidelité"}, {"item_id", tabLabel(id)}});
    }
    if (id == kTabMaFidelite) {
        if (app::loadAdelyaUser(ctx_)) {
            // What the tab showed before stays until the list is drawn.
            loadMaFidelite(ctx_.session.userAdelyaIdAlpha);
        } else {
            removeLoginPage();
            launchlogin();
        }
        return;
    }
    // The sign-up form, the merchants and the gifts: each of those tabs clears the content area
    // before it draws, and a load of the member list in progress no longer draws.
    removeLoginPage();
    // The reply of a dropped load leaves the indicator alone, so it is switched off here, before
    // dropLoad forgets that the load was unfinished.
    if (load_ && !load_->complete()) ctx_.sys.native.setActivityIndicator(false);
    dropLoad();
    if (id == kTabInscription) {
        launchmoncompte();
    } else if (id == kTabCadeaux) {
        launchcadeaux();
    } else if (id == kTabMagasins) {
        launchmagasins();
    } else {
        // An identifier that matches no tab leaves the content area empty.
        removeAllPages();
    }
}

// ---- The content area

void PAGE_Fidelite::removeAllPages() {
    // Advances launch_, so a launch must read its number after removeAllPages, not before.
    cancelTabLaunch();
    // Stopped before the lists go, and allowed again at the end for the next list, but only while
    // the screen is shown.
    spinners_.stop();
    ctx_.sys.native.setKeyboardFocus(nullptr);
    for (auto* list : {&giftsList_, &merchantsList_, &memberList_}) {
        if (*list) (*list)->removeSelf();
        list->reset();
    }
    if (giftsEmpty_) giftsEmpty_->removeSelf();
    giftsEmpty_.reset();
    removeWebView();
    if (shown_) spinners_.allow();
}

void PAGE_Fidelite::removeWebView() {
    if (mywebviewcomptefidelite_) mywebviewcomptefidelite_->removeSelf();
    mywebviewcomptefidelite_.reset();
}

// ---- The sign-in form

void PAGE_Fidelite::launchlogin() {
    removeAllPages();
    // The form needs its own removal, as removeAllPages does not touch it.
    removeLoginPage();
    AdelyaLoginScreen_ = LoginForm::make(ctx_, contentTop_, [this] { validate(); });
    if (view_) view_->insert(AdelyaLoginScreen_);
    placeLoginFields();
}

void PAGE_Fidelite::removeLoginPage() {
    if (!AdelyaLoginScreen_) return;
    AdelyaLoginScreen_->removeSelf();
    AdelyaLoginScreen_.reset();
}

void PAGE_Fidelite::validate() {
    if (!AdelyaLoginScreen_) return;
    const std::string email = AdelyaLoginScreen_->email(), card = AdelyaLoginScreen_->cardNumber();
    if (email.empty() || card.empty()) {
        ctx_.sys.native.showAlert("Erreur de saisie",
                                  "Veuillez entrer plus de 2 caractères dans un champ utilisé", {"OK"});
        return;
    }
    signIn(email, card);
}

void PAGE_Fidelite::signIn(const std::string& email, const std::string& cardNumber) {
    // The callbacks capture the context beside this: once the screen is gone they may not reach
    // for ctx_, yet still have to switch the indicator off.
    app::AppContext& ctx = ctx_;
    ctx.sys.native.setActivityIndicator(true);
    const platform::Watch watch = alive();
    app::searchMember(
        ctx, email, cardNumber, [this, &ctx, watch, email, cardNumber](app::SearchResult found) {
            // On Found the indicator stays on, since the request for the identifier follows at
            // once.
            if (!watch.alive() || found != app::SearchResult::Found)
                ctx.sys.native.setActivityIndicator(false);
            if (!watch.alive()) return;
            if (found == app::SearchResult::NetworkFailure) {
                networkFailure();
                return;
            }
            if (found == app::SearchResult::NotFound) {
                ctx.sys.native.showAlert("Utilisateur non trouvé", "Identifiant ou mot de passe incorrect",
                                         {"ok"}, [this, watch](const platform::AlertResult&) {
                                             // The form may have gone while the alert was open.
                                             // Only the card number is cleared, so the e-mail need
                                             // not be typed again.
                                             if (watch.alive() && AdelyaLoginScreen_)
                                                 AdelyaLoginScreen_->clearCardNumber();
                                         });
                return;
            }
            app::fetchIdAlpha(ctx, email, cardNumber, [this, &ctx, watch](const app::IdAlphaResult& id) {
                const auto* idAlpha = std::get_if<app::IdAlpha>(&id);
                // With an identifier the indicator keeps running, and loadMaFidelite takes it
                // over.
                if (!watch.alive() || !idAlpha) ctx.sys.native.setActivityIndicator(false);
                if (!watch.alive()) return;
                if (idAlpha) {
                    connectAdelyaUser(idAlpha->value);
                } else if (std::holds_alternative<app::NetworkFailure>(id)) {
                    networkFailure();
                }
                // No idAlpha: the form stays as it is.
            });
        });
}

void PAGE_Fidelite::networkFailure() {
    const platform::Watch watch = alive();
    // The way home starts only when the alert is closed, and only if the screen still exists by
    // then.
    ctx_.sys.native.showAlert(kError, kOffline, {"OK"}, [this, watch](const platform::AlertResult&) {
        if (watch.alive())
            ctx_.sys.scenes.gotoScene(app::scene::PAGE_Accueil, {platform::Effect::SlideRight, 400});
    });
}

void PAGE_Fidelite::connectAdelyaUser(const std::string& idAlpha) {
    // A failed save is only logged: the list still loads from the identifier in hand.
    if (auto saved = app::saveAdelyaUser(ctx_, idAlpha); !saved)
        app::print(ctx_, "loyalty card: the member could not be stored (" + saved.error + ")");
    loadMaFidelite(idAlpha);
    removeLoginPage();
    refreshTabBar();
}

void PAGE_Fidelite::disconnectAdelyaUser() {
    // Goes first, because the tab press and refreshTabBar below ask loadAdelyaUser again and must
    // find no member.
    app::removeUserID(ctx_);
    if (load_ && !load_->complete()) ctx_.sys.native.setActivityIndicator(false);
    dropLoad();
    identity_.reset();
    collectiveCard_.reset();
    removeAllPages();
    launchlogin();
    // Acts as a press of the first tab on the old bar, so onTab runs and makes the form afresh;
    // refreshTabBar then replaces that bar.
    if (tabBar_) tabBar_->setSelected(0, true);
    refreshTabBar();
}

// ---- The member list

void PAGE_Fidelite::dropLoad() {
    // Callbacks keep their own pointer to the load and compare it with load_ to learn that it was
    // dropped. The indicator is left to the callers.
    if (checkDescrFid_) ctx_.sys.loop.removeFrameListener(checkDescrFid_);
    checkDescrFid_ = 0;
    load_.reset();
}

void PAGE_Fidelite::loadMaFidelite(const std::string& idAlpha) {
    dropLoad();
    // The member list replaces what another tab was still waiting for.
    cancelTabLaunch();
    // Comes after cancelTabLaunch, which switches the indicator off when a tab request was
    // pending.
    ctx_.sys.native.setActivityIndicator(true);
    auto load = std::make_shared<MemberLoad>();
    load_ = load;
    const platform::Watch watch = alive();
    app::AppContext& ctx = ctx_;
    app::fetchMemberCards(ctx, idAlpha, [this, &ctx, watch, load](const app::MemberCardsResult& result) {
        if (!watch.alive()) {
            ctx.sys.native.setActivityIndicator(false);
            return;
        }
        // A load replaced by a later one draws nothing; the later one keeps the indicator.
        if (load_ == load) onMemberCards(load, result);
    });
}

void PAGE_Fidelite::onMemberCards(const std::shared_ptr<MemberLoad>& load,
                                  const app::MemberCardsResult& result) {
    platform::NativeViews& native = ctx_.sys.native;
    native.setActivityIndicator(false);
    if (std::holds_alternative<app::NetworkFailure>(result)) {
        dropLoad();
        networkFailure();
        return;
    }
    if (std::holds_alternative<app::ServiceError>(result)) {
        dropLoad();
        const platform::Watch watch = alive();
        native.showAlert(kError, kRefused, {"OK"}, [this, watch](const platform::AlertResult&) {
            if (watch.alive()) disconnectAdelyaUser();
        });
        return;
    }
    load->cards = prepareMemberCards(std::get<app::MemberList>(result).entries);
    startLookups(ctx_, load);
    // Completion is polled by the frame handler, so drawing is left to checkDescrFid even when
    // there is nothing to look up.
    checkDescrFid_ = ctx_.sys.loop.addFrameListener([this](double) { checkDescrFid(); }, alive());
}

void PAGE_Fidelite::checkDescrFid() {
    if (!load_ || !load_->complete()) return;
    // Removed before drawing, so that one round of lookups draws the list once.
    ctx_.sys.loop.removeFrameListener(checkDescrFid_);
    checkDescrFid_ = 0;
    ctx_.sys.native.setActivityIndicator(false);
    launchmafidelite();
    if (load_->failed.empty()) return;
    // Some merchants could not be asked for: one alert for all of them.
    const platform::Watch watch = alive();
    // The list is already on screen with what was found. Button index 1 asks again for the failed
    // merchants and polls anew, which redraws the whole list; if another load took over while the
    // alert was open, nothing happens.
    ctx_.sys.native.showAlert(kAttention, kNoInternet, {"Reéssayer", "ok"},
                              [this, watch, load = load_](const platform::AlertResult& r) {
                                  if (!watch.alive() || load_ != load || r.index != 1) return;
                                  retryFailed(ctx_, load);
                                  checkDescrFid_ = ctx_.sys.loop.addFrameListener(
                                      [this](double) { checkDescrFid(); }, alive());
                              });
}

void PAGE_Fidelite::launchmafidelite() {
    removeAllPages();
    // Kept outside load_, since the gifts tab shows the same header lines after onTab has dropped
    // the load.
    identity_ = load_->cards.identity;
    collectiveCard_ = load_->cards.collectiveCard;
    // shownEntries gives pointers into the load; the table gets copies, so its rows stay valid
    // once the load is freed.
    std::vector<CardEntry> shown;
    for (const CardEntry* entry : shownEntries(load_->cards.entries, load_->dropList))
        shown.push_back(*entry);
    MemberListActions actions;
    actions.onSignOut = [this] { disconnectAdelyaUser(); };
    actions.onRowRelease = [this](const CardEntry& entry) { onRowRelease(entry); };
    memberList_ = createTableMaFideliteAndFillIt(ctx_, contentTop_, headerLines(identity_, collectiveCard_),
                                                 std::move(shown), std::move(actions));
    if (view_) view_->insert(memberList_);
}

void PAGE_Fidelite::onRowRelease(const CardEntry& entry) {
    const RowTap tap = planRowTap(entry);
    if (tap.open == RowTap::Open::Refusal) {
        ctx_.sys.native.showAlert("Action non possible",
                                  "Désolé, cette fiche commerçant n'est à ce jour pas consultable.", {"OK"});
        return;
    }
    platform::SceneManager& scenes = ctx_.sys.scenes;
    // A page left from an earlier merchant is discarded first, so that gotoScene builds it for
    // this one.
    scenes.removeScene(app::scene::PAGE_Commerces_Fiche);
    scenes.gotoScene(app::scene::PAGE_Commerces_Fiche,
                     {platform::Effect::SlideLeft, 400, app::MerchantDetailParams{tap.asnumber}.toParams()});
}

// ---- The per-frame handlers

bool PAGE_Fidelite::menuOpen() const {
    // Strictly beyond: at x = 200 the menu still counts as closed, at 201 as open.
    return ctx_.sys.scenes.stageGroup().x > kMenuOpenAt;
}

void PAGE_Fidelite::placeLoginFields() {
    if (!AdelyaLoginScreen_) return;
    // An open overlay hides the fields too, as they would otherwise float above it.
    const bool shown = shown_ && ctx_.sys.scenes.overlayName().empty();
    AdelyaLoginScreen_->place(shown, menuOpen());
}

void PAGE_Fidelite::moveWebview() {
    // Runs every frame, whichever tab is drawn, so a missing or removed web view is the normal
    // case. launchmoncompte also calls this directly, to place a new view at once.
    if (!mywebviewcomptefidelite_ || mywebviewcomptefidelite_->isRemoved()) return;
    mywebviewcomptefidelite_->x =
        shell::webviewX(shell::WebviewForm::Edge, ctx_.sys.scenes.stageGroup().x, ctx_.globals.W);
}

}  // namespace screens::loyalty
