#pragma once

// A bare scene for the merchant page's sections: a white vertical page (a scroll view under a
// 70-point header band, as the merchant page has) into which a test puts sections, stacked 10
// points apart as they report their heights; the screens a section opens are stand-ins.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "platform/scene/Scene.h"
#include "platform/widget/ScrollView.h"
#include "screens/merchants/sections/PageSection.h"
#include "tests/support/AppHarness.h"

namespace sectiontest {

inline constexpr const char* kScene = "TEST_MerchantSections";
inline constexpr double kPageTop = 70;

class BareScene : public platform::Scene {
  public:
    explicit BareScene(std::function<void(platform::Group&)> build) : build_(std::move(build)) {}
    void create(platform::Group& view, const platform::Params&) override { build_(view); }

  private:
    std::function<void(platform::Group&)> build_;
};

class Sections : public apptest::AppTest {
  protected:
    Sections() {
        standIns({"PAGE_BonsPlans_Fiche", "PAGE_Catalogue_Fiche"});
        host.scenes.registerScene(kScene, [this] {
            return std::make_unique<BareScene>([this](platform::Group& view) { buildPage(view); });
        });
    }

    // Opens the scene; `fill` puts the sections on the page. Opened again, the page is built anew.
    void open(std::function<void()> fill) {
        fill_ = std::move(fill);
        opened.clear();
        if (current() == kScene) goTo("PAGE_BonsPlans_Fiche");
        host.scenes.removeScene(kScene);
        goTo(kScene);
        advance(100);
    }

    // What the section hands over to the page: a height callback that restacks.
    screens::merchants::HeightChanged restack() {
        return [this](double) { stack(); };
    }
    // Keeps the section in the stack (in the order added).
    template <typename S>
    S& keep(std::unique_ptr<S> section) {
        S& s = *section;
        sections_.push_back(std::move(section));
        stack();
        return s;
    }
    void stack() {
        double y = 0;
        bool first = true;
        for (const auto& s : sections_) {
            if (s->height() <= 0) continue;
            if (!first) y += screens::merchants::kSectionGap;
            first = false;
            s->group().y = y;
            y += s->height();
        }
        if (page_) page_->setScrollHeight(std::max(y + 50, page_->height() + 1));
    }
    // What a section asked to open.
    screens::merchants::OpenScene opener() {
        return [this](const screens::merchants::OpenRequest& r) {
            opened.push_back(r);
            host.scenes.removeScene(r.scene);
            host.scenes.gotoScene(r.scene,
                                  {.effect = platform::Effect::SlideLeft, .time = 400, .params = r.params});
        };
    }

    // A mid-grey band where the page's photos stand (two thirds of the width high), under what
    // floats over them.
    void photoBackdrop();

    platform::ScrollView& page() { return *page_; }
    platform::Group& content() { return page_->content(); }
    double width() const { return ctx.globals.W; }
    // The content's y of a page point, on screen.
    double screenY(double pageY) const { return kPageTop + pageY + page_->getContentPosition().y; }

    // The frame, taken now and written under build/screenshots/<name>.png, read back.
    QImage shot(const std::string& name) const;

    std::vector<screens::merchants::OpenRequest> opened;
    std::vector<std::unique_ptr<screens::merchants::PageSection>> sections_;

  private:
    void buildPage(platform::Group& view);

    std::function<void()> fill_;
    std::shared_ptr<platform::ScrollView> page_;
};

// The colour of the frame at a point of the content.
QColor pixelAt(const QImage& shot, const platform::HeadlessHost& host, double x, double y);
// Whether it is that colour of the palette, within 3 %.
bool near(const QColor& got, const app::Rgb& want);

}  // namespace sectiontest
