// The screen table as the assembly uses it: one row per name, every built screen registered by its
// row, and a screen that is not built yet dropped as an unknown scene, as before it had a row.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "screens/ScreenTable.h"
#include "tests/support/AppHarness.h"

namespace {

TEST(ScreenTable, EachScreenHasOneRow) {
    std::set<std::string> names;
    for (const app::ScreenRow& row : screens::screenRows())
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " has two rows";
}

TEST(ScreenTable, TheAssemblyRegistersTheBuiltScreensAndNoOther) {
    apptest::AppHarness app;
    app.assemble();
    for (const app::ScreenRow& row : app.ctx.screenTable.rows())
        EXPECT_EQ(app.host.scenes.isRegistered(row.name), row.make != nullptr) << row.name;

    // A screen still to come: the scene manager drops the change, and the screen shown stays.
    app.goTo("PAGE_Accueil");
    app.advance(3000);
    app.goTo("PAGE_APIParking");
    EXPECT_EQ(app.unknownScenes, std::vector<std::string>{"PAGE_APIParking"});
    EXPECT_EQ(app.current(), "PAGE_Accueil");
}

}  // namespace
