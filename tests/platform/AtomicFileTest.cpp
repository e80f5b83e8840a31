#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>

#include "platform/FilesTestSupport.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileError.h"
#include "platform/files/TemporaryFile.h"

namespace chromalyst::files {
namespace {

using testing::BecomeOrdinaryUser;
using testing::FilesFolder;
using testing::InChild;
using testing::ReadBytes;
using testing::WriteBytes;

const std::string kOld = "old report\r\n";

// The problem a write in a child process ended with; -1 when it wrote.
int ProblemInChild(const std::function<void()>& limit, const std::string& path,
                   const std::string& bytes) {
  return InChild(limit, [&] {
    try {
      WriteFileAtomically(path, bytes);
      return 100;
    } catch (const FileError& e) {
      return static_cast<int>(e.Problem());
    }
  });
}
constexpr int kWritten = 100;

FileError ErrorOf(const std::string& path, const std::string& bytes) {
  try {
    WriteFileAtomically(path, bytes);
  } catch (const FileError& e) {
    return e;
  }
  ADD_FAILURE() << "no error writing " << path;
  return FileError(FileProblem::NotSaved, path);
}

TEST(AtomicFile, AReplacedFileKeepsItsModeAndGroupAndNoTemporaryFile) {
  FilesFolder folder;
  const std::string path = folder.File("report.txt");
  WriteBytes(path, kOld + kOld + kOld);
  ::chmod(path.c_str(), 0640);
  // Another group than the writer's own (the superuser may give any).
  const gid_t group = ::geteuid() == 0 ? testing::kNobody : ::getegid();
  ASSERT_EQ(::chown(path.c_str(), static_cast<uid_t>(-1), group), 0);
  WriteFileAtomically(path, "new");
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_EQ(folder.Entries(), std::set<std::string>{"report.txt"});
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(info.st_gid, group);
}

// Links, dangling ones too, are written through to the file they name; the
// file is replaced in its own folder and the links stay links.
TEST(AtomicFile, LinksAreWrittenThroughToTheirFile) {
  struct Case {
    const char* link;
    const char* pointsTo;  // relative to the link's folder
    const char* file;      // what ends up holding the bytes
    bool fileExists;
  };
  const Case cases[] = {
      {"link.txt", "real/report.txt", "real/report.txt", true},
      {"dangling.txt", "real/new.txt", "real/new.txt", false},
      {"chain.txt", "link.txt", "real/report.txt", true},
      {"real/up.txt", "../elsewhere.txt", "elsewhere.txt", false},
  };
  FilesFolder folder;
  std::filesystem::create_directory(folder.File("real"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    const std::string file = folder.File(c.file);
    if (c.fileExists) WriteBytes(file, kOld);
    std::filesystem::create_symlink(c.pointsTo, folder.File(c.link));
    WriteFileAtomically(folder.File(c.link), c.link);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File(c.link)));
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(ReadBytes(file), c.link);
  }
  // Only the files and links themselves: no temporary file anywhere.
  EXPECT_EQ(folder.Entries(), (std::set<std::string>{"chain.txt", "dangling.txt", "elsewhere.txt",
                                                     "link.txt", "real"}));
}

// The user made the file read-only: it is refused and left as it was,
// although its folder would let a rename replace it.
TEST(AtomicFile, AReadOnlyFileIsRefusedAndLeftUnchanged) {
  FilesFolder folder;
  const std::string path = folder.File("CRI_KQ.xls");
  WriteBytes(path, kOld);
  ::chmod(path.c_str(), 0444);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(path.c_str(), testing::kNobody, testing::kNobody), 0);
  }
  EXPECT_EQ(ProblemInChild(BecomeOrdinaryUser, path, "new"),
            static_cast<int>(FileProblem::ReadOnly));
  // The superuser passes the access check, but no one may write the file.
  EXPECT_EQ(ErrorOf(path, "new").Problem(), FileProblem::ReadOnly);
  EXPECT_EQ(ReadBytes(path), kOld);
  EXPECT_EQ(folder.Entries(), std::set<std::string>{"CRI_KQ.xls"});
  EXPECT_EQ(ErrorOf(path, "new").Text(language::Language::Russian),
            "Файл \"" + path + "\" только для чтения; он оставлен без изменений.");
}

