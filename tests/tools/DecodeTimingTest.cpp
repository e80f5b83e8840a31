// `chromalyst-cli decode` on a pipe judges a slow body by the link's rule:
// 5 s from its marker, however steadily bytes keep coming.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string Cli() {
  const char* dir = std::getenv("CHROMALYST_BUILD_DIR");
  return std::string(dir != nullptr ? dir : CHROMALYST_TEST_BUILD_DIR) +
         "/tools/cli/chromalyst-cli";
}

// The decoder on a pipe: we write its input and read its output as it comes.
class DecodeProcess {
 public:
  DecodeProcess() {
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      const std::string cli = Cli();
      execl(cli.c_str(), cli.c_str(), "decode", "-", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    input_ = in[1];
    output_ = out[0];
    fcntl(output_, F_SETFL, O_NONBLOCK);
  }
  ~DecodeProcess() {
    CloseInput();
    if (output_ >= 0) close(output_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool Ok() const { return pid_ > 0 && input_ >= 0; }
  void Write(const std::vector<std::uint8_t>& bytes) {
    [[maybe_unused]] const auto n = write(input_, bytes.data(), bytes.size());
  }
  void CloseInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
  }
  // What the decoder has printed so far.
  const std::string& Output() {
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(output_, buffer, sizeof buffer)) > 0)
      text_.append(buffer, static_cast<std::size_t>(n));
    return text_;
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string text_;
};

TEST(DecodeTiming, BodyThatKeepsGettingBytesIsCutFiveSecondsAfterItsMarker) {
  DecodeProcess decode;
  ASSERT_TRUE(decode.Ok());
  std::vector<std::uint8_t> start = {'T', 'A', 'A', 'F'};
  start.resize(4 + 100, 0x22);
  const auto marker = Clock::now();
  decode.Write(start);
  // A byte every half second for 7.5 s: never 5 s without one.
  Clock::time_point printed{};
  for (int i = 1; i <= 15; ++i) {
    std::this_thread::sleep_until(marker + i * 500ms);
    if (printed == Clock::time_point{} && !decode.Output().empty()) printed = Clock::now();
    decode.Write({0x11});
  }
  ASSERT_NE(printed, Clock::time_point{}) << "nothing printed while the bytes kept coming";
  EXPECT_GE(printed - marker, 4900ms);
  const std::string line = decode.Output();
  EXPECT_NE(line.find("\"complete\": false"), std::string::npos) << line;
  // Only that one: what came after the cut is no frame.
  decode.CloseInput();
  std::this_thread::sleep_for(200ms);
  const std::string all = decode.Output();
  EXPECT_EQ(all.find('\n'), all.size() - 1) << all;
}

}  // namespace
