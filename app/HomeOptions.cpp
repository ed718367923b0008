/*
 * Turns the server's list of home options into tiles and side-menu entries, in stages. An item
 * whose `go` is true is parsed into a SlotInfo, recorded in the options reply and given a palette
 * colour at once, while its tile waits for the callback of loadSixImages. A category item then
 * waits a second time, on a timer, for the merchant categories. The link number ties the stages
 * together: it is part of the colour name, the image folder and the reply's keys.
 */
#include "app/HomeOptions.h"

#include "app/ColorComponent.h"
#include "app/MenuLists.h"
#include "app/SixImages.h"
#include "app/colorsRGB.h"
#include "app/kit/ImageNames.h"
#include "app/scene/SceneNames.h"

namespace app {

using platform::Json;

namespace {

SlotInfo optionInfo(const Json& item) {
    auto text = [&](const char* key) { return platform::jsonText(item, key); };
    SlotInfo info;
    info.titre = text("titre");
    info.lien = text("lien");
    info.lienios = text("lienios");
    info.lienandroid = text("lienandroid");
    const Json* color = platform::jsonAt(item, "color");
    info.colorr = colorComponent(color, "r");
    info.colorg = colorComponent(color, "g");
    info.colorb = colorComponent(color, "b");
    info.urlaccueil1x = text("accueil1x");
    info.urlaccueil2x = text("accueil2x");
    info.urlaccueil4x = text("accueil4x");
    info.urlpicto1x = text("picto1x");
    info.urlpicto2x = text("picto2x");
    info.urlpicto4x = text("picto4x");
    // The item's kind arrives under the key `actu`; addItem branches on it, and a value it does
    // not know adds no tile.
    info.type = text("actu");
    return info;
}

HomeTile optionTile(const SlotInfo& info, int link, std::string goTo) {
    // The colour name must match the one addHomeOptions puts into the palette: link 2 uses
    // "linkcolor2" in both places.
    HomeTile t = homeTile(info.titre, "linkcolor" + std::to_string(link), std::move(goTo),
                          extractImageName(info.urlpicto4x));
    t.id = link;
    return t;
}

void addItem(AppContext& ctx, int link, const SlotInfo& info, const std::string& cat1,
             const std::string& catNom) {
    EditionConfig& g = ctx.config;
    if (info.type == "pageoption" || info.type == "linkoption") {
        MenuEntry e = menuEntry(info.titre, scene::PAGE_ExternWebsite);
        e.colorbtn = "linkcolor" + std::to_string(link);
        e.picto = extractImageName(info.urlpicto4x);
        e.id = link;
        e.lien = info.lien;
        insertMenuEntry(g, std::move(e), scene::PAGE_Commerces, Side::Before);
        HomeTile t = optionTile(info, link, scene::PAGE_ExternWebsite);
        t.lien = info.lien;
        insertHomeTile(g, std::move(t), scene::PAGE_LaVille, Side::Before);
    } else if (info.type == "linkappoption") {
        HomeTile t = optionTile(info, link, scene::PAGE_LinkApp);
        t.lien = ctx.sys.device.isAndroid() ? info.lienandroid : info.lienios;
        insertHomeTile(g, std::move(t), scene::PAGE_LaVille, Side::Before);
    } else if (info.type == "catoption") {
        waitForCat(ctx, link, info, cat1, catNom);
    }
    // A category tile is inserted after this reload, but it brings no menu entry, so the timer
    // needs no reload of its own.
    ctx.ports.sideMenu->reloadmenubtns();
}

}  // namespace

void waitForCat(AppContext& ctx, int link, const SlotInfo& info, const std::string& cat1,
                const std::string& catNom) {
    platform::TimerOptions every;
    // 50 ticks of 200 ms give the categories 10 seconds; if they are still missing then, the item
    // gets no tile.
    every.iterations = 50;
    ctx.sys.loop.after(
        200,
        [&ctx, link, info, cat1, catNom](int, platform::TimerHandle self) {
            if (!ctx.session.testJSON.JSON_cat) return;
            // Cancelled as soon as the categories are in, since another tick would insert the same
            // tile again.
            ctx.sys.loop.cancel(self);
            HomeTile t = optionTile(info, link, scene::PAGE_Commerces_List);
            t.catnumber = cat1;
            t.catname = catNom;
            t.sscatnumber = "0";
            // The first category with this number decides. Two or more subcategory names lead to
            // the subcategory screen; with one name, or no matching category, the tile keeps the
            // merchant list as its target.
            for (const auto& c : ctx.session.cat) {
                if (c.catnumber != cat1) continue;
                t.catrowid = c.id;
                const Json* names = platform::jsonAt(c.sscat, "sscatnom");
                if (names && names->is_object() && names->size() > 1) t.goto_ = scene::PAGE_Commerces_SC;
                break;
            }
            insertHomeTile(ctx.config, std::move(t), scene::PAGE_Commerces, Side::After);
        },
        every);
}

void addHomeOptions(AppContext& ctx, const Json* accueilOptions) {
    if (!accueilOptions || !accueilOptions->is_array()) return;
    OptionsReply& g = ctx.options;
    // Counts unused items too, in step with the link numbers: five items with two unused give 5,
    // and the numbers still run from 0 to 4.
    g.nbliens = static_cast<int>(accueilOptions->size());
    for (std::size_t i = 0; i < accueilOptions->size(); ++i) {
        const Json& item = (*accueilOptions)[i];
        if (!platform::jsonBool(item, "go").value_or(false)) continue;
        const int link = static_cast<int>(i);
        const std::string key = "link" + std::to_string(link);
        SlotInfo info = optionInfo(item);
        g.linkexist[key] = true;
        g.linkinfosbtn[key] = info;
        ctx.palette.set("linkcolor" + std::to_string(link), info.colorr, info.colorg, info.colorb);
        const std::string cat1 = platform::jsonText(item, "cat1");
        const std::string catNom = platform::jsonText(item, "catNom");
        // The callback holds its own copies because the loop's locals end with each pass; `ctx` is
        // held by reference and must outlive it.
        loadSixImages(ctx, "imgs_link" + std::to_string(link), sixUrls(info),
                      [&ctx, link, info, cat1, catNom] { addItem(ctx, link, info, cat1, catNom); });
    }
}

}  // namespace app
