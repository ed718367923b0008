// The map page's files on the demo server over loopback: the published Leaflet files under their
// pinned digests, for a page of another origin, and the generated tiles around the edition's towns.

#include <QByteArray>
#include <QCryptographicHash>
#include <cmath>

#include "shell/LeafletIntegrity.h"
#include "tests/integration/demo/DemoClient.h"

using namespace demotest;

namespace {

class MapAssets : public DemoServerTest {
  protected:
    // The tile of the usual web-map grid holding a place.
    static std::string tileOf(double latitude, double longitude, int z, int shiftX = 0) {
        const double n = std::ldexp(1.0, z);
        const double lat = latitude * M_PI / 180;
        const long x = static_cast<long>(std::floor((longitude + 180) / 360 * n)) + shiftX;
        const long y = static_cast<long>(std::floor((1 - std::asinh(std::tan(lat)) / M_PI) / 2 * n));
        return "/demo/tiles/" + std::to_string(z) + "/" + std::to_string(x) + "/" + std::to_string(y) +
               ".svg";
    }
    static std::string integrity(const std::string& bytes) {
        return "sha512-" +
               QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha512)
                   .toBase64()
                   .toStdString();
    }
};

TEST_F(MapAssets, LeafletIsServedAsPublishedToAnyOrigin) {
    ASSERT_TRUE(server_->servesLeaflet()) << "the Leaflet files are missing from the build: ./setup build";
    struct File {
        std::string name, type, digest;
    };
    for (const File& f : {File{"leaflet.css", "text/css", shell::kLeafletCssIntegrity},
                          File{"leaflet.js", "application/javascript", shell::kLeafletJsIntegrity},
                          File{"images/marker-icon.png", "image/png", ""}}) {
        SCOPED_TRACE(f.name);
        Answer a = www_->get("/demo/leaflet/" + f.name);
        ASSERT_EQ(a.status, 200) << a.header("X-Demo-Error");
        EXPECT_EQ(a.header("Content-Type").rfind(f.type, 0), 0u) << a.header("Content-Type");
        EXPECT_EQ(a.header("Access-Control-Allow-Origin"), "*");
        if (!f.digest.empty()) {
            EXPECT_EQ(integrity(a.body), f.digest);
        }
    }
    // Nothing else of the folder, nor outside it.
    for (const char* path : {"/demo/leaflet/leaflet.js.map", "/demo/leaflet/../../CMakeCache.txt",
                             "/demo/leaflet/%2e%2e/CMakeCache.txt", "/demo/leaflet/images/../leaflet.js"})
        EXPECT_EQ(www_->get(path).status, 404) << path;
}

TEST_F(MapAssets, TilesShowTheTownsAndTheCountryAroundThem) {
    // Selbrine, the edition's centre.
    const double latitude = 61.10078883158897, longitude = 5.712890625;
    for (int z : {12, 15, 17}) {
        SCOPED_TRACE(z);
        Answer town = www_->get(tileOf(latitude, longitude, z));
        ASSERT_EQ(town.status, 200);
        EXPECT_EQ(town.header("Content-Type").rfind("image/svg+xml", 0), 0u);
        EXPECT_EQ(town.body.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
        EXPECT_NE(town.body.find("#f3ede3"), std::string::npos) << "no built-up ground in the town's tile";
        // Far from every town: open country only.
        Answer country = www_->get(tileOf(latitude, longitude, z, 40));
        ASSERT_EQ(country.status, 200);
        EXPECT_EQ(country.body.find("#f3ede3"), std::string::npos);
        EXPECT_NE(country.body.find("#e8eddf"), std::string::npos);
    }
    // Close enough, the town's streets.
    EXPECT_NE(www_->get(tileOf(latitude, longitude, 16)).body.find("stroke=\"#ffffff\""), std::string::npos);
    // Outside the grid.
    for (const char* path : {"/demo/tiles/20/0/0.svg", "/demo/tiles/3/8/0.svg", "/demo/tiles/3/0/8.svg",
                             "/demo/tiles/x/0/0.svg"})
        EXPECT_EQ(www_->get(path).status, 404) << path;
}

}  // namespace
