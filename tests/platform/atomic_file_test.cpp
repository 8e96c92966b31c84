// The one whole-file write of the game: a reader sees the old file or the new one, a failed
// write changes nothing and leaves nothing behind, and says why.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Platform::FileSync;
using Platform::WriteFileAtomically;

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AtomicFile, WritesAndReplacesWholeFiles) {
  Testing::TempDir dir;
  const fs::path file = dir.path() / "queued.txt";
  for (const FileSync sync : {FileSync::Renamed, FileSync::Durable}) {
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, "first", sync, &error)) << error;
    ASSERT_TRUE(WriteFileAtomically(file, std::string(200000, 'y'), sync, &error)) << error;
    EXPECT_EQ(Contents(file), std::string(200000, 'y'));
    ASSERT_TRUE(WriteFileAtomically(file, "", sync, &error)) << error;
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_FALSE(fs::exists(file.string() + ".new"));
  }
}

TEST(AtomicFile, AFolderThatIsNotThereIsNamedInTheError) {
  Testing::TempDir dir;
  const fs::path file = dir.path() / "gone" / "queued.txt";
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(file, "text", FileSync::Durable, &error));
  EXPECT_EQ(error, "cannot write " + file.string() + ".new: No such file or directory");
  EXPECT_FALSE(fs::exists(dir.path() / "gone"));
}

// The disk refuses the write halfway (here: a file size limit): with either kind of write
// the old file stays as it was and no temporary file is left, however often it is tried.
TEST(AtomicFile, AWriteRefusedHalfwayChangesNothing) {
  Testing::TempDir dir;
  const fs::path file = dir.path() / "playing.txt";
  std::ofstream(file) << "before";
  std::string errors[4];
  bool written[4];
  {
    Testing::FileSizeLimit limit(64);
    ASSERT_TRUE(limit.set());
    for (int i = 0; i < 4; ++i)
      written[i] = WriteFileAtomically(file, std::string(100000, 'x'),
                                       i % 2 ? FileSync::Durable : FileSync::Renamed, &errors[i]);
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(written[i]) << i;
    EXPECT_EQ(errors[i], "cannot write " + file.string() + ".new: File too large") << i;
  }
  EXPECT_FALSE(fs::exists(file.string() + ".new"));
  EXPECT_EQ(Contents(file), "before");
}

}  // namespace
