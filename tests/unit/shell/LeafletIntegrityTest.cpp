// The generated Leaflet addresses and subresource-integrity digests of the map page.
#include <gtest/gtest.h>

#include <QByteArray>
#include <string>

#include "shell/LeafletIntegrity.h"

namespace {

TEST(LeafletIntegrity, DigestsAreSha512InBase64AndAddressesNameTheVersion) {
    for (const char* digest : {shell::kLeafletCssIntegrity, shell::kLeafletJsIntegrity}) {
        std::string d = digest;
        ASSERT_EQ(d.rfind("sha512-", 0), 0u) << d;
        auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(d.substr(7)),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        ASSERT_TRUE(decoded) << d;
        EXPECT_EQ(decoded.decoded.size(), 64) << d;
    }
    EXPECT_NE(std::string(shell::kLeafletCssIntegrity), shell::kLeafletJsIntegrity);
    EXPECT_STREQ(shell::kLeafletCssUrl, "https://unpkg.com/leaflet@1.3.4/dist/leaflet.css");
    EXPECT_STREQ(shell::kLeafletJsUrl, "https://unpkg.com/leaflet@1.3.4/dist/leaflet.js");
}

}  // namespace
