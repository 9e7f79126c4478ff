// The POSIX half of the test helpers: temporary directories from mkdtemp, and
// programs run with fork and exec.
#include "tests/support/test_support.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The process environment, which Run copies as the base of every child's environment.
extern char** environ;

namespace testsupport {

// Uses TMPDIR when it is set and not empty, else /tmp; mkdtemp turns the six X into a unique name
// and creates the directory, and a failure throws instead of leaving path_ empty.
TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/baketest-XXXXXX";
  // mkdtemp rewrites its argument in place, so it needs a writable, zero-terminated copy of the
  // template.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (::mkdtemp(buf.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = buf.data();
}

// Errors go into ec and are ignored, so the destructor never throws and a half-removed directory
// is simply left.
TempDir::~TempDir() {
  std::error_code ec;
  // Tests may leave read-only directories behind; make them writable first.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // Gives back write and search permission on directories that MakeReadOnly left at 0555;
    // without it remove_all cannot unlink their entries.
    if (it->is_directory(ec)) ::chmod(it->path().c_str(), 0755);
  }
  ::chmod(path_.c_str(), 0755);
  std::filesystem::remove_all(path_, ec);
}

// Output goes to temporary files instead of pipes, so the parent only waits for the child and
// reads afterwards, however much it wrote.
RunResult Run(const std::string& program, const std::vector<std::string>& args,
              const std::string& cwd, const std::vector<std::string>& extra_env) {
  RunResult result;
  char out_name[] = "/tmp/bakeout-XXXXXX";
  char err_name[] = "/tmp/bakeerr-XXXXXX";
  int out_fd = ::mkstemp(out_name);
  int err_fd = ::mkstemp(err_name);
  if (out_fd < 0 || err_fd < 0) throw std::runtime_error("mkstemp failed");

  // argv[0] is the program path; owned_args keeps the strings alive while argv points into them.
  std::vector<std::string> owned_args{program};
  owned_args.insert(owned_args.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : owned_args) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> owned_env;
  for (char** e = environ; *e; ++e) owned_env.emplace_back(*e);
  for (const auto& e : extra_env) {
    // The key keeps its '=', so "PATH=" replaces PATH but not PATHEXT; the match is
    // case-sensitive.
    std::string key = e.substr(0, e.find('=') + 1);
    std::erase_if(owned_env, [&](const std::string& x) { return x.rfind(key, 0) == 0; });
    owned_env.push_back(e);
  }
  std::vector<char*> envp;
  for (auto& e : owned_env) envp.push_back(e.data());
  envp.push_back(nullptr);

  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  // In the child: empty standard input, the capture files as 1 and 2, then 126 if the directory
  // cannot be entered and 127 if exec fails, as a shell reports them.
  if (pid == 0) {
    int in_fd = ::open("/dev/null", O_RDONLY);
    ::dup2(in_fd, 0);
    ::dup2(out_fd, 1);
    ::dup2(err_fd, 2);
    if (::chdir(cwd.c_str()) != 0) ::_exit(126);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  int status = 0;
  // Waits again when a signal interrupts waitpid.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) {
    result.exit_status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signaled = true;
    // A killed child reads like a shell status: SIGSEGV (11) gives 139.
    result.exit_status = 128 + WTERMSIG(status);
  }
  ::close(out_fd);
  ::close(err_fd);
  // The child has exited, so its writes are complete; the files are read by name and then deleted.
  result.out = ReadFile(out_name);
  result.err = ReadFile(err_name);
  ::unlink(out_name);
  ::unlink(err_name);
  return result;
}

std::string NativePath(const std::string& path) { return path; }

void SetEnvironment(const std::string& name, const std::string& value) {
  ::setenv(name.c_str(), value.c_str(), 1);
}

// Root passes permission checks, so a read-only directory does not stop it.
bool PermissionsApply() { return ::geteuid() != 0; }

int FailureCode(Failure failure) {
  switch (failure) {
    case Failure::kNoSuchFile:
    // POSIX reports a missing file and a missing folder alike.
    case Failure::kNoSuchFolder:
      return ENOENT;
    case Failure::kIsDirectory:
      return EISDIR;
  }
  return 0;
}

// 0555 keeps read and search on a directory, so its entries can still be listed and opened.
void MakeReadOnly(const std::string& path) {
  ::chmod(path.c_str(), std::filesystem::is_directory(path) ? 0555 : 0444);
}

void MakeWritable(const std::string& path) {
  ::chmod(path.c_str(), std::filesystem::is_directory(path) ? 0755 : 0644);
}

void MakeExecutable(const std::string& path) { ::chmod(path.c_str(), 0755); }

}  // namespace testsupport
