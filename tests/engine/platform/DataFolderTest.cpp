/*
 * Checks that DataFolder reads files below the content folder's data/ directory byte for byte, and
 * gives nothing for a path that is missing, names a folder or leads outside. For each test the
 * fixture builds a fresh folder and hands it to Paths, so relative names resolve against
 * m_dir/data. Teardown resets that path before it deletes the folder.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "engine/system/Paths.h"
#include "support/TempDir.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class DataFolderTest : public testing::Test {
  protected:
    void SetUp() override {
        m_dir = test::FreshTempDir("meadow-data");
        fs::create_directories(m_dir / "data" / "Table" / "Folder");
        Paths::SetContent(m_dir);
        Write(m_dir / "data" / "Table" / "words.bin", m_bytes);
        Write(m_dir / "secret.txt", {'s'});
    }
    void TearDown() override {
        Paths::SetContent({});
        fs::remove_all(m_dir);
    }
    static void Write(const fs::path& file, const std::vector<unsigned char>& bytes) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    fs::path m_dir;
    // Zero bytes and high bytes must come back as they are.
    const std::vector<unsigned char> m_bytes{'T', 0, 0xff, '\n', '\r', 0x80, 'x'};
};

TEST_F(DataFolderTest, ReadsAPackagedFileWhole) {
    auto bytes = DataFolder::ReadAllBytes("Table/words.bin");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, m_bytes);
    EXPECT_TRUE(DataFolder::Exists("Table/words.bin"));
    EXPECT_EQ(DataFolder::FullPath("Table/words.bin"), m_dir / "data" / "Table" / "words.bin");
}

TEST_F(DataFolderTest, ReadsAnEmptyFileAsNoBytes) {
    Write(m_dir / "data" / "empty.bin", {});
    auto bytes = DataFolder::ReadAllBytes("empty.bin");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(bytes->empty());
}

TEST_F(DataFolderTest, GivesNothingForMissingFoldersAndEscapes) {
    // secret.txt exists on disk but is outside data/.
    const std::string absolute = (m_dir / "secret.txt").string();
    // "Table/../../secret.txt" enters a real folder and then climbs two levels to m_dir, so a
    // check of the leading characters alone would let it through. The absolute path names the same
    // existing file without any "..", and Table/Folder exists but is not a file.
    for (const std::string& relative :
         {std::string("Table/missing.bin"), std::string("Table/Folder"), std::string("../secret.txt"),
          std::string("Table/../../secret.txt"), absolute, std::string()}) {
        SCOPED_TRACE(relative);
        EXPECT_FALSE(DataFolder::ReadAllBytes(relative).has_value());
        EXPECT_FALSE(DataFolder::Exists(relative));
    }
    // A refused path comes back as an empty path, not as the place it would have led to.
    EXPECT_EQ(DataFolder::FullPath("../secret.txt"), fs::path());
}

}  // namespace
}  // namespace engine
