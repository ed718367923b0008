// The desktop text field: a real QLineEdit kept on its view's geometry, typed into with key events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/native/NativeViews.h"
#include "platform/qt/QtHttp.h"
#include "platform/qt/QtNatives.h"

using namespace platform;

namespace {

// Checks that a TextField of NativeViews and the QLineEdit that QtNatives makes for it stay in
// step, in both directions. Changes to the field reach the widget in qt.sync(), which settle
// calls, so a test settles before it looks at the widget. Typing goes the other way: key sends
// events straight to the line edit, and the field's text and listener show the result. The
// window's scale is 2, so widget sizes are twice those of the field.
class DesktopTextField : public ::testing::Test {
  protected:
    DesktopTextField() : files(Roots{}), native(loop, stage, keys, files), qt(native, &window, 2.0, "") {
        window.resize(640, 960);
        window.show();
    }

    // The events are handled before sendEvent returns, so their effect is there once key returns.
    // The text is what the line edit inserts; the code alone serves for Return.
    void key(QWidget* w, int code, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
    void settle() {
        qt.sync();
        // The condition never holds, so the loop runs for the whole 50 ms and handles what the
        // sync set off.
        pumpUntil(
            loop, [] { return false; }, 50);
    }

    RunLoop loop;
    Stage stage;
    Keys keys;
    Files files;
    NativeViews native;
    QWidget window;
    // Declared last because it works on native and window: it is built after them and destroyed
    // before them.
    QtNatives qt;
};

TEST_F(DesktopTextField, FollowsItsViewAndReportsTyping) {
    // The position is the field's centre. At scale 2 the corner checked below is (160 - 100) * 2 =
    // 120 and (100 - 15) * 2 = 170, and the size 400 by 60.
    auto field = native.newTextField(160, 100, 200, 30);
    std::vector<std::string> events;
    field->setListener([&](const TextFieldEvent& e) {
        // Indexed by the phase's number, so the names must stand in the order of the enum.
        static const char* names[] = {"began", "editing", "submitted", "ended"};
        events.push_back(std::string(names[static_cast<int>(e.phase)]) + ":" + e.text);
    });
    field->setText("ab");
    settle();
    auto* edit = qobject_cast<QLineEdit*>(qt.widgetOf(*field));
    ASSERT_NE(edit, nullptr);
    // Content units times the window's scale of 2.
    EXPECT_EQ(edit->geometry(), QRect(120, 170, 400, 60));
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("ab"));

    native.setKeyboardFocus(field.get());
    key(edit, Qt::Key_C, QStringLiteral("c"));
    key(edit, Qt::Key_Return);
    settle();
    EXPECT_EQ(field->text(), "abc");
    // Setting the text to "ab" from code reported nothing, though the listener was already there;
    // the focus brought "began". Return submits without ending the editing.
    EXPECT_EQ(events, (std::vector<std::string>{"began:ab", "editing:abc", "submitted:abc"}));

    // The view moves off screen with its page, and hides under an alert.
    field->x = -1000;
    settle();
    // (-1000 - 100) * 2: a line edit that exists moves out with its view and is not destroyed.
    EXPECT_EQ(edit->geometry().x(), -2200);
    field->x = 160;
    native.showAlert("Attention", "message", {"ok"});
    settle();
    EXPECT_FALSE(edit->isVisible());
    native.pressAlertButton(1);
    settle();
    EXPECT_TRUE(edit->isVisible());

    field->removeSelf();
    settle();
    // The test's own pointer keeps the field object alive, so it can still be looked up after its
    // removal.
    EXPECT_EQ(qt.widgetOf(*field), nullptr);
}

TEST_F(DesktopTextField, ALineEditIsMadeOnceTheFieldComesOnScreenOrIsFocused) {
    // Parked out of sight, as the menu search field is until the menu opens.
    auto parked = native.newTextField(-1000, 100, 200, 30);
    // Set while there is no line edit; the one made later must start with both values.
    parked->setText("vélo");
    parked->placeholder = "Rechercher";
    settle();
    EXPECT_EQ(qt.widgetOf(*parked), nullptr);
    parked->x = 160;
    settle();
    auto* edit = qobject_cast<QLineEdit*>(qt.widgetOf(*parked));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("vélo"));
    EXPECT_EQ(edit->placeholderText(), QStringLiteral("Rechercher"));
    EXPECT_EQ(edit->geometry(), QRect(120, 170, 400, 60));

    // Given the keyboard while out of sight: the line edit is made and takes the focus.
    auto focused = native.newTextField(-1000, 200, 200, 30);
    settle();
    EXPECT_EQ(qt.widgetOf(*focused), nullptr);
    native.setKeyboardFocus(focused.get());
    settle();
    auto* typed = qobject_cast<QLineEdit*>(qt.widgetOf(*focused));
    ASSERT_NE(typed, nullptr);
    EXPECT_TRUE(typed->hasFocus());
    key(typed, Qt::Key_A, QStringLiteral("a"));
    // Read without settling: a typed character reaches the field at once, even with the view out
    // of sight.
    EXPECT_EQ(focused->text(), "a");
}

TEST_F(DesktopTextField, FollowsEachChangeOfItsLookAfterItIsShown) {
    struct Case {
        const char* what;
        std::function<void(TextField&)> change;
        std::function<bool(const QLineEdit&)> shows;
    };
    // Each case pairs a change of the field with the property of the line edit that must show it.
    // The font size is scaled like the geometry: 30 becomes 60 pixels.
    const std::vector<Case> cases = {
        {"secure", [](TextField& f) { f.isSecure = true; },
         [](const QLineEdit& e) { return e.echoMode() == QLineEdit::Password; }},
        {"placeholder", [](TextField& f) { f.placeholder = "Rechercher"; },
         [](const QLineEdit& e) { return e.placeholderText() == QStringLiteral("Rechercher"); }},
        {"alignment", [](TextField& f) { f.align = TextAlign::Right; },
         [](const QLineEdit& e) { return (e.alignment() & Qt::AlignRight) != 0; }},
        {"input type", [](TextField& f) { f.inputType = "number"; },
         [](const QLineEdit& e) { return e.inputMethodHints() == Qt::ImhDigitsOnly; }},
        {"colour", [](TextField& f) { f.textColor = Color::rgb255(255, 0, 0); },
         [](const QLineEdit& e) { return e.styleSheet().contains(QStringLiteral("#ff0000")); }},
        {"background", [](TextField& f) { f.hasBackground = false; },
         [](const QLineEdit& e) { return e.styleSheet().contains(QStringLiteral("transparent")); }},
        {"font size", [](TextField& f) { f.fontSize = 30; },
         [](const QLineEdit& e) { return e.font().pixelSize() == 60; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto field = native.newTextField(160, 100, 200, 30);
        settle();
        auto* edit = qobject_cast<QLineEdit*>(qt.widgetOf(*field));
        ASSERT_NE(edit, nullptr);
        // Rules out a look that the line edit has by default, which would let the check after the
        // change pass for nothing.
        EXPECT_FALSE(c.shows(*edit));
        c.change(*field);
        settle();
        EXPECT_TRUE(c.shows(*edit));
        field->removeSelf();
        settle();
    }
}

}  // namespace
