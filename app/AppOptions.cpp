/*
 * Posts the options request and applies the reply to the shared context. `handleAppOptions` checks
 * the whole reply before `storeBlocks` copies a single field, so a refused reply leaves the stored
 * options as they were. What follows reads those stored options: the update alert, the optional
 * sections and the town mode. The content downloads start after that. The extra slots come last
 * and are read from the reply itself, which lives until the handler returns.
 */
#include "app/AppOptions.h"

#include "app/ColorComponent.h"
#include "app/HomeOptions.h"
#include "app/MenuLists.h"
#include "app/Print.h"
#include "app/ServerRequest.h"
#include "app/SixImages.h"
#include "app/TownStore.h"
#include "app/colorsRGB.h"
#include "app/scene/SceneNames.h"
#include "app/sync/syncCategories.h"
#include "app/sync/syncSlot.h"

namespace app {

using platform::Json;

namespace {

// `storeBlocks` takes these blocks with `at`, without testing that they are there, so a block
// newly read that way belongs in this list too. Blocks that may be absent (`accueilOptions`, the
// extra slots) are looked up with `jsonAt` instead.
const char* kRequired[] = {"maj",       "infoville",   "passtourisme",      "passadh", "catalog",
                           "commerces", "multivilles", "nouvHorairesTuile", "parking"};

// A `go` switch counts only as the boolean true.
bool isOn(const Json& block) {
    return platform::jsonBool(block, "go").value_or(false);
}

std::string text(const Json& block, const char* key) {
    return platform::jsonText(block, key);
}

// Expects a reply that has passed the `kRequired` check. Each field is assigned anew, so a value
// absent from this reply does not linger from an earlier one.
void storeBlocks(OptionsReply& g, const Json& reply) {
    const Json& maj = reply.at("maj");
    // Only the number 1 asks for an update: 2, or a missing value, is stored as 0.
    auto needMaj = platform::jsonNumber(maj, "needMaj");
    g.infoapp.needMaj = needMaj && *needMaj == 1 ? 1 : 0;
    g.infoapp.urlPlayStore = text(maj, "urlPlayStore");
    g.infoapp.urlAppleStore = text(maj, "urlAppleStore");

    const Json& ville = reply.at("infoville");
    g.infoville.affCheqKdo = platform::jsonBool(ville, "affCheqKdo").value_or(false);
    g.infoville.cheqKdo = text(ville, "cheqKdo");
    g.infoville.ville = text(ville, "ville");
    g.infoville.telephone = text(ville, "telephone");
    g.infoville.nom_resp = text(ville, "nom_resp");
    g.infoville.nom_fede = text(ville, "nom_fede");
    g.infoville.nom_cont = text(ville, "nom_cont");
    g.infoville.mail = text(ville, "mail");
    g.infoville.adresse = text(ville, "adresse");

    g.passtourisme.go = isOn(reply.at("passtourisme"));
    g.passtourisme.passTourismeNom = text(reply.at("passtourisme"), "passTourismeNom");
    g.passadherent.go = isOn(reply.at("passadh"));
    g.catalog.go = isOn(reply.at("catalog"));
    g.catalog.devise = text(reply.at("catalog"), "devise");
    g.nbcommtot = text(reply.at("commerces"), "nb");
    g.multivilles.go = isOn(reply.at("multivilles"));
    // Emptied first because the loop appends. Entries that are not strings are skipped, and a
    // missing list leaves no towns.
    g.multivilles.villes.clear();
    if (const Json* villes = platform::jsonAt(reply.at("multivilles"), "villes");
        villes && villes->is_array()) {
        for (const auto& v : *villes) {
            if (v.is_string()) g.multivilles.villes.push_back(v.get<std::string>());
        }
    }
    g.nouvHorairesTuile.go = isOn(reply.at("nouvHorairesTuile"));
    g.parking.go = isOn(reply.at("parking"));
    g.parking.cat = text(reply.at("parking"), "cat");
    g.parking.sscat = text(reply.at("parking"), "sscat");
}

// The callback ignores how the alert was answered: it opens the store page and quits in either
// case. It reads the addresses from `ctx.options` when it runs, so `storeBlocks` must have run
// before and the context must outlive the alert.
void showUpdateAlert(AppContext& ctx) {
    ctx.sys.native.showAlert(
        "Mise-à-jour nécessaire",
        "La version de votre application est obsolète et nécessite une mise à jour.\n\n\n"
        "Veuillez cliquer sur le bouton afin de la mettre à jour.",
        {"Mettre à jour"}, [&ctx](const platform::AlertResult&) {
            const auto& info = ctx.options.infoapp;
            ctx.sys.device.openURL(ctx.sys.device.isAndroid() ? info.urlPlayStore : info.urlAppleStore);
            ctx.sys.device.quit();
        });
}

// One optional section: its menu entry, its home tile, then the menu rows drawn again.
void addSection(AppContext& ctx, MenuEntry entry, const std::string& entryAnchor, Side entrySide,
                HomeTile tile, const std::string& tileAnchor, Side tileSide) {
    // Both lists in the config are changed before the menu is redrawn, so the redraw already finds
    // the new entry.
    insertMenuEntry(ctx.config, std::move(entry), entryAnchor, entrySide);
    insertHomeTile(ctx.config, std::move(tile), tileAnchor, tileSide);
    ctx.ports.sideMenu->reloadmenubtns();
}

// Four of the five sections share their anchors, Commerces in the menu and La Ville on the home
// grid, so the order of these blocks bears on the order in which the sections are shown.
void addSections(AppContext& ctx) {
    OptionsReply& g = ctx.options;
    EditionConfig& config = ctx.config;
    if (g.nouvHorairesTuile.go) {
        // Leads to the same page as the ordinary Commerces entry; `ouvert` set to 1 on the entry
        // and on the tile is what tells the two apart.
        MenuEntry e = menuEntry("Commerces ouverts", scene::PAGE_Commerces);
        e.ouvert = 1;
        HomeTile t =
            homeTile("Comm. ouverts", "ZELKlightblue", scene::PAGE_Commerces, "acbtn-commerces-open.png");
        t.ouvert = 1;
        addSection(ctx, std::move(e), scene::PAGE_BonsPlans, Side::Before, std::move(t),
                   scene::PAGE_Commerces, Side::After);
    }
    if (g.passtourisme.go) {
        // The server chooses this section's title; the menu entry and the home tile show the same
        // text.
        const std::string& name = g.passtourisme.passTourismeNom;
        addSection(ctx, menuEntry(name, scene::PAGE_Tourisme), scene::PAGE_Commerces, Side::Before,
                   homeTile(name, "ZELKblueviolet", scene::PAGE_Tourisme, "acbtn-tourisme.png"),
                   scene::PAGE_LaVille, Side::Before);
    }
    if (g.passadherent.go) {
        addSection(ctx, menuEntry("PASS Adherent", scene::PAGE_Adherent), scene::PAGE_Commerces, Side::Before,
                   homeTile("PASS Adhérent", "tan", scene::PAGE_Adherent, "acbtn-adherent.png"),
                   scene::PAGE_LaVille, Side::Before);
    }
    if (g.catalog.go) {
        // The default must be in place before the optional is dereferenced below. A name the
        // edition already has is kept.
        if (!config.nomcatalogue) config.nomcatalogue = "Catalogue";
        // The table of EditionConfig gives "produits" the colour goldenrod; if that row were
        // removed, the tile would get an empty colour name rather than fail.
        const SectionStyle* style = config.section("produits");
        addSection(ctx, menuEntry(*config.nomcatalogue, scene::PAGE_Catalogue_C), scene::PAGE_Commerces,
                   Side::Before,
                   homeTile(*config.nomcatalogue, style ? style->color : "", scene::PAGE_Catalogue_C,
                            "acbtn-produits.png"),
                   scene::PAGE_LaVille, Side::Before);
    }
    if (g.parking.go) {
        g.parkingsCat = g.parking.cat;
        // An empty subcategory becomes "0", so `parkingsSsCat` never ends up empty here.
        g.parkingsSsCat = g.parking.sscat.empty() ? "0" : g.parking.sscat;
        const SectionStyle* style = config.section("apiparking");
        addSection(ctx, menuEntry("Parking", scene::PAGE_Parking), scene::PAGE_Commerces, Side::Before,
                   homeTile("Parking", style ? style->color : "", scene::PAGE_Parking, "acbtn-parking.png"),
                   scene::PAGE_LaVille, Side::Before);
    }
}

// With several towns, the chosen town is left alone and the side menu gets its city button.
// Otherwise the town is forced to "Toutes", whatever was chosen before.
void setTownMode(AppContext& ctx) {
    OptionsReply& g = ctx.options;
    if (g.multivilles.go) {
        // Copied before the call below, so that the city buttons are built with the new list in
        // place.
        g.listevilles = g.multivilles.villes;
        ctx.ports.sideMenu->addcitiesbtns();
        return;
    }
    g.listevilles.clear();
    // Written to the file and to the session together, so that the stored town and the one in use
    // agree.
    TownStore(ctx.sys.files).storeTown("Toutes");
    ctx.session.maville = "Toutes";
}

// The SlotOption of an extra slot, when the options switch it on.
std::optional<SlotInfo> slotOption(const Json& reply, const char* block, const std::string& entry) {
    // The settings lie two levels down: for news slot 2 the block is "actu" and the entry
    // "actuBis", so its switch is `actu.actuBis.go`. A missing block, a missing entry or a `go`
    // other than true all mean that the slot is off.
    const Json* b = platform::jsonAt(reply, block);
    const Json* e = b ? platform::jsonAt(*b, entry) : nullptr;
    if (!e || !isOn(*e)) return std::nullopt;
    SlotInfo info;
    info.titre = text(*e, "titre");
    // May be null; each component then reads 0, which gives black. A component of 300 is cut to
    // 255.
    const Json* color = platform::jsonAt(*e, "color");
    info.colorr = colorComponent(color, "r");
    info.colorg = colorComponent(color, "g");
    info.colorb = colorComponent(color, "b");
    info.urlaccueil1x = text(*e, "accueil1x");
    info.urlaccueil2x = text(*e, "accueil2x");
    info.urlaccueil4x = text(*e, "accueil4x");
    info.urlpicto1x = text(*e, "picto1x");
    info.urlpicto2x = text(*e, "picto2x");
    info.urlpicto4x = text(*e, "picto4x");
    info.bpbiscat = text(*e, "bpbiscat");
    return info;
}

// An extra slot: switched off, it reports at once; switched on, its colour goes into the palette,
// and once its six pictures are in it is active and its content is downloaded.
void setUpSlot(AppContext& ctx, const Json& reply, ContentSlot& slot) {
    // The slot's `ext` completes the entry name: "bp" and "Bis" give "bpBis", "actu" and "Ter"
    // give "actuTer".
    const std::string word = slot.isDeal() ? "bp" : "actu";
    auto info = slotOption(reply, word.c_str(), word + slot.ext);
    slot.exist = info.has_value();
    if (!info) {
        slot.active = false;
        // No download will follow to set this flag, so it is set here.
        slot.reported = true;
        return;
    }
    slot.infosbtn = *info;
    ctx.palette.set(slot.colorKey(), info->colorr, info->colorg, info->colorb);
    // The callback keeps a reference to the slot, which stays valid only while the vector in
    // ContentSlots is neither resized nor reordered. Until the callback runs, the slot has `exist`
    // true but is not yet made active.
    loadSixImages(ctx, slot.imageFolder(), sixUrls(*info), [&ctx, &slot] {
        slot.active = true;
        syncSlot(ctx, slot, SyncMode::Startup);
    });
}

}  // namespace

void sendAppOptions(AppContext& ctx) {
    ctx.requests.post({.script = "json_options_multiV.php",
                       .lead = {{"FROMwhere", "PAGE_Actu"}},
                       .common = CommonFields::CityVersion,
                       .tail = {{"no", ctx.config.optionsNo}},
                       .town = TownRule::AnyTown},
                      [&ctx](const ServerReply& reply) { handleAppOptions(ctx, reply.body); });
}

// Works in two stages: first accept or refuse the reply as a whole, then apply it. Nothing in the
// second stage is reached with a block of `kRequired` missing.
void handleAppOptions(AppContext& ctx, const std::optional<std::string>& body) {
    OptionsReply& g = ctx.options;
    std::optional<Json> reply;
    if (body) {
        auto doc = platform::parseJson(*body);
        if (doc.ok && doc.value.is_object()) reply = std::move(doc.value);
    }
    bool complete = reply.has_value();
    for (const char* block : kRequired) {
        // Once `complete` is false, `b` stays null for the remaining names, so an empty `reply` is
        // never dereferenced. A block of the wrong type refuses the reply as well: `"parking": []`
        // is an array, not an object.
        const Json* b = complete ? platform::jsonAt(*reply, block) : nullptr;
        if (!b || !b->is_object()) complete = false;
    }
    if (!complete) {
        // Printed only when a body arrived, which keeps a failed request apart from a malformed
        // reply.
        if (body) print(ctx, "json_options_multiV.php: the reply is not the app options");
        for (ContentSlot& slot : ctx.slots.all())
            if (slot.number != 1) slot.active = false;
        return;
    }
    // Has to come before the update check, which reads `needMaj` from the stored options, as the
    // alert does the store addresses.
    storeBlocks(g, *reply);
    if (g.infoapp.needMaj == 1) {
        ctx.session.canLaunchApp = false;
        showUpdateAlert(ctx);
        // Leaves before any section is inserted or any download started.
        return;
    }
    ctx.session.canLaunchApp = true;
    ctx.session.onlyOpenComm = 0;
    addSections(ctx);
    // Comes before the downloads, so that without several towns `session.maville` is already
    // "Toutes" when they start.
    setTownMode(ctx);
    syncCategories(ctx);
    syncSlot(ctx, ctx.slots.first(SlotKind::News), SyncMode::Startup);
    syncSlot(ctx, ctx.slots.first(SlotKind::Deal), SyncMode::Startup);
    // This block is not required, so the pointer passed may be null.
    addHomeOptions(ctx, platform::jsonAt(*reply, "accueilOptions"));
    // The extra slots: news 2 and 3, then deals 2.
    for (SlotKind kind : {SlotKind::News, SlotKind::Deal}) {
        // The container holds the deals first; the outer loop over the kinds is what puts the news
        // slots ahead.
        for (ContentSlot& slot : ctx.slots.all())
            if (slot.kind == kind && slot.number != 1) setUpSlot(ctx, *reply, slot);
    }
}

}  // namespace app
