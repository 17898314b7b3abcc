// The DOS services on the host: results, error codes, the path mapping and
// the failure seam.
#include "dos/dos.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/test_files.h"

namespace {

using gemkit_test::scratch_path;
using gemkit_test::write_file;

// DOS state (registers, handle table, armed failures) is shared by the whole process, so a test
// could leak into the next. Several tests below leave handles open and rely on this teardown.
class Dos : public ::testing::Test {
 protected:
  void TearDown() override {
    // Armed failures go first: one left for Any would be spent on a close below, and a close that
    // fails leaves its handle open.
    dos_clear_injections();
    // Opens give out handles from 5 up, so lower ones are left alone. Closing a handle that is not
    // open just returns 0 with an error, so the sweep needs no list of open files.
    for (WORD h = 5; h < kDosMaxHandles; ++h) DosFileClose(h);
  }
};

struct OpenFailure {
  const char* what;
  std::string name;
  WORD mode;
  // Expected both in ax and as the return value of the open.
  uint16_t code;
};

TEST_F(Dos, FailedOpensGiveTheDosErrorCode) {
  mkdir(scratch_path("adir").c_str(), 0755);
  write_file(scratch_path("plain.txt"), std::string_view("x"));
  // What counts is where the path breaks. A missing last part gives file not found; a missing
  // folder before it, or a plain file standing there, gives path not found.
  const OpenFailure cases[] = {
      {"missing file", scratch_path("nothere.gem"), 0, kDosFileNotFound},
      {"missing directory", scratch_path("nodir/x.gem"), 0, kDosPathNotFound},
      {"file used as a directory", scratch_path("plain.txt/x.gem"), 0, kDosPathNotFound},
      {"a directory", scratch_path("adir"), 0, kDosAccessDenied},
      {"bad access mode", scratch_path("plain.txt"), 3, kDosInvalidAccess},
      {"empty name", "", 0, kDosFileNotFound},
      {"drive that does not exist", "Q:\\X.GEM", 0, kDosPathNotFound},
  };
  for (const OpenFailure& c : cases) {
    WORD result = DosFileOpen(c.name.c_str(), c.mode);
    EXPECT_EQ(dos_regs.error, 1) << c.what;
    EXPECT_EQ(dos_regs.ax, c.code) << c.what;
    // A failed open returns the error code itself, which looks like a small handle. Callers must
    // therefore test dos_regs.error before using the result.
    EXPECT_EQ(result, static_cast<WORD>(c.code)) << c.what;
  }
}

TEST_F(Dos, AReadOnlyFileOpensForReadingOnlyAndIsNeitherCreatedOverNorDeleted) {
  // Read-only as DOS's attribute: the owner may not write. It holds for
  // every user, root included.
  std::string name = write_file(scratch_path("readonly.gem"), std::string_view("keep"));
  ASSERT_EQ(chmod(name.c_str(), 0444), 0);
  // Modes 1 and 2 both ask for write access. Mode 0 on the same file succeeds at the end of the
  // test.
  for (WORD mode : {1, 2}) {
    DosFileOpen(name.c_str(), mode);
    EXPECT_EQ(dos_regs.error, 1) << mode;
    EXPECT_EQ(dos_regs.ax, kDosAccessDenied) << mode;
  }
  // A create over an existing file would empty it, so the refusal must come before the file is
  // touched; the content check below proves that.
  DosFileCreate(name.c_str(), 0);
  EXPECT_EQ(dos_regs.error, 1);
  EXPECT_EQ(dos_regs.ax, kDosAccessDenied);
  // Nor deleted: DOS denies the access.
  EXPECT_EQ(DosFileDelete(name.c_str()), kDosAccessDenied);
  EXPECT_EQ(dos_regs.error, 1);
  EXPECT_EQ(gemkit_test::read_file(name), "keep");
  WORD h = DosFileOpen(name.c_str(), 0);
  ASSERT_EQ(dos_regs.error, 0);
  DosFileClose(h);
}

TEST_F(Dos, WriteSeekReadRoundTrip) {
  std::string name = scratch_path("round.bin");
  WORD h = DosFileCreate(name.c_str(), 0);
  ASSERT_EQ(dos_regs.error, 0);
  EXPECT_GE(h, 5);
  EXPECT_EQ(DosFileWrite(h, 5, "hello"), 5);
  // The arguments are handle, origin and offset, with origin 0 the start, 1 the current position
  // and 2 the end. Offset 0 from the end therefore gives the length, 5.
  EXPECT_EQ(DosFileSeek(h, 2, 0), 5);
  EXPECT_EQ(dos_regs.ax, 5);
  EXPECT_EQ(dos_regs.dx, 0);
  EXPECT_EQ(DosFileSeek(h, 0, 1), 1);
  // Relative to the position 1 just set: 1 + 2 = 3. That leaves the two bytes "lo" for the read,
  // which asks for 8 and gets 2.
  EXPECT_EQ(DosFileSeek(h, 1, 2), 3);
  char buf[8] = {};
  EXPECT_EQ(DosFileRead(h, 8, buf), 2);
  EXPECT_EQ(std::string(buf), "lo");
  EXPECT_EQ(DosFileRead(h, 8, buf), 0);  // end of file
  EXPECT_EQ(dos_regs.error, 0);
  EXPECT_EQ(DosFileClose(h), 1);
  // Close answers 1 or 0 and leaves the code in ax, whereas the read below returns the code
  // itself. That number could pass for a byte count, so the error flag decides.
  EXPECT_EQ(DosFileClose(h), 0);
  EXPECT_EQ(dos_regs.ax, kDosInvalidHandle);
  EXPECT_EQ(DosFileRead(h, 8, buf), kDosInvalidHandle);
  EXPECT_EQ(dos_regs.error, 1);
}

TEST_F(Dos, SeekPositionsAbove64KComeInDxAndAx) {
  std::string name = scratch_path("big.bin");
  // 0x12345 is 74565 bytes, more than 16 bits hold: the seek to the end must split it into 1 in dx
  // and 0x2345 in ax.
  write_file(name, std::vector<uint8_t>(0x12345, 0));
  WORD h = DosFileOpen(name.c_str(), 0);
  EXPECT_EQ(DosFileSeek(h, 2, 0), 0x12345);
  EXPECT_EQ(dos_regs.dx, 0x1);
  EXPECT_EQ(dos_regs.ax, 0x2345);
  // Origins are 0 to 2, so 7 is refused as an invalid function, not as a bad position.
  DosFileSeek(h, 7, 0);
  EXPECT_EQ(dos_regs.error, 1);
  EXPECT_EQ(dos_regs.ax, kDosInvalidFunction);
  // Four bytes before the start of the file: a position below zero is an error and is not clamped
  // to 0.
  DosFileSeek(h, 0, -4);
  EXPECT_EQ(dos_regs.error, 1);
}

TEST_F(Dos, ReadOnlyHandleRefusesWrites) {
  std::string name = write_file(scratch_path("ro.bin"), std::string_view("abc"));
  WORD h = DosFileOpen(name.c_str(), 0);
  // The file itself may be written; it is the mode 0 given at the open that makes the handle
  // refuse.
  DosFileWrite(h, 1, "x");
  EXPECT_EQ(dos_regs.error, 1);
  EXPECT_EQ(dos_regs.ax, kDosAccessDenied);
}

TEST_F(Dos, WritingNoBytesCutsTheFile) {
  std::string name = write_file(scratch_path("cut.bin"), std::string_view("abcdef"));
  WORD h = DosFileOpen(name.c_str(), 2);
  DosFileSeek(h, 0, 2);
  // A write of zero bytes sets the file's end at the current position, here 2, so "abcdef" becomes
  // "ab". No data is needed, hence the null pointer.
  EXPECT_EQ(DosFileWrite(h, 0, nullptr), 0);
  EXPECT_EQ(dos_regs.error, 0);
  DosFileClose(h);
  EXPECT_EQ(gemkit_test::read_file(name), "ab");
}

TEST_F(Dos, ReadLongGoesInPiecesOf32K) {
  std::vector<uint8_t> data(40000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
  std::string name = write_file(scratch_path("long.bin"), data);
  WORD h = DosFileOpen(name.c_str(), 0);
  // The filler 0xAA shows where reading stopped: byte 40000, the first one past the file's data,
  // must still hold it.
  std::vector<uint8_t> buf(70000, 0xAA);
  dos_reset_call_counts();
  // The first piece brings 32768 bytes, the second the remaining 7232 and the third none; the
  // result is their sum.
  EXPECT_EQ(DosFileReadLong(h, 70000, buf.data()), 40000);
  EXPECT_EQ(dos_regs.error, 0);
  // 32768 + 32768 + 4464: a short piece does not stop the loop.
  EXPECT_EQ(dos_call_count(DosService::Read), 3);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), buf.begin()));
  EXPECT_EQ(buf[40000], 0xAA);
}

