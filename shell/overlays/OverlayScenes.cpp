/*
 * Gives the scene manager a factory for each overlay under the name by which it is opened; the
 * scenes themselves are built when a factory runs.
 */
#include "shell/overlays/OverlayScenes.h"

#include "shell/overlays/PAGEINFO_Mentionslegales.h"
#include "shell/overlays/PAGE_Blank.h"
#include "shell/overlays/PAGE_Commerces_Map.h"
#include "shell/overlays/PAGE_ExternWebsite.h"
#include "shell/overlays/PAGE_LocalWebsite.h"
#include "shell/overlays/slideView.h"

namespace shell {

namespace {

template <class S>
void add(app::AppContext& ctx, const char* name) {
    // The factory keeps this pointer, so the context must outlive the registration.
    app::AppContext* c = &ctx;
    ctx.sys.scenes.registerScene(name, [c] { return std::make_unique<S>(*c); });
}

}  // namespace

void registerOverlayScenes(app::AppContext& ctx) {
    add<PAGE_ExternWebsite>(ctx, "PAGE_ExternWebsite");
    add<PAGE_LocalWebsite>(ctx, "PAGE_LocalWebsite");
    // PAGE_Blank takes no context, so add, which passes one to the constructor, cannot register
    // it.
    ctx.sys.scenes.registerScene("PAGE_Blank", [] { return std::make_unique<PAGE_Blank>(); });
    add<PAGE_Commerces_Map>(ctx, "PAGE_Commerces_Map");
    add<slideView>(ctx, "slideView");
    add<PAGEINFO_Mentionslegales>(ctx, "PAGEINFO_Mentionslegales");
}

}  // namespace shell
