/*
 * Runs the built command-line tool and desktop program as separate processes and checks what they
 * print and how they exit when given bad or unusual input. Files writes the input files,
 * RunProgram starts one program and gathers its output through a pipe, and the tests compare the
 * resulting Outcome with what is expected. The first test goes through a table of bad arguments;
 * the second checks that a byte order mark at the start of a file makes no difference.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  // Stays -1 when the pipe or the process could not be made; a child that ran gives 0 or more.
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

// Runs `program` with `args` from the source folder (so the default content is found),
// with no display and its own data folders, and collects what it prints.
Outcome RunProgram(const std::string& program, const std::vector<std::string>& args) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  // Holds pointers into the strings of argv, so argv must not change from here until the spawn;
  // the null entry marks the end of the list.
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  std::vector<std::string> env = {
      "HOME=" + (fs::path(TAVLO_TEST_OUTPUT_DIR) / "home").string(),
      "XDG_DATA_HOME=" + (fs::path(TAVLO_TEST_OUTPUT_DIR) / "xdg").string()};
  // The child gets only this list, not the test's own environment: a variable such as DISPLAY is
  // left out, while the sanitizer options and PATH pass through.
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    if (var.rfind("ASAN_OPTIONS=", 0) == 0 || var.rfind("UBSAN_OPTIONS=", 0) == 0 ||
        var.rfind("PATH=", 0) == 0)
      env.push_back(var);
  }
  std::vector<char*> cenv;
  for (std::string& e : env) cenv.push_back(e.data());
  cenv.push_back(nullptr);
  // A child starts in its parent's current folder, so the test moves to the source folder for the
  // spawn and back right after.
  const fs::path before = fs::current_path();
  fs::current_path(TAVLO_SOURCE_DIR);
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, cargv.data(), cenv.data());
  fs::current_path(before);
  posix_spawn_file_actions_destroy(&actions);
  // The read end reports the end of output only when every write end is closed; with this one
  // open, the loop below would wait out its full minute after the child exits.
  close(pipeFds[1]);
  Outcome out;
  if (spawned != 0) {
    close(pipeFds[0]);
    return out;
  }
  // A program that never ends is a failure to report, not a test run that hangs.
  char buf[4096];
  pollfd readable{pipeFds[0], POLLIN, 0};
  while (true) {
    if (poll(&readable, 1, 60'000) <= 0) {
      kill(pid, SIGKILL);
      out.output += "[still running after a minute; stopped]";
      break;
    }
    const ssize_t n = read(pipeFds[0], buf, sizeof buf);
    if (n <= 0) break;
    out.output.append(buf, static_cast<size_t>(n));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A signal gives 128 plus its number, as in a shell: the SIGKILL above, number 9, gives 137.
  out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return out;
}

struct Files {
  // Declared first because members are set in order and the paths below are built from it.
  fs::path dir = fs::path(TAVLO_TEST_OUTPUT_DIR) / "command_inputs";
  fs::path folder = dir / "a_folder";
  fs::path latin1Table = dir / "latin1.tsv";
  fs::path bomPosition = dir / "bom.position";
  fs::path plainPosition = dir / "plain.position";
  fs::path bomTable = dir / "bom.tsv";

  Files() {
    fs::create_directories(folder);
    std::ifstream table(fs::path(TAVLO_SOURCE_DIR) / "assets/text/strings.tsv", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(table)),
                           std::istreambuf_iterator<char>());
    std::ofstream(bomTable, std::ios::binary) << "\xEF\xBB\xBF" << text;
    // The same table with one text in Latin-1, as an editor set to the wrong encoding saves it.
    std::string latin1 = text;
    // The seven bytes become six: a lone E9 opens a three-byte sequence in UTF-8, so the text is
    // no longer valid. Were the word not in the table, replace would throw std::out_of_range and
    // the test would fail.
    const size_t at = latin1.find("Invit\xC3\xA9");
    latin1.replace(at, 7, "Invit\xE9");
    std::ofstream(latin1Table, std::ios::binary) << latin1;
    const char* board = "k . .\n. . .\n. . K\n";
    std::ofstream(plainPosition, std::ios::binary) << board;
    std::ofstream(bomPosition, std::ios::binary) << "\xEF\xBB\xBF" << board;
  }
};

struct BadInput {
  const char* program;  // "tool" or "desktop"
  std::vector<std::string> args;
  const char* message;  // a fragment of the one message printed
};

TEST(CommandInputs, EachBadInputGetsOneClearMessageAndANonZeroExit) {
  const Files f;
  const std::string folder = f.folder.string();
  // nan fails every ordered comparison, so a plain test for 0 or less would let it pass, and inf
  // is above 0 yet no usable length. 18446744073709551616 is 2 to the 64th, one more than an
  // unsigned 64-bit number holds; it is all digits, so it tests the range, while 12x tests what
  // follows the digits.
  const BadInput cases[] = {
      {"desktop", {"--seconds", "nan"}, "--seconds wants a number of seconds above 0"},
      {"desktop", {"--seconds", "inf"}, "--seconds wants a number of seconds above 0"},
      {"desktop", {"--seconds", "-1"}, "--seconds wants a number of seconds above 0"},
      {"desktop", {"--data", ""}, "--data needs a value, not an empty text"},
      {"desktop", {"--data=", "--seconds", "3"}, "--data= needs a folder, not an empty text"},
      {"desktop", {"--data", "--seconds", "3"}, "followed by the option --seconds"},
      {"desktop", {"--data"}, "--data needs a value"},
      {"desktop", {"--level", ""}, "--level needs a value, not an empty text"},
      {"desktop", {"--size", "100x200junk"}, "--size wants WIDTHxHEIGHT"},
      {"tool", {"play", "--seconds", "nan"}, "--seconds wants a number of seconds above 0"},
      {"tool", {"play", "--level", ""}, "--level needs a value, not an empty text"},
      {"tool", {"play", "--seed", "-3"}, "--seed wants a whole number of 0 or more, not -3"},
      {"tool", {"play", "--seed", "99999999999999999999"}, "--seed wants a whole number"},
      {"desktop", {"--seed", "12x"}, "--seed wants a whole number of 0 or more, not 12x"},
      {"desktop", {"--seed", "18446744073709551616"}, "--seed wants a whole number"},
      {"tool", {"demo", "--seconds", "inf"}, "--seconds wants a number of seconds above 0"},
      {"tool", {"demo", "--data", ""}, "--data needs a value, not an empty text"},
      {"tool", {"perft", "12"}, "depth 12 is above 7"},
      {"tool", {"perft", "1", "--position", folder}, "a_folder: is a folder, not a file"},
      {"tool", {"perft", "1", "--position", ""}, "--position needs a value, not an empty text"},
      {"tool", {"replay", folder}, "a_folder: is a folder, not a file"},
      {"tool", {"replay", "no_such.record"}, "no_such.record: cannot be opened"},
      {"tool", {"text", "check", folder}, "a_folder: is a folder, not a file"},
      {"tool", {"text", "check", f.latin1Table.string()}, "is not UTF-8 text"},
      {"tool", {"replay", "--content"}, "--content needs a value"},
  };
  for (const BadInput& c : cases) {
    std::string shown = c.program;
    // Quoted, so an empty argument still shows in the trace, as ''.
    for (const std::string& a : c.args) shown += " '" + a + "'";
    SCOPED_TRACE(shown);
    const Outcome out =
        RunProgram(std::string(c.program) == "tool" ? TAVLO_TOOL_PATH : TAVLO_DESKTOP_PATH, c.args);
    EXPECT_NE(out.exitCode, 0);
    // -1 would pass the check for a non-zero exit, so a program that never started is ruled out
    // separately.
    EXPECT_NE(out.exitCode, -1) << "did not run";
    EXPECT_NE(out.output.find(c.message), std::string::npos) << out.output;
    // One message: no list of follow-on complaints after the first.
    EXPECT_LE(std::count(out.output.begin(), out.output.end(), '\n'), 3) << out.output;
  }
}

TEST(CommandInputs, AByteOrderMarkIsTakenTheSameByEveryReader) {
  const Files f;
  // Both files hold the same board, so equal output shows that the mark changed nothing.
  const Outcome plain =
      RunProgram(TAVLO_TOOL_PATH, {"perft", "2", "--position", f.plainPosition.string()});
  const Outcome marked =
      RunProgram(TAVLO_TOOL_PATH, {"perft", "2", "--position", f.bomPosition.string()});
  EXPECT_EQ(plain.exitCode, 0) << plain.output;
  EXPECT_EQ(marked.exitCode, 0) << marked.output;
  EXPECT_EQ(marked.output, plain.output);
  const Outcome table = RunProgram(TAVLO_TOOL_PATH, {"text", "check", f.bomTable.string()});
  EXPECT_EQ(table.exitCode, 0) << table.output;
}

}  // namespace