TEST_F(Dos, ReadLongStopsAtAFailedPiece) {
  std::string name = write_file(scratch_path("long2.bin"), std::vector<uint8_t>(70000, 1));
  WORD h = DosFileOpen(name.c_str(), 0);
  std::vector<uint8_t> buf(70000);
  // Without a count the failure hits one call. A second read would succeed, so the call count of 1
  // below shows that the loop gave up at the first piece.
  dos_inject_failure(DosService::Read, kDosGeneralFailure);
  // Resetting the counts must leave the armed failure in place, or the read below would succeed.
  dos_reset_call_counts();
  EXPECT_EQ(DosFileReadLong(h, 65536, buf.data()), 0);
  EXPECT_EQ(dos_call_count(DosService::Read), 1);
  EXPECT_EQ(dos_regs.error, 1);
  EXPECT_EQ(dos_regs.ax, kDosGeneralFailure);
}

TEST_F(Dos, SmallReadsSeeSeeksAndWritesThroughOtherHandles) {
  std::string name = write_file(scratch_path("ahead.bin"), std::string_view("abcdefgh"));
  WORD reading = DosFileOpen(name.c_str(), 0);
  char buf[4] = {};
  EXPECT_EQ(DosFileRead(reading, 3, buf), 3);
  EXPECT_EQ(std::string(buf, 3), "abc");
  // Moving by 0 from the current position reports where the program stands. That must be 3 even if
  // more bytes than asked for were fetched from the host.
  EXPECT_EQ(DosFileSeek(reading, 1, 0), 3);  // where the reader stands
  WORD writing = DosFileOpen(name.c_str(), 2);
  // The writer replaces "de" at offset 3. The reader, standing at 3, must then get "XYf"; "def"
  // would mean it was served bytes fetched before the write.
  DosFileSeek(writing, 0, 3);
  DosFileWrite(writing, 2, "XY");
  EXPECT_EQ(DosFileRead(reading, 3, buf), 3);
  EXPECT_EQ(std::string(buf, 3), "XYf");
  EXPECT_EQ(DosFileSeek(reading, 0, 1), 1);
  EXPECT_EQ(DosFileRead(reading, 2, buf), 2);
  EXPECT_EQ(std::string(buf, 2), "bc");
  // One back from the end of 8 bytes is 7, so a read of 4 finds a single byte.
  EXPECT_EQ(DosFileSeek(reading, 2, -1), 7);
  EXPECT_EQ(DosFileRead(reading, 4, buf), 1);
  EXPECT_EQ(buf[0], 'h');
}

