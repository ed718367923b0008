/*
 * Fills a bottom panel with a table of sharing choices and turns the release of a row into an
 * action for the platform. shareRows copies the messages and addresses out of the session when the
 * panel is built, and the table's callbacks then find a row's data by its index. openSharing hands
 * Apple devices to partageIOS and shows the panel elsewhere. On Android a row starts its own
 * composer or dialog; on other platforms it opens the share sheet.
 */
#include "shell/widgets/SharingPanel.h"

#include "app/Print.h"
#include "platform/display/Text.h"
#include "shell/fontawesome.h"
#include "shell/kit/Header.h"
#include "shell/kit/Share.h"

namespace shell {

namespace {

using platform::Color;
using Action = ShareRow::Action;

// Six rows of 40 fill the 240 exactly, so a change in the number of rows or their height calls for
// a new panel height.
constexpr double kPanelHeight = 240;
constexpr double kRowHeight = 40;

const Color kFacebookBlue = Color::rgb255(59, 89, 152);
const Color kTwitterBlue = Color::rgb255(0, 172, 237);

// The colours of one table row: its fill at rest, its fill while touched and its separator line.
// kLooks is read with the same index as the panel's rows and without a bounds check, so it needs
// an entry for each of them.
struct RowLook {
    Color normal, over, line;
};

// The header first, then the five rows, in the panel's order.
const RowLook kLooks[] = {
    {Color::grey(0.25), Color::grey(0.25), Color::grey(0.25)},
    {Color::grey(0.2), Color::grey(1), Color::grey(0.25)},
    {Color::grey(0.2), Color::grey(1), Color::grey(0.25)},
    {Color::grey(0.2), Color::grey(0.3), Color::grey(0.25)},
    {Color::grey(0.2), Color::grey(0.3), Color::grey(0.25)},
    {Color::grey(0.2), Color::rgb255(200, 0, 0), Color::grey(0.2)},
};

// An empty name gives an empty list, not a list holding one empty name.
std::vector<std::string> oneFile(const std::string& name) {
    return name.empty() ? std::vector<std::string>{} : std::vector<std::string>{name};
}

// The order matters: index 0 is drawn as the header and ignores touches, and each position takes
// its colours from the same place in kLooks.
std::vector<ShareRow> shareRows(const app::AppContext& ctx) {
    const bool android = ctx.sys.device.isAndroid();
    std::vector<ShareRow> rows(6);
    rows[0] = {"Partager via", "SHARE_SQUARE_O", Action::None};
    rows[1] = {"Facebook", "FACEBOOK_SQUARE", Action::FacebookLink};
    rows[2] = {android ? "Autres Reseaux (Twitter ...)" : "Twitter", "TWITTER_SQUARE", Action::SocialPost,
               "twitter"};
    rows[3] = {"Email", "ENVELOPE_O", Action::Mail};
    rows[4] = {"Message", "COMMENT", Action::Sms};
    rows[5] = {"Abandonner", "TIMES", Action::Close};
    // These two feed the share sheet. On Android the Facebook row reads its link from the session
    // when it is touched.
    if (!android) {
        rows[1].message = ctx.session.messageToShareFACEBOOK;
        rows[1].urls = ctx.session.URLToShare;
    }
    rows[2].message = ctx.session.messageToShareTWITTER;
    rows[2].urls = ctx.session.URLToShare;
    if (android) rows[2].pictures = oneFile(ctx.session.imageToShare);
    rows[3].body = ctx.session.messageToShareMAIL;
    rows[3].attachments = oneFile(ctx.session.imageToShare);
    rows[4].body = ctx.session.messageToShareSMS;
    return rows;
}

// Centres the text on the row's height. An anchorX of 0 makes it start at x, and 1 makes it end
// there.
std::shared_ptr<platform::Text> rowText(const std::string& text, const std::string& font, double size,
                                        Color colour, double anchorX, double x) {
    auto t =
        std::make_shared<platform::Text>(platform::TextOptions{.text = text, .font = font, .fontSize = size});
    t->anchorX = anchorX;
    t->x = x;
    t->y = kRowHeight / 2;
    t->setFillColor(colour);
    return t;
}

void drawRow(platform::Row& row, const ShareRow& share) {
    const std::string glyph = fontawesome::glyph(share.glyph);
    if (row.index == 0) {
        row.insert(rowText(share.label, platform::kSystemFont, 14, Color::grey(0.7), 0, 10));
        row.insert(rowText(glyph, fontawesome::kFontName, 16, Color::grey(0.7), 1, row.contentWidth() - 10));
        return;
    }
    Color colour = Color::grey(1);
    // The colours are chosen by comparing the label, so renaming a row in shareRows changes its
    // look. On Android the third row has a longer label than "Twitter" and therefore stays white.
    if (share.label == "Facebook") colour = kFacebookBlue;
    if (share.label == "Twitter") colour = kTwitterBlue;
    const Color glyphColour = share.label == "Abandonner" ? Color::rgb(1, 0, 0) : colour;
    row.insert(rowText(glyph, fontawesome::kFontName, 22, glyphColour, 0, 25));
    row.insert(rowText(share.label, platform::kSystemFont, 16, colour, 0, 60));
}

void logShare(app::AppContext& ctx, const std::string& item) {
    if (!ctx.config.firebaseAnalyticsEnabled) return;
    ctx.sys.device.logEvent("select_content", {{"content_type", "Bouton Partage"}, {"item_id", item}});
}

std::vector<std::string> temporaryPaths(const app::AppContext& ctx, const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    // A file that does not exist is left out, so the message can still go without it.
    for (const auto& name : names)
        if (ctx.sys.files.exists(platform::Dir::Temporary, name))
            paths.push_back(ctx.sys.files.path(platform::Dir::Temporary, name));
    return paths;
}

// Opens the post composer when the device offers the row's service; otherwise an alert tells the
// user why not, with its own wording for the simulator.
void postOnSocialNetwork(app::AppContext& ctx, const ShareRow& row) {
    auto& device = ctx.sys.device;
    if (device.canShowSocialPost(row.service)) {
        device.showSocialPost({row.service, row.message, temporaryPaths(ctx, row.pictures), row.urls});
        return;
    }
    if (ctx.session.isSimulator) {
        ctx.sys.native.showAlert("Build for device",
                                 "This plugin is not supported in the simulator, please build for an "
                                 "iOS/Android device or the Xcode simulator",
                                 {"OK"});
    } else {
        ctx.sys.native.showAlert("Envoi message " + row.service + " impossible.",
                                 "Veuillez installer/configurer votre compte " + row.service +
                                     " ou verifier votre connection Internet",
                                 {"OK"});
    }
}

// Each choice is logged before the check that the device can carry it out, so a refused mail or
// SMS is logged too.
void shareOnAndroid(app::AppContext& ctx, const ShareRow& row) {
    auto& device = ctx.sys.device;
    switch (row.android) {
        case Action::Mail:
            logShare(ctx, "Mail");
            if (!device.canSendMail()) {
                ctx.sys.native.showAlert(kMailUnavailableTitle, kMailUnavailableMessage, {"OK"});
                return;
            }
            device.showMailComposer({{}, "", row.body, temporaryPaths(ctx, row.attachments)});
            return;
        case Action::Sms:
            logShare(ctx, "SMS");
            if (!device.canSendSms()) {
                ctx.sys.native.showAlert(kSmsUnavailableTitle, kSmsUnavailableMessage, {"OK"});
                return;
            }
            device.showSmsComposer({{}, row.body});
            return;
        case Action::FacebookLink:
            logShare(ctx, "Facebook");
            shareLinkOnFacebook(ctx, ctx.session.URLToShareFACEBOOK);
            return;
        case Action::SocialPost:
            logShare(ctx, "Twitter ou autres réseau social");
            postOnSocialNetwork(ctx, row);
            return;
        // The touch handler deals with Close itself and never passes the header on; the cases are
        // listed to complete the switch.
        case Action::None:
        case Action::Close:
            return;
    }
}

// Other platforms: the share sheet with the row's address and message. The mail and message rows
// carry neither; they hand the sheet their body as the text.
void shareElsewhere(app::AppContext& ctx, const ShareRow& row) {
    logShare(ctx, "Partage reseau social");
    platform::ShareItems items;
    // The sheet is given a single address, so only the first of the row's goes along.
    items.url = row.urls.empty() ? std::string() : row.urls.front();
    items.text = row.message.empty() ? row.body : row.message;
    ctx.sys.device.showShareSheet(items);
}

// Gives null when the panel has been freed or when the object held there is not a Panel.
std::shared_ptr<Panel> heldPanel(const app::AppContext& ctx) {
    return std::dynamic_pointer_cast<Panel>(ctx.globals.sharingPanel.lock());
}

}  // namespace

// The panel comes back at rest, outside the screen. openSharing and hideSharingPanel look for it
// in ctx.globals.sharingPanel, which is not set here.
std::shared_ptr<SharingPanel> newSharingPanel(app::AppContext& ctx, const platform::Params&) {
    const double w = ctx.sys.stage.viewableWidth();
    PanelOptions options;
    options.location = PanelLocation::Bottom;
    options.width = w;
    options.height = kPanelHeight;
    options.speed = 200;
    auto panel = std::make_shared<SharingPanel>(ctx, std::move(options));
    // Must come before the table is filled: the loop below runs over these rows, and the render
    // callback draws from them.
    panel->rows_ = shareRows(ctx);

    platform::TableViewOptions list;
    // Leaves 8 units free on each side, as the table is centred on the panel: 304 wide for a
    // content width of 320.
    list.width = w - 16;
    list.height = kPanelHeight;
    list.x = 0;
    list.y = kPanelHeight / 2;  // centred: the panel's children start at the middle of its top edge
    list.backgroundColor = Color::grey(0.2);
    list.lineColor = Color::grey(0.25);
    list.rowTouchDelay = 10;
    // The panel owns the table and the table owns these callbacks, so a shared pointer here would
    // keep the panel alive for good. The table must not be used after the panel is gone.
    SharingPanel* raw = panel.get();
    list.onRowRender = [raw](const platform::RowEvent& e) {
        if (e.row.index < raw->rows_.size()) drawRow(e.row, raw->rows_[e.row.index]);
    };
    list.onRowTouch = [raw, &ctx](const platform::RowTouchEvent& e) {
        // Only the end of a touch acts, so pressing a row does not start a share yet.
        if (e.phase != platform::RowTouchPhase::Release || e.row.index == 0) return;
        if (e.row.index >= raw->rows_.size()) return;
        const ShareRow row = raw->rows_[e.row.index];
        // Tested before the platform is chosen, because closing works the same way everywhere.
        if (row.android == Action::Close) {
            raw->hide();
        } else if (ctx.sys.device.isAndroid()) {
            shareOnAndroid(ctx, row);
        } else {
            shareElsewhere(ctx, row);
        }
    };
    panel->list_ = platform::newTableView(ctx.sys, std::move(list));
    // Rows must go in by ascending index, since the callbacks use a row's index in the table to
    // look it up in rows_.
    for (size_t i = 0; i < panel->rows_.size(); ++i) {
        platform::RowOptions row;
        row.rowHeight = kRowHeight;
        row.isCategory = i == 0;
        row.rowColor = {kLooks[i].normal, kLooks[i].over};
        row.lineColor = kLooks[i].line;
        panel->list_->insertRow(std::move(row));
    }
    panel->insert(panel->list_);
    return panel;
}

std::shared_ptr<platform::Button> createShareButton(app::AppContext& ctx, std::function<bool()> ready) {
    platform::ButtonOptions options;
    options.id = "sendToButton";
    options.defaultFile = "graphicsCommon/sendToButton.png";
    options.overFile = "graphicsCommon/sendToButtonOver.png";
    options.baseDir = ctx.sys.files.path(platform::Dir::Resource, "");
    options.width = 40;
    options.height = 48;
    // The centre is 25 from the right edge and the button 40 wide, which leaves a gap of 5; a
    // height of 48 leaves 1 below the status bar.
    options.x = ctx.sys.stage.viewableWidth() - 25;
    options.y = statusBarHeight(ctx) + 25;
    options.onRelease = [&ctx, ready = std::move(ready)](const platform::ButtonEvent&) {
        // ready is asked at each release, and false cancels the opening. Without a ready function
        // the button opens the sharing straight away.
        if (!ready || ready()) openSharing(ctx);
    };
    return platform::newButton(ctx.sys, std::move(options));
}

void openSharing(app::AppContext& ctx) {
    if (ctx.sys.device.isApple()) {
        partageIOS(ctx, ctx.session.imageToShare, ctx.session.URLToShareFACEBOOK,
                   ctx.session.messageToShareMAIL);
        return;
    }
    // Both tests are needed: a removed panel can still be alive while something else holds it.
    // Without a usable panel the call does nothing.
    if (auto panel = heldPanel(ctx); panel && !panel->isRemoved()) panel->show();
}

void hideSharingPanel(app::AppContext& ctx) {
    if (auto panel = heldPanel(ctx); panel && !panel->isRemoved()) panel->hide();
}

// Shares at once when an access token is there; otherwise it starts a login and leaves the link to
// the listener. Both paths empty the shared pending link before they open the dialog, so it is
// opened once per call. The listener is set before the login starts, so that it hears the result.
void shareLinkOnFacebook(app::AppContext& ctx, std::string link) {
    auto& device = ctx.sys.device;
    // The pending action: the link to share once a login completes, held by the plug-in's listener.
    auto pending = std::make_shared<std::optional<std::string>>(link);
    device.socialInit([&ctx, pending](const platform::SocialEvent& e) {
        if (e.type == "session" && e.phase == "login" && *pending) {
            // Copied out first, because the reset on the next line destroys the stored string.
            const std::string share = **pending;
            pending->reset();
            ctx.sys.device.socialShowLinkDialog(share);
            return;
        }
        // Only what happened: never the token nor the plug-in's response.
        app::print(ctx, "Facebook: " + e.type + (e.phase.empty() ? "" : " " + e.phase) +
                            (e.isError ? " (error)" : ""));
    });
    if (!device.socialIsReady()) {
        app::print(ctx, "Facebook: the plug-in is not ready");
        return;
    }
    if (device.socialAccessToken()) {
        // Emptied so that a later login event does not open the dialog a second time for this
        // link.
        pending->reset();
        device.socialShowLinkDialog(link);
    } else {
        device.socialLogin();
    }
}

}  // namespace shell
