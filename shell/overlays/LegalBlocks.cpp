/*
 * Assembles the legal notice as one flat list of blocks, in the order they are to be read. The
 * editorial contact lines come from the InfoVille record, the rest from the edition's
 * configuration and fixed texts. The loyalty section is always built, marked with a class, and
 * taken out again at the end for editions without it.
 */
#include "shell/overlays/LegalBlocks.h"

#include <algorithm>

#include "app/kit/TextCleaning.h"
#include "shell/overlays/WebAddress.h"

namespace shell {

namespace {

using Type = LegalBlock::Type;

LegalBlock block(Type type, std::string text, std::string url = "") {
    LegalBlock b;
    b.type = type;
    b.text = std::move(text);
    b.url = std::move(url);
    return b;
}

LegalBlock button(std::string file, double w, double h, std::string url) {
    LegalBlock b;
    b.type = Type::Button;
    b.file = std::move(file);
    b.btnw = w;
    b.btnh = h;
    b.url = std::move(url);
    return b;
}

// Takes the block by value and returns it marked, so it can wrap block() and button() inside the
// initializer list. The mark must stay the same string that legalBlocks filters on.
LegalBlock loyalty(LegalBlock b) {
    b.class_ = "fidelite";
    return b;
}

// The setting names the association's site by its host name: it opens over plain http.
std::string siteAddress(const std::string& hostOrAddress) {
    // What webAddress accepts is returned unchanged, so a setting that already holds a full
    // address does not get a second scheme in front.
    if (webAddress(hostOrAddress)) return hostOrAddress;
    return "http://" + hostOrAddress;
}

}  // namespace

// An empty field is left out together with its label, and each line kept ends with a newline, the
// last one too. With only adresse set to "Mairie" the result is the single line "Adresse :
// Mairie"; with nothing set it is an empty string.
std::string editorialBlock(const app::InfoVille& v) {
    std::string out;
    // The server's texts, shown as the text conventions make them ("@$@" an apostrophe).
    auto add = [&out](const char* label, const std::string& value) {
        if (!value.empty()) out += label + app::gsubs(value) + "\n";
    };
    add("", v.nom_fede);
    add("Responsable : ", v.nom_resp);
    add("Adresse : ", v.adresse);
    add("Mail : ", v.mail);
    add("Tel : ", v.telephone);
    add("Votre contact : ", v.nom_cont);
    return out;
}

// A text or address left empty in the configuration still yields its block, so whoever draws the
// list must cope with empty ones.
std::vector<LegalBlock> legalBlocks(const app::EditionConfig& config, const app::InfoVille& infoville) {
    const app::LegalNotice& n = config.legalNotice;
    std::vector<LegalBlock> blocks = {
        block(Type::Title, "Version de l'application"),
        block(Type::Text, "Tavelo " + config.cityname + " v" + config.versapp),
        block(Type::Title, "Réalisation de l'application"),
        button("graphicsCommon/logoorbane.png", 150, 100, n.maker.url),
        block(Type::Link, n.maker.linkText, n.maker.url),
        block(Type::Text, n.maker.text),
        block(Type::Link, n.maker.urlText, n.maker.url),
        block(Type::Title, "Idée originale de"),
        button("graphicsCommon/logozelk.png", 150, 109, n.federation.url),
        block(Type::Link, n.federation.linkText, n.federation.url),
        block(Type::Text, n.federation.text),
        block(Type::Link, n.federation.urlText, n.federation.url),
        block(Type::Title, "Responsable éditorial"),
        button("graphics/logoassohuge.png", config.respeditoimgw, config.respeditoimgh,
               siteAddress(config.respeditourl)),
        block(Type::Text, editorialBlock(infoville)),
        block(Type::Link, "Consulter notre site", config.citySiteHttp()),
        block(Type::Title, "Hebergement de l'application et du site TAVELO"),
        button("graphicsCommon/logohebergeur.png", 150, 52, n.host.url),
        block(Type::Text, n.host.text),
        block(Type::Link, n.host.urlText, n.host.url),
        loyalty(block(Type::Title, "Programme de fidelisation")),
        loyalty(button("graphicsCommon/logofidelite.png", 150, 132, n.loyalty.url)),
        loyalty(block(Type::Text, n.loyalty.text)),
        loyalty(block(Type::Link, n.loyalty.urlText, n.loyalty.url)),
        block(Type::BigBtn, "Lire l'intégralité des mentions légales",
              config.CitySite() + "rubriques/mentions-legales-999.html"),
    };
    // Only the value 1 keeps the loyalty section. With any other value its four marked blocks go
    // and the list shrinks from 25 to 21, the big button still last.
    if (config.hasfidelity != 1) {
        std::erase_if(blocks, [](const LegalBlock& b) { return b.class_ == "fidelite"; });
    }
    return blocks;
}

}  // namespace shell
