#include "shell/launch/Splash.h"

#include "platform/native/NativeView.h"

namespace shell {

using platform::Dir;
using platform::Easing;
using platform::Image;
using platform::Text;
using platform::TextOptions;

namespace {

std::shared_ptr<Image> image(app::AppContext& ctx, const char* name, double w, double h, double x, double y) {
    auto img = Image::load(ctx.sys.files.path(Dir::Resource, name), w, h);
    if (img) {
        img->x = x;
        img->y = y;
    }
    return img;
}

std::shared_ptr<Text> text(std::string content, double size, double x, double y) {
    TextOptions o;
    o.text = std::move(content);
    o.font = platform::kSystemFontBold;
    o.fontSize = size;
    auto t = std::make_shared<Text>(o);
    t->x = x;
    t->y = y;
    t->setFillColor(platform::Color::grey(1));
    return t;
}

void fadeIn(app::AppContext& ctx, const platform::ObjectRef& o) {
    if (!o) return;
    o->alpha = 0;
    platform::TransitionParams p;
    p.time = 200;
    p.alpha = 1;
    p.easing = Easing::Linear;
    ctx.sys.transitions.to(o, p);
}

}  // namespace

void Splash::draw() {
    app::AppContext& ctx = ctx_;
    tearingDown_ = false;
    const double W = ctx.globals.W, H = ctx.globals.H;
    const double cx = W / 2, cy = H / 2;
    group_ = std::make_shared<platform::Group>();
    group_->name = "splash";

    background = image(ctx, "graphics/Splash.png", 360, ctx.session.bgImgHeight, cx, cy);
    logo = image(ctx, "graphics/logo.png", 229, 78, cx, cy - 59);
    ampersand = text(ctx.config.isnopartners == true ? "" : "&", 22, cx, cy);
    if (ctx.config.hassmalllogosplash) {
        partnerLogo = image(ctx, "graphics/logossmsplash.png", 300, 100, cx, cy + 30);
        if (partnerLogo) partnerLogo->anchorY = 0;
    } else {
        partnerLogo = image(ctx, "graphics/logoassobig.png", 80, 80, cx, cy + 70);
    }
    loading = text("Chargement en cours", 13, cx, H - 65);
    logoStrip = image(ctx, "graphics/orbane-zelk-logos.png", 300, 63, cx, H - 30);
    const std::string versionText =
        ctx.sys.device.isAndroid() ? ctx.sys.device.systemInfo().appVersion : ctx.config.versapp;
    version = text(versionText, 10, cx, cy - 110);

    for (const platform::ObjectRef& o : std::initializer_list<platform::ObjectRef>{
             background, logo, ampersand, partnerLogo, loading, logoStrip, version}) {
        if (o) group_->insert(o);
    }
    ctx.sys.stage.insert(group_);
    for (const platform::ObjectRef& o :
         std::initializer_list<platform::ObjectRef>{logo, ampersand, partnerLogo, logoStrip, version}) {
        fadeIn(ctx, o);
    }
}

void Splash::tearDown() {
    app::AppContext& ctx = ctx_;
    if (tearingDown_ || !group_) return;
    tearingDown_ = true;
    auto self = shared_from_this();
    auto finish = [self, &ctx] {
        if (self->group_) self->group_->removeSelf();
        self->group_.reset();
        self->background.reset();
        self->logo.reset();
        self->partnerLogo.reset();
        self->logoStrip.reset();
        self->ampersand.reset();
        self->loading.reset();
        self->version.reset();
        ctx.ports.sideMenu->hideSearchField();
    };
    auto fadeBackground = [self, &ctx, finish] {
        if (!self->background) {
            finish();
            return;
        }
        platform::TransitionParams p;
        p.time = 200;
        p.alpha = 0;
        p.onComplete = finish;
        ctx.sys.transitions.to(self->background, p);
    };
    // The background follows once the logo has faded (the "&", always drawn, when the logo is
    // missing).
    const platform::ObjectRef lead = logo ? platform::ObjectRef(logo) : platform::ObjectRef(ampersand);
    for (const platform::ObjectRef& o : std::initializer_list<platform::ObjectRef>{
             logo, version, partnerLogo, ampersand, loading, logoStrip}) {
        if (!o) continue;
        platform::TransitionParams p;
        p.time = 200;
        p.alpha = 0;
        if (o == lead) p.onComplete = fadeBackground;
        ctx.sys.transitions.to(o, p);
    }
}

void installSplash(app::AppContext& ctx) {
    ctx.ports.splash.install(std::make_shared<Splash>(ctx));
}

}  // namespace shell