TEST_F(Dos, InjectedFailuresAndShortWrites) {
  std::string name = scratch_path("seam.bin");
  // The count 2 makes the next two creates fail; the third goes through and gives the handle used
  // below.
  dos_inject_failure(DosService::Create, kDosWriteProtect, 2);
  DosFileCreate(name.c_str(), 0);
  EXPECT_EQ(dos_regs.ax, kDosWriteProtect);
  DosFileCreate(name.c_str(), 0);
  EXPECT_EQ(dos_regs.ax, kDosWriteProtect);
  WORD h = DosFileCreate(name.c_str(), 0);
  ASSERT_EQ(dos_regs.error, 0);

  // One write is cut to 3 bytes and the following one is whole again, so the file ends as "012" +
  // "ab".
  dos_inject_short_write(3);
  EXPECT_EQ(DosFileWrite(h, 10, "0123456789"), 3);
  EXPECT_EQ(dos_regs.error, 0);  // a full disk is no DOS error
  EXPECT_EQ(DosFileWrite(h, 2, "ab"), 2);

  // Any matches whichever service is called next, here the close. The failed close keeps the
  // handle open, which is why the second one returns 1.
  dos_inject_failure(DosService::Any, kDosAccessDenied);
  EXPECT_EQ(DosFileClose(h), 0);
  EXPECT_EQ(dos_regs.ax, kDosAccessDenied);
  EXPECT_EQ(DosFileClose(h), 1);
  EXPECT_EQ(gemkit_test::read_file(name), "012ab");
}