TEST(AtomicFile, AFileLockedByAnotherProgramIsLeftAlone) {
  FilesFolder folder;
  const std::string path = folder.File("CRI_KQ.xls");
  WriteBytes(path, kOld);
  {
    testing::LockHolder holder(path);
    ASSERT_TRUE(holder.Locked());
    const FileError e = ErrorOf(path, "new");
    EXPECT_EQ(e.Problem(), FileProblem::InUse);
    ASSERT_TRUE(e.Holder().has_value());
    EXPECT_EQ(e.Holder()->kind, FileHolder::Kind::Program);
    EXPECT_EQ(e.Holder()->process, holder.Pid());
    EXPECT_EQ(e.Holder()->program, "FilesTest");
    EXPECT_NE(std::string(e.what()).find("is open in the program FilesTest (process " +
                                         std::to_string(holder.Pid()) + ", user "),
              std::string::npos)
        << e.what();
    EXPECT_EQ(ReadBytes(path), kOld);
  }
  WriteFileAtomically(path, "new");  // the lock is gone with its holder
  EXPECT_EQ(ReadBytes(path), "new");
}

TEST(AtomicFile, AnOfficeLockFileBesideTheFileKeepsItUnchanged) {
  FilesFolder folder;
  const std::string path = folder.File("CRI_KQ.xls");
  WriteBytes(path, kOld);
  const std::string lockFile = folder.File(".~lock.CRI_KQ.xls#");
  WriteBytes(lockFile, "Anna Petrova,anna,lab-pc,17.03.2024 10:15,file:///home/anna/.config;");
  const FileError e = ErrorOf(path, "new");
  EXPECT_EQ(std::string(e.what()),
            "The file \"" + path +
                "\" is open in an office program of user Anna Petrova on lab-pc since 17.03.2024 "
                "10:15 (lock file \"" +
                lockFile + "\"; remove it only if that program is closed); it was left unchanged.");
  EXPECT_EQ(ReadBytes(path), kOld);
  // An escaped comma belongs to the name; an empty name gives the login.
  WriteBytes(lockFile, "Petrova\\, A.,anna,lab-pc,17.03.2024 10:15,;");
  EXPECT_EQ(ErrorOf(path, "new").Holder()->user, "Petrova, A.");
  WriteBytes(lockFile, ",anna,lab-pc,17.03.2024 10:15,;");
  EXPECT_EQ(ErrorOf(path, "new").Holder()->user, "anna");
}

// A full disk and the file size limit stop the write half way: the old file
// stays byte for byte, no temporary file is left, and the message names the
// user's file and the cause.
TEST(AtomicFile, AFullDiskOrTheSizeLimitKeepsTheOldFile) {
  const std::string old = kOld + std::string(5000, 'o');
  {
    FilesFolder folder;
    const std::string path = folder.File("report.txt");
    WriteBytes(path, old);
    EXPECT_EQ(ProblemInChild(testing::FileSizeLimit(4096), path, std::string(100000, 'n')),
              static_cast<int>(FileProblem::TooLarge));
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"report.txt"});
  }
  FilesFolder folder;
  if (!folder.MountSmallDisk(64 * 1024)) GTEST_SKIP() << "no small file system can be mounted here";
  const std::string path = folder.File("report.txt");
  WriteBytes(path, old);
  const FileError e = ErrorOf(path, std::string(200000, 'n'));
  EXPECT_EQ(std::string(e.what()), "The file \"" + path + "\" was not saved: the disk is full.");
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(folder.Entries(), std::set<std::string>{"report.txt"});
  EXPECT_EQ(ErrorOf("/dev/full", "x").Problem(), FileProblem::DiskFull);
}

