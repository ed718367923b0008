/*
 * Runs Files against real folders on disk, one for each Dir, made anew under a TempFolder by the
 * fixture. A file is named by its Dir and a relative name, and the tests follow such names through
 * writing, reading, listing, copying and removal. Two rules run through them: resources can be
 * read but not changed, and a name that could lead out of its root is refused by every call
 * tested. Refusal shows as the call's own empty result: an empty path, nullopt, false or an empty
 * list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/Files.h"
#include "tests/unit/platform/TempFolder.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
  protected:
    // The folders are created while the roots are being built, so they exist before Files first
    // sees them.
    FilesTest() : files(makeRoots()) {}

    Roots makeRoots() {
        for (const char* d : {"res", "doc", "tmp", "caches"}) fs::create_directories(base.path() / "app" / d);
        return Roots{base / "app/res", base / "app/doc", base / "app/tmp", base / "app/caches"};
    }

    // Writes to disk directly, because Files refuses to write to Dir::Resource.
    void putResource(const std::string& name, const std::string& bytes) {
        fs::path p = base.path() / "app/res" / name;
        fs::create_directories(p.parent_path());
        // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
        // before the test reads them.
        std::ofstream(p, std::ios::binary) << bytes;
    }

    // Must stay declared before files: members are initialised in this order, and makeRoots
    // already uses base while files is being built.
    TempFolder base;
    Files files;
};

TEST_F(FilesTest, WriteThenReadReplacesWholeContent) {
    // The length is given because the content holds a zero byte. That byte and the \r\n would show
    // a read or write that treats the content as text.
    const std::string bytes("\x89PNG\0\r\n\xff", 8);
    EXPECT_FALSE(files.exists(Dir::Temporary, "imgs_bp1/a.png"));
    EXPECT_EQ(files.read(Dir::Temporary, "imgs_bp1/a.png"), std::nullopt);
    // The folder imgs_bp1 does not exist yet; write creates it.
    ASSERT_TRUE(files.write(Dir::Temporary, "imgs_bp1/a.png", bytes));
    EXPECT_TRUE(files.exists(Dir::Temporary, "imgs_bp1/a.png"));
    EXPECT_EQ(files.read(Dir::Temporary, "imgs_bp1/a.png"), bytes);
    // Shorter than before, so a write that did not truncate would leave the old tail behind.
    ASSERT_TRUE(files.write(Dir::Temporary, "imgs_bp1/a.png", "short"));
    EXPECT_EQ(files.read(Dir::Temporary, "imgs_bp1/a.png"), "short");
    // Only the file itself is left behind, no temporary name.
    EXPECT_EQ(files.list(Dir::Temporary, "imgs_bp1"), (std::vector<std::string>{"a.png"}));
    EXPECT_EQ(files.path(Dir::Temporary, "imgs_bp1/a.png"), base / "app/tmp/imgs_bp1/a.png");
    // Each directory is its own.
    EXPECT_FALSE(files.exists(Dir::Documents, "imgs_bp1/a.png"));
    EXPECT_FALSE(files.exists(Dir::Temporary, "imgs_bp1"));  // a folder is not a file
}

TEST_F(FilesTest, RemoveOfAMissingFileIsNoError) {
    ASSERT_TRUE(files.write(Dir::Documents, "bp.sqlite", "x"));
    EXPECT_TRUE(files.remove(Dir::Documents, "bp.sqlite"));
    EXPECT_FALSE(files.exists(Dir::Documents, "bp.sqlite"));
    // What counts is that the file is gone afterwards, so removing it again succeeds, even where
    // its folder never existed.
    EXPECT_TRUE(files.remove(Dir::Documents, "bp.sqlite"));
    EXPECT_TRUE(files.remove(Dir::Documents, "never/there.sqlite"));
}

TEST_F(FilesTest, FoldersListAndEmpty) {
    ASSERT_TRUE(files.makeFolder(Dir::Temporary, "MesPhotosVille"));
    EXPECT_TRUE(files.makeFolder(Dir::Temporary, "MesPhotosVille"));
    EXPECT_TRUE(files.list(Dir::Temporary, "MesPhotosVille").empty());
    // Written out of order, since list must return the names sorted.
    for (const char* n : {"b.jpg", "a.jpg", "c.jpg"})
        ASSERT_TRUE(files.write(Dir::Temporary, std::string("MesPhotosVille/") + n, n));
    ASSERT_TRUE(files.makeFolder(Dir::Temporary, "MesPhotosVille/sub"));
    ASSERT_TRUE(files.write(Dir::Temporary, "MesPhotosVille/sub/d.jpg", "d"));
    // A listing includes subfolders but does not go into them: sub is there, sub/d.jpg is not.
    EXPECT_EQ(files.list(Dir::Temporary, "MesPhotosVille"),
              (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg", "sub"}));
    // An empty name stands for the root folder itself.
    EXPECT_EQ(files.list(Dir::Temporary, ""), (std::vector<std::string>{"MesPhotosVille"}));

    // Only files lying directly in the folder go; a subfolder keeps its content.
    EXPECT_TRUE(files.removeFolderFiles(Dir::Temporary, "MesPhotosVille"));
    EXPECT_EQ(files.list(Dir::Temporary, "MesPhotosVille"), (std::vector<std::string>{"sub"}));
    EXPECT_TRUE(files.exists(Dir::Temporary, "MesPhotosVille/sub/d.jpg"));
    EXPECT_TRUE(files.removeFolderFiles(Dir::Temporary, "NoSuchFolder"));
    EXPECT_TRUE(files.list(Dir::Temporary, "NoSuchFolder").empty());
}

TEST_F(FilesTest, CopiesFromResourcesWhichStayReadOnly) {
    putResource("html/map.html", "<html>map</html>");
    ASSERT_TRUE(files.exists(Dir::Resource, "html/map.html"));
    ASSERT_TRUE(files.copyFromResources("html/map.html", Dir::Temporary, "map.html"));
    EXPECT_EQ(files.read(Dir::Temporary, "map.html"), "<html>map</html>");
    EXPECT_FALSE(files.copyFromResources("html/missing.html", Dir::Temporary, "missing.html"));
    // A failed copy must not leave an empty target behind.
    EXPECT_FALSE(files.exists(Dir::Temporary, "missing.html"));

    EXPECT_FALSE(files.write(Dir::Resource, "html/map.html", "changed"));
    EXPECT_FALSE(files.remove(Dir::Resource, "html/map.html"));
    // Dir::Resource is refused as the target of a copy as well, not only for write and remove.
    EXPECT_FALSE(files.copyFromResources("html/map.html", Dir::Resource, "copy.html"));
    EXPECT_EQ(files.read(Dir::Resource, "html/map.html"), "<html>map</html>");
}

TEST_F(FilesTest, EmptySegmentsAreIgnored) {
    // A doubled or trailing slash names the same place as a single one, so both spellings must
    // reach the same file.
    ASSERT_TRUE(files.write(Dir::Caches, "feeds//agenda.rss", "x"));
    EXPECT_EQ(files.read(Dir::Caches, "feeds/agenda.rss"), "x");
    EXPECT_EQ(files.list(Dir::Caches, "feeds/"), (std::vector<std::string>{"agenda.rss"}));
}

// Adds a name parameter to the fixture, so each name below runs with its own set of folders.
class FilesOutsideRoot : public FilesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(FilesOutsideRoot, AreRefusedByEveryCall) {
    const std::string& name = GetParam();
    // A victim beside the roots and one inside the documents folder; neither may be reached.
    std::ofstream(base.path() / "app/victim") << "keep";
    std::ofstream(base.path() / "app/doc/victim") << "keep";
    EXPECT_EQ(files.path(Dir::Temporary, name), "");
    EXPECT_FALSE(files.exists(Dir::Temporary, name));
    EXPECT_EQ(files.read(Dir::Temporary, name), std::nullopt);
    EXPECT_FALSE(files.write(Dir::Temporary, name, "evil"));
    EXPECT_FALSE(files.remove(Dir::Temporary, name));
    EXPECT_FALSE(files.makeFolder(Dir::Temporary, name));
    EXPECT_TRUE(files.list(Dir::Temporary, name).empty());
    EXPECT_FALSE(files.removeFolderFiles(Dir::Temporary, name));
    // The name is tried as the source here and as the target below. For the latter real.txt has to
    // exist, so that only the target can be the reason for the refusal.
    EXPECT_FALSE(files.copyFromResources(name, Dir::Temporary, "copy"));
    putResource("real.txt", "resource");
    EXPECT_FALSE(files.copyFromResources("real.txt", Dir::Temporary, name));

    std::ifstream outside(base.path() / "app/victim"), inside(base.path() / "app/doc/victim");
    std::string a, b;
    outside >> a;
    inside >> b;
    EXPECT_EQ(a, "keep");
    EXPECT_EQ(b, "keep");
    // Refusal has to come before any work on disk: for a/../../victim not even the folder a may
    // appear.
    EXPECT_EQ(files.list(Dir::Temporary, ""), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(base.path() / "victim"));
}

// Dot segments are refused wherever they stand, even in ./victim and a/./b, which would stay
// inside the root. Backslashes count as separators. The length of 11 keeps the zero byte and what
// follows it in the string; a C file call would stop at victim.
INSTANTIATE_TEST_SUITE_P(Table, FilesOutsideRoot,
                         ::testing::Values("../victim", "../doc/victim", "a/../../victim", "..", ".",
                                           "./victim", "a/./b", "/etc/passwd", "/", "..\\victim",
                                           "a\\..\\..\\victim", std::string("victim\0.png", 11),
                                           "imgs/../../doc/victim"));

TEST(Files, UnsetRootHoldsNothing) {
    Files files(Roots{});
    EXPECT_EQ(files.path(Dir::Documents, "app.sqlite"), "");
    EXPECT_FALSE(files.write(Dir::Documents, "app.sqlite", "x"));
    // Joined to an empty root, the name would be relative and land in the working directory.
    EXPECT_FALSE(fs::exists("app.sqlite"));
}

TEST_F(FilesTest, SafeNamesAreUsableFileNames) {
    for (const std::string url : {"https://x.example.com/img/../../photo.jpg?v=1", "..", "%2e%2e/%2e%2e",
                                  "https://x.example.com/a b/c:d*e?.png"}) {
        // The result must be a single path segment that Files accepts, whatever slashes, dots or
        // escapes the URL holds.
        std::string name = "imgs_bp1/" + safeFileName(url);
        ASSERT_TRUE(files.write(Dir::Temporary, name, url)) << name;
        EXPECT_EQ(files.read(Dir::Temporary, name), url);
    }
    // Each file is read back right after its write, so two URLs sharing a name would show only in
    // this count.
    EXPECT_EQ(files.list(Dir::Temporary, "imgs_bp1").size(), 4u);
}

}  // namespace