TEST_F(Dos, TooManyOpenFiles) {
  std::string name = write_file(scratch_path("many.bin"), std::string_view("x"));
  std::vector<WORD> open;
  // Fills the table from handle 5 to kDosMaxHandles - 1, so the next open has no slot left.
  for (int i = 5; i < kDosMaxHandles; ++i) {
    open.push_back(DosFileOpen(name.c_str(), 0));
    ASSERT_EQ(dos_regs.error, 0);
    EXPECT_EQ(open.back(), i);  // lowest free handle
  }
  DosFileOpen(name.c_str(), 0);
  EXPECT_EQ(dos_regs.error, 1);
  EXPECT_EQ(dos_regs.ax, kDosTooManyOpenFiles);
  // Entry 3 is handle 8, from the middle of the table. With the others in use, the next open must
  // find that gap.
  DosFileClose(open[3]);
  EXPECT_EQ(DosFileOpen(name.c_str(), 0), open[3]);
}

TEST_F(Dos, DeleteReportsMissingFiles) {
  std::string name = write_file(scratch_path("gone.bin"), std::string_view("x"));
  DosFileDelete(name.c_str());
  EXPECT_EQ(dos_regs.error, 0);
  EXPECT_EQ(DosFileDelete(name.c_str()), kDosFileNotFound);
  EXPECT_EQ(dos_regs.error, 1);
}

// Drive D: mapped onto a scratch tree, with names in mixed case.
class DosPaths : public Dos {
 protected:
  // The current directory belongs to the process, so the old one is kept here and restored in
  // TearDown.
  std::string root, old_cwd;
  void SetUp() override {
    root = scratch_path("drive_d");
    mkdir(root.c_str(), 0755);
    mkdir((root + "/Pictures").c_str(), 0755);
    write_file(root + "/Pictures/Duck.Gem", std::string_view("quack"));
    dos_set_drive_root('D', root);
    char buf[4096];
    old_cwd = getcwd(buf, sizeof buf) ? buf : "/";
  }
  void TearDown() override {
    // ADD_FAILURE records the problem and goes on, where an ASSERT would return and leave drive D:
    // mapped for later tests.
    if (chdir(old_cwd.c_str()) != 0) ADD_FAILURE();
    // An empty root takes the mapping away; names on the drive then fail with path not found.
    dos_set_drive_root('D', "");
    Dos::TearDown();
  }
  // Gives the content or "error N", so one string comparison covers both outcomes. N is the
  // decimal DOS code: 2 for file not found, 3 for path not found.
  std::string read_through_dos(const char* name) {
    WORD h = DosFileOpen(name, 0);
    if (dos_regs.error) return "error " + std::to_string(dos_regs.ax);
    // Zero-filled and one byte larger than the read, so the text is terminated even when 15 bytes
    // come back.
    char buf[16] = {};
    DosFileRead(h, 15, buf);
    DosFileClose(h);
    return buf;
  }
};

TEST_F(DosPaths, NamesMapOntoTheDriveRootIgnoringCase) {
  EXPECT_EQ(read_through_dos("D:\\PICTURES\\DUCK.GEM"), "quack");
  EXPECT_EQ(read_through_dos("d:/pictures/duck.gem"), "quack");
  // ".." at the drive's root stays at the root, so a DOS name cannot climb out of the mapped tree.
  EXPECT_EQ(read_through_dos("D:\\..\\..\\PICTURES\\.\\DUCK.GEM"), "quack");
  EXPECT_EQ(read_through_dos("D:\\PICTURES\\GOOSE.GEM"), "error 2");
  EXPECT_EQ(read_through_dos("D:\\SOUNDS\\DUCK.GEM"), "error 3");
  // A part that exists takes the host's spelling, "Pictures"; the new last part keeps the spelling
  // it was given.
  EXPECT_EQ(dos_path_to_host("D:\\pictures\\NEW.GEM"), root + "/Pictures/NEW.GEM");
}

TEST_F(DosPaths, ANameThatGoesOnPastAFileIsPathNotFound) {
  // The last name would lead back to the file if ".." were resolved as text alone. It must fail,
  // because DUCK.GEM is not a folder one can step out of.
  for (const char* name : {"D:\\PICTURES\\DUCK.GEM\\", "D:\\PICTURES\\DUCK.GEM\\.",
                           "D:/pictures/duck.gem/", "D:\\PICTURES\\DUCK.GEM\\..\\DUCK.GEM"}) {
    EXPECT_EQ(read_through_dos(name), "error 3") << name;
    EXPECT_EQ(dos_path_to_host(name), "") << name;
  }
}

