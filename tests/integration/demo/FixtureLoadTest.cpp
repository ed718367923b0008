// The fixture edition as the server loads it: the documents it keeps are those of its files, every
// member in the file's order, and a file that does not read fails the load naming it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "demo/Fixture.h"

namespace {

namespace fs = std::filesystem;

// Checks the loading of the fixture folder from both sides: good files must come through unchanged
// and in order, and a damaged file must stop the load with a message that points to it. The first
// test compares the loaded fixture with the same files parsed directly. The second works on a
// temporary copy, damages one file at a time and restores it before the next case, so each failure
// has a single cause.
const std::string kFixtures = std::string(TAVELO_SOURCE_DIR) + "/demo/fixtures";

// Goes straight from the file to the parser, without Fixture, so that the expected value does not
// depend on the code under test.
demo::Json parsedByTheLibrary(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return demo::Json::parse(in);
}

TEST(FixtureLoad, KeepsTheDocumentsOfItsFilesInTheirOrder) {
    const demo::Fixture f = demo::Fixture::load(kFixtures);
    // Ordered documents compare member by member in order: the reply built from them keeps it.
    EXPECT_EQ(f.edition, parsedByTheLibrary(fs::path(kFixtures) / "edition.json"));
    EXPECT_EQ(f.gifts, parsedByTheLibrary(fs::path(kFixtures) / "gifts.json"));
    EXPECT_EQ(f.feeds["agenda"], parsedByTheLibrary(fs::path(kFixtures) / "feeds" / "agenda.json"));

    const demo::Json merchants = parsedByTheLibrary(fs::path(kFixtures) / "merchants.json");
    // Must stop the test on a difference, since the loop uses one index for both lists.
    ASSERT_EQ(f.merchants.size(), merchants.size());
    for (std::size_t i = 0; i < merchants.size(); ++i) {
        const demo::Merchant& m = f.merchants[i];
        ASSERT_EQ(m.asnumber, merchants[i]["asnumber"]) << i;
        EXPECT_EQ(m.siteMarchand, merchants[i]["siteMarchand"]) << m.asnumber;
        // A missing catalogue and a null one are treated alike: neither is compared.
        if (merchants[i].contains("catalogue") && !merchants[i]["catalogue"].is_null()) {
            ASSERT_TRUE(m.catalogue.has_value()) << m.asnumber;
            EXPECT_EQ(*m.catalogue, merchants[i]["catalogue"]) << m.asnumber;
        }
    }
}

// Gives each test its own copy of the JSON files, so that they can be overwritten without touching
// the source folder.
class BrokenFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tavelo-fixture-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so it needs a writable string, and
        // folder_ can be set only afterwards.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        folder_ = pattern;
        // The files the load reads; the pictures and pages are read by the requests.
        for (const auto& entry : fs::directory_iterator(kFixtures))
            if (entry.path().extension() == ".json")
                fs::copy(entry.path(), folder_ / entry.path().filename());
        fs::create_directories(folder_ / "feeds");
        for (const auto& entry : fs::directory_iterator(fs::path(kFixtures) / "feeds"))
            if (entry.path().extension() == ".json")
                fs::copy(entry.path(), folder_ / "feeds" / entry.path().filename());
    }
    void TearDown() override {
        // With an error code remove_all does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    fs::path folder_;
};

TEST_F(BrokenFixture, FailsTheLoadNamingTheFile) {
    struct Case {
        const char* file;
        const char* content;
        const char* said;  // a piece of the reason
    };
    // The cases go from broken syntax, through a wrong outer type, to a wrong or missing field.
    // Items are numbered from 1 in the message: the only news item is "#1".
    const std::vector<Case> cases = {
        {"merchants.json", R"([{"comnum": 1, "asnumber": "AS1")", "merchants.json is not valid JSON"},
        {"merchants.json", R"({"comnum": 1})", "merchants.json is not a list"},
        {"deals.json", R"([{"bpnum": "12"}])", "field \"bpnum\" is not a whole number"},
        {"news.json", R"([{"ID": 1, "slot": 1, "titre": "Marché"}])",
         "news.json #1: field \"end\" is missing"},
        {"feeds/cinema.json", "[1, 2,", "cinema.json"},
        {"edition.json", "", "edition.json is not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + std::string(": ") + c.content);
        const fs::path path = folder_ / c.file;
        // The content has to be read in full before the next statement truncates the file.
        std::ostringstream before;
        before << std::ifstream(path, std::ios::binary).rdbuf();
        // The stream is a temporary, closed at the end of the statement, so the load below finds
        // the whole content on disk.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.content;
        try {
            demo::Fixture::load(folder_.string());
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
        }
        // Put back whether the load threw or not; otherwise the next case would fail on this file
        // instead of its own.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << before.str();
    }
    EXPECT_NO_THROW(demo::Fixture::load(folder_.string())) << "every file put back";
}

}  // namespace
