/*
 * Plays the user's part on the login and sign-up overlays and reads back what they show. An
 * overlay is opened through the side menu, then its native fields are found by placeholder and
 * typed into, while drawn texts are found by walking the display tree. Fields and texts are looked
 * up afresh on each call, and the pointers returned belong to the app, so they should not be kept
 * once an overlay closes.
 */
#include "tests/screens/account/OverlayTest.h"

#include <functional>

#include "platform/display/Text.h"
#include "platform/native/NativeViews.h"
#include "tests/support/AppParts.h"

namespace accounttest {

namespace {

// Searches depth first, the object itself before its children, and returns the first match in
// child order, or null.
const platform::Text* findText(const platform::DisplayObject& o,
                               const std::function<bool(const platform::Text&)>& wanted) {
    if (auto* t = dynamic_cast<const platform::Text*>(&o); t && wanted(*t)) return t;
    if (o.isGroup())
        for (const auto& c : static_cast<const platform::Group&>(o).children())
            if (auto* t = findText(*c, wanted)) return t;
    return nullptr;
}

}  // namespace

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
    // Fields at or above y 0 are passed over, which leaves out one parked off the screen, as the
    // home search field is at -1000.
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
    return view ? findText(*view, [&](const platform::Text& t) { return t.text() == text; }) : nullptr;
}

const platform::Text* OverlayTest::textNamed(const std::string& name) const {
    return findText(host.stage, [&](const platform::Text& t) { return t.name == name; });
}

std::optional<std::string> OverlayTest::menuName() const {
    const auto& block = apptest::sideMenu(ctx).userBlock();
    const platform::Text* name =
        block ? findText(*block, [](const platform::Text& t) { return t.name == "userName"; }) : nullptr;
    if (!name) return std::nullopt;
    return name->text();
}

}  // namespace accounttest