TEST(AtomicFile, NamesUpToTheSystemsLimitCanBeSaved) {
  FilesFolder folder;
  for (const std::size_t length : {248u, 250u, 255u}) {
    const std::string path = folder.File(std::string(length - 4, 'n') + ".txt");
    WriteFileAtomically(path, "new");
    EXPECT_EQ(ReadBytes(path), "new") << length;
  }
  EXPECT_EQ(folder.Entries().size(), 3u);
}

// Files a killed writer left are removed by the next save into their folder;
// those of a live writer, of another user, or with a lock held stay.
TEST(AtomicFile, TemporaryFilesOfKilledWritersAreRemovedAtTheNextSave) {
  FilesFolder folder;
  const pid_t killed = ::fork();
  if (killed == 0) {
    TemporaryFile left(folder.Path());
    WriteBytes(left.Path(), "half a report");
    ::kill(::getpid(), SIGKILL);
  }
  ::waitpid(killed, nullptr, 0);
  ASSERT_EQ(folder.Entries().size(), 1u);
  const std::string killedFile = *folder.Entries().begin();
  EXPECT_TRUE(IsTemporaryFileName(killedFile));

  const std::string gone = std::to_string(killed);
  const std::string live = std::to_string(::getppid());
  std::set<std::string> expected = {".chromalyst." + live + ".Alive1",
                                    ".chromalyst." + gone + ".Held01", ".chromalyst." + gone + ".x",
                                    "report.txt.AbCdEf"};
  for (const std::string& name : expected) WriteBytes(folder.File(name), "");
  if (::geteuid() == 0) {  // a file of another user
    const std::string others = ".chromalyst." + gone + ".Other1";
    WriteBytes(folder.File(others), "");
    ASSERT_EQ(::chown(folder.File(others).c_str(), testing::kNobody, 0), 0);
    expected.insert(others);
  }
  const int held = ::open(folder.File(".chromalyst." + gone + ".Held01").c_str(), O_RDONLY);
  // A lock of another open file description, as a writer in another process has.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const pid_t locker = ::fork();
  if (locker == 0) {
    const int fd = ::open(folder.File(".chromalyst." + gone + ".Held01").c_str(), O_RDONLY);
    ::_exit(::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0);
  }
  int status = 0;
  ::waitpid(locker, &status, 0);
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the lock is not seen by another process";

  WriteFileAtomically(folder.File("report.txt"), "new");
  expected.insert("report.txt");
  EXPECT_EQ(folder.Entries(), expected);
  ::close(held);
}

// A read-only folder holding a writable file: the file is written in place.
// When that fails too, the message says both, and the reserved space keeps a
// size limit from cutting the old content.
TEST(AtomicFile, AFileInAReadOnlyFolderIsWrittenInPlace) {
  FilesFolder folder;
  std::filesystem::create_directory(folder.File("locked"));
  const std::string path = folder.File("locked/report.txt");
  WriteBytes(path, kOld + kOld);
  ::chmod(path.c_str(), 0666);
  ::chmod(folder.File("locked").c_str(), 0555);
  EXPECT_EQ(ProblemInChild(BecomeOrdinaryUser, path, "new"), kWritten);
  EXPECT_EQ(ReadBytes(path), "new");

  const std::string old = ReadBytes(path);
  const int problem = ProblemInChild(
      [] {
        testing::FileSizeLimit(1024)();
        BecomeOrdinaryUser();
      },
      path, std::string(100000, 'n'));
  EXPECT_EQ(problem, static_cast<int>(FileProblem::InPlaceFailed));
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(std::filesystem::file_size(path), old.size());
}

TEST(AtomicFile, MessagesNameTheUsersFileAndTheCause) {
  FilesFolder folder;
  const std::string missing = folder.File("missing/report.txt");
  EXPECT_EQ(std::string(ErrorOf(missing, "new").what()),
            "The file \"" + missing + "\" was not saved: No such file or directory.");
  std::filesystem::create_directory(folder.File("folder.txt"));
  EXPECT_EQ(ErrorOf(folder.File("folder.txt"), "new").Problem(), FileProblem::IsFolder);
}

}  // namespace
}  // namespace chromalyst::files