TEST_F(DosPaths, AHostPathIsTakenAsItIsBeforeTheDrives) {
  // Drive C: elsewhere: a host path that exists is still that file, and a
  // new file in a host folder that exists goes there.
  dos_set_drive_root('C', root + "/Pictures");
  // Mapped as a DOS name this would be looked for below Pictures, where no such path exists, so
  // success shows that the host path was tried as it stands.
  EXPECT_EQ(read_through_dos((root + "/Pictures/Duck.Gem").c_str()), "quack");
  EXPECT_EQ(dos_path_to_host((root + "/NEW.GEM").c_str()), root + "/NEW.GEM");
  EXPECT_EQ(read_through_dos("\\DUCK.GEM"), "quack");  // a DOS name still maps onto C:
  // TearDown resets D: alone, so C: is put back on the host's root here.
  dos_set_drive_root('C', "/");
}

TEST_F(DosPaths, ANamedPipeWithoutAWriterOpensAtOnceAndReadsAsEmpty) {
  const std::string pipe = root + "/PIPE.GEM";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  // A plain blocking open of a pipe for reading waits until a writer comes, which would hang the
  // test here.
  const WORD h = DosFileOpen(pipe.c_str(), 0);
  ASSERT_EQ(dos_regs.error, 0);
  char buf[4];
  EXPECT_EQ(DosFileRead(h, 4, buf), 0);
  EXPECT_EQ(dos_regs.error, 0);
  DosFileClose(h);
  unlink(pipe.c_str());
}

TEST_F(DosPaths, RelativeDriveRootIsTakenFromTheCurrentDirectory) {
  ASSERT_EQ(chdir(gemkit_test::scratch_dir().c_str()), 0);
  dos_set_drive_root('E', "drive_d/Pictures");
  // Moving away after the mapping shows that the relative root was resolved when it was set, not
  // at each open.
  ASSERT_EQ(chdir("/"), 0);
  EXPECT_EQ(read_through_dos("E:\\DUCK.GEM"), "quack");
  dos_set_drive_root('E', "");
  EXPECT_EQ(read_through_dos("E:\\DUCK.GEM"), "error 3");
}

TEST_F(DosPaths, RelativeNamesAndTheCurrentDirectory) {
  ASSERT_EQ(chdir((root + "/Pictures").c_str()), 0);
  EXPECT_EQ(read_through_dos("duck.gem"), "quack");
  EXPECT_EQ(read_through_dos("..\\Pictures\\DUCK.GEM"), "quack");
  // With no backslash after the colon the name is relative to the current folder on D:, which is
  // Pictures.
  EXPECT_EQ(read_through_dos("D:duck.gem"), "quack");
  // Drives count from 0 here, so D: is 3. DosCurrentDir counts from 1 and takes 0 for the current
  // drive, so there D: is 4 and Q: is 17.
  EXPECT_EQ(DosCurrentDrive(), 3);
  char dir[64];
  EXPECT_EQ(DosCurrentDir(0, dir), 1);
  EXPECT_EQ(std::string(dir), "Pictures");
  EXPECT_EQ(DosCurrentDir(4, dir), 1);
  EXPECT_EQ(std::string(dir), "Pictures");
  ASSERT_EQ(chdir(root.c_str()), 0);
  DosCurrentDir(0, dir);
  EXPECT_EQ(std::string(dir), "");  // at the root
  EXPECT_EQ(dos_regs.error, 0);
  DosCurrentDir(17, dir);  // Q: does not exist
  EXPECT_EQ(dos_regs.error, 1);
  EXPECT_EQ(dos_regs.ax, kDosInvalidDrive);
  EXPECT_EQ(host_path_to_dos(root + "/Pictures/Duck.Gem"), "D:\\Pictures\\Duck.Gem");
  EXPECT_EQ(host_path_to_dos("/usr/bin"), "C:\\usr\\bin");
}

}  // namespace

