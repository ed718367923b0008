/*
 * Keeps three things in step when an account is read, saved or removed: the stored account, the
 * session's account keys and the side menu. Reading fills the session from the store; saving and
 * removing write the store first, then the session, then the menu. Themes are fetched after a
 * sign-in and that fetch is cancelled on sign-out.
 */
#include "app/account/AccountSession.h"

#include <memory>

#include "app/Print.h"
#include "app/account/ThemeRequests.h"
#include "app/account/UserStore.h"
#include "app/scene/SceneNames.h"

namespace app {

namespace {

UserAccount sessionAccount(const StoredUser& u) {
    // The full name puts the first name first: `prenom` "Ana" and `nom` "Roy" give "Ana Roy".
    return UserAccount{u.nom, u.prenom, u.prenom + " " + u.nom, u.email, u.fbid};
}

// Leaves `userThemes` as it is; `remove_user` empties that itself.
void signedOut(AppContext& ctx) {
    ctx.session.user.reset();
    ctx.session.isTaveloUserConnected = false;
    ctx.session.usertri = "0";
}

// Discards a screen so that its next visit builds it anew. The scene manager keeps the screen
// shown (the account screen signs out from itself): that one goes once the user has left it.
void discardScreen(AppContext& ctx, const char* name) {
    platform::SceneManager& scenes = ctx.sys.scenes;
    if (scenes.currentSceneName() != name) {
        scenes.removeScene(name);
        return;
    }
    // The listener has to remove itself, but its id is known only once `addFrameListener` has
    // returned, so both share it through this pointer. `name` is kept as a bare pointer and must
    // stay valid until then, as a string literal does.
    auto id = std::make_shared<platform::ListenerId>(0);
    auto left = [&ctx, name] {
        // Waiting for the scene change to end as well keeps the screen from being removed in the
        // middle of a transition.
        const platform::SceneManager& s = ctx.sys.scenes;
        return s.currentSceneName() != name && !s.isChanging();
    };
    // Run on the first frame the user has left the screen.
    *id = ctx.sys.loop.addFrameListener(
        [&ctx, name, id, left](double) {
            if (!left()) return;
            ctx.sys.loop.removeFrameListener(*id);
            ctx.sys.scenes.removeScene(name);
        },
        {}, left);
}

}  // namespace

bool check_user(AppContext& ctx) {
    const auto stored = UserStore(ctx.sys.files).account();
    if (!stored) {
        signedOut(ctx);
        return false;
    }
    ctx.session.isTaveloUserConnected = true;
    ctx.session.user = sessionAccount(*stored);
    ctx.session.usertri = stored->triison;
    return true;
}

bool save_user(AppContext& ctx, const platform::Json& account) {
    StoredUser user;
    user.fbid = platform::jsonText(account, "fbid");
    user.email = platform::jsonText(account, "email");
    user.nom = platform::jsonText(account, "nom");
    user.prenom = platform::jsonText(account, "prenom");
    user.triison = "0";
    // A failed save is only logged: the session below is filled all the same.
    if (auto saved = UserStore(ctx.sys.files).saveAccount(user); !saved)
        print(ctx, "save_user: the account could not be stored (" + saved.error + ")");
    ctx.session.isTaveloUserConnected = true;
    ctx.session.user = sessionAccount(user);
    ctx.session.usertri = user.triison;
    // Emptied before the fetch starts, so the previous account's themes don't carry over to this
    // one.
    ctx.session.userThemes.clear();
    getThemes(ctx);
    ctx.ports.sideMenu->adduserbtns();
    return true;
}

bool remove_user(AppContext& ctx) {
    if (auto forgotten = UserStore(ctx.sys.files).forgetAccount(); !forgotten)
        print(ctx, "remove_user: the account could not be removed (" + forgotten.error + ")");
    signedOut(ctx);
    cancelThemeFetch(ctx);
    discardScreen(ctx, scene::PAGE_UserOptions);
    discardScreen(ctx, scene::PAGE_UserOptions2);
    ctx.ports.sideMenu->removeuserbtns();
    ctx.session.userThemes.clear();
    return true;
}

}  // namespace app
