// The generated subresource-integrity digests of the map page's Leaflet files.
#include <gtest/gtest.h>

#include <QByteArray>
#include <string>

#include "shell/LeafletIntegrity.h"

namespace {

TEST(LeafletIntegrity, DigestsAreSha512InBase64) {
    for (const char* digest : {shell::kLeafletCssIntegrity, shell::kLeafletJsIntegrity}) {
        std::string d = digest;
        ASSERT_EQ(d.rfind("sha512-", 0), 0u) << d;
        // The prefix "sha512-" has seven characters, so the Base64 starts at index 7. Without the
        // abort option Qt would skip invalid characters and still decode. A SHA-512 digest is 64
        // bytes long.
        auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(d.substr(7)),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        ASSERT_TRUE(decoded) << d;
        EXPECT_EQ(decoded.decoded.size(), 64) << d;
    }
    EXPECT_NE(std::string(shell::kLeafletCssIntegrity), shell::kLeafletJsIntegrity);
}

}  // namespace