namespace {

// ---- Writes gathered as DOS's disk buffers gather them ----------------------

// Many small writes, then something that must see them all.
struct SeenAfterWrites {
  const char* what;
  // Gets the handle still open for writing and the file's name, and returns the content it can
  // see. It may close the handle.
  std::string (*look)(WORD writing, const std::string& name);
};

std::string write_pieces(WORD h, int pieces) {
  std::string all;
  for (int i = 0; i < pieces; ++i) {
    // Pieces run from 9 bytes ("piece 0" and its line end) to 12, so their ends do not fall at
    // regular offsets. 2500 of them make 28890 bytes, within one 40000-byte read.
    const std::string piece = "piece " + std::to_string(i) + "\r\n";
    EXPECT_EQ(DosFileWrite(h, WORD(piece.size()), piece.data()), WORD(piece.size()));
    all += piece;
  }
  return all;
}

const SeenAfterWrites kSeen[] = {
    {"a read through another handle",
     [](WORD, const std::string& name) {
       const WORD r = DosFileOpen(name.c_str(), 0);
       std::string got(40000, '\0');
       // 40000 does not fit a signed 16-bit WORD. The mask turns the returned count back into its
       // unsigned value before it is used as a size.
       got.resize(DosFileRead(r, WORD(got.size()), got.data()) & 0xFFFF);
       DosFileClose(r);
       return got;
     }},
    {"a seek to the start and a read through the same handle",
     [](WORD w, const std::string&) {
       EXPECT_EQ(DosFileSeek(w, 0, 0), 0);
       std::string got(40000, '\0');
       got.resize(DosFileRead(w, WORD(got.size()), got.data()) & 0xFFFF);
       return got;
     }},
    {"the close", [](WORD w, const std::string& name) {
       EXPECT_EQ(DosFileClose(w), 1);
       return gemkit_test::read_file(name);
     }},
    {"the end of the position", [](WORD w, const std::string& name) {
       // The position must include bytes still gathered in memory. If it came out too small,
       // substr would cut the text and the comparison would fail.
       const int32_t end = DosFileSeek(w, 1, 0);
       DosFileClose(w);
       return gemkit_test::read_file(name).substr(0, size_t(end));
     }},
};

TEST_F(Dos, GatheredWritesAreOnTheFileBeforeAnythingReadsMovesOrClosesIt) {
  for (const SeenAfterWrites& c : kSeen) {
    SCOPED_TRACE(c.what);
    const std::string name = scratch_path("gathered.txt");
    const WORD w = DosFileCreate(name.c_str(), 0);
    ASSERT_EQ(dos_regs.error, 0);
    const std::string written = write_pieces(w, 2500);  // more than one block
    EXPECT_EQ(c.look(w, name), written);
    // Some looks have already closed the handle; this second close then fails without effect.
    DosFileClose(w);
  }
}

// In a child process, so that the limit (and a death by SIGXFSZ) stays there.
int in_child(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  // _exit skips the exit handlers and stream flushing inherited from the parent, so the child does
  // not repeat the test program's own output.
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  // This is the raw wait status; the caller must check WIFEXITED before it takes the exit code.
  return status;
}

// Under the file-size limit every write that fits gives its whole count, the
// write that crosses it gives the short count of what fitted at that very
// call (as a full disk does), the next ones 0, none an error, and the process
// lives on: the file holds exactly what the counts said.
TEST_F(Dos, AWriteThatCannotCompleteUnderTheSizeLimitGivesItsShortCountAtThatCall) {
  const struct {
    const char* what;
    rlim_t limit;
    size_t piece;
  } kCases[] = {
      {"small pieces, limit inside the first block", 1000, 7},
      {"small pieces, limit past several blocks", 70001, 13},
      {"pieces larger than a block", 100000, 30000},
      {"no room at all", 0, 5},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string name = scratch_path("limited.txt");
    ::unlink(name.c_str());
    // A failed EXPECT in the child would not reach the parent's results, so each step that fails
    // returns its own code from 10 to 15.
    const int status = in_child([&] {
      struct rlimit limit = {c.limit, c.limit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
      const WORD h = DosFileCreate(name.c_str(), 0);
      if (dos_regs.error) return 11;
      const std::string piece(c.piece, 'x');
      size_t total = 0;
      for (;;) {
        const size_t got = static_cast<uint16_t>(DosFileWrite(h, WORD(piece.size()), piece.data()));
        if (dos_regs.error) return 12;
        // With limit 1000 and pieces of 7, 142 writes reach 994 and the next one fits 6. The
        // subtraction cannot wrap, because total grows by counts already checked against the room
        // left.
        const size_t fits = c.limit - total < piece.size() ? c.limit - total : piece.size();
        if (got != fits) return 13;  // the count of this call is what reached the file
        total += got;
        if (got < piece.size()) break;
      }
      if (static_cast<uint16_t>(DosFileWrite(h, 1, "y")) != 0 || dos_regs.error) return 14;
      if (DosFileClose(h) != 1) return 15;
      return 0;
    });
    // Crossing the limit raises SIGXFSZ, which by default kills the process; that would show up
    // here as a signal and not as an exit code.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // All "x" up to the limit, so the "y" tried after it left no trace.
    EXPECT_EQ(gemkit_test::read_file(name), std::string(size_t(c.limit), 'x'));
  }
}

}  // namespace
