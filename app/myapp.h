#pragma once

#include <string>

namespace app {

// The second shared table: the widget theme and the platform fonts, written at start.
struct MyApp {
    std::string theme;
    std::string fontRegular, fontBold, fontItalic, fontBoldItalic;
};

}  // namespace app
