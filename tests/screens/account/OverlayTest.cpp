#include "tests/screens/account/OverlayTest.h"

#include <functional>

#include "platform/display/Text.h"
#include "platform/native/NativeViews.h"
#include "tests/support/AppParts.h"

namespace accounttest {

void OverlayTest::openLogin() {
    openMenu();
    ASSERT_TRUE(tapText("SE CONNECTER"));
    advance(50);
    ASSERT_EQ(overlay(), "PAGE_Login");
}

void OverlayTest::openSignUp() {
    openMenu();
    ASSERT_TRUE(tapText("S'INSCRIRE"));
    advance(50);
    ASSERT_EQ(overlay(), "PAGE_Inscription");
}

platform::TextField* OverlayTest::field(const std::string& placeholder) const {
    for (const auto& f : host.native.textFields())
        if (!f->isRemoved() && f->placeholder == placeholder && f->y > 0) return f.get();
    return nullptr;
}

void OverlayTest::fill(const std::string& placeholder, const std::string& text) {
    platform::TextField* f = field(placeholder);
    ASSERT_NE(f, nullptr) << placeholder;
    type(*f, text);
}

const platform::Text* OverlayTest::overlayText(const std::string& text) const {
    const platform::Group* view = overlayView();
    if (!view) return nullptr;
    std::function<const platform::Text*(const platform::DisplayObject&)> find =
        [&](const platform::DisplayObject& o) -> const platform::Text* {
        if (auto* t = dynamic_cast<const platform::Text*>(&o); t && t->text() == text) return t;
        if (o.isGroup())
            for (const auto& c : static_cast<const platform::Group&>(o).children())
                if (auto* t = find(*c)) return t;
        return nullptr;
    };
    return find(*view);
}

std::optional<std::string> OverlayTest::menuName() const {
    const auto& block = apptest::sideMenu(ctx).userBlock();
    if (!block) return std::nullopt;
    std::function<const platform::Text*(const platform::DisplayObject&)> find =
        [&](const platform::DisplayObject& o) -> const platform::Text* {
        if (auto* t = dynamic_cast<const platform::Text*>(&o); t && o.name == "userName") return t;
        if (o.isGroup())
            for (const auto& c : static_cast<const platform::Group&>(o).children())
                if (auto* t = find(*c)) return t;
        return nullptr;
    };
    const platform::Text* name = find(*block);
    if (!name) return std::nullopt;
    return name->text();
}

}  // namespace accounttest
