/*
 * Runs the built program in a child process through files rather than pipes. The input text is
 * written to one temporary file and rewound to serve as standard input, and two more files receive
 * standard output and error. After the child ends, the parent reads them back and deletes all
 * three. The status stays -1 unless the child exited normally.
 */
#pragma once
// Runs the built halfplane binary (HALFPLANE_CLI_PATH) as a separate
// process, with standard input from a text and both output streams kept.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace halfplane::test_support {

struct BinaryRun {
    int status = -1;
    std::string out, err;
};

inline std::string slurpFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// `args` are the words after "halfplane"; `workingDirectory` empty: the test's own.
inline BinaryRun runBinary(const std::vector<std::string>& args, const std::string& input = "",
                           const std::string& workingDirectory = "")
{
    const char* tmp = std::getenv("TMPDIR");
    std::string names[3];
    int fds[3];
    for (int i = 0; i < 3; ++i) {
        // mkstemp replaces the XXXXXX in place, so names[i] then holds each file's real name.
        names[i] = std::string(tmp && *tmp ? tmp : "/tmp").append("/halfplane-binary-run-XXXXXX");
        fds[i] = ::mkstemp(names[i].data());
    }
    // If the input cannot be written in full, a run with status -1 and empty streams is returned.
    if (::write(fds[0], input.data(), input.size()) != static_cast<ssize_t>(input.size())) return {};
    ::lseek(fds[0], 0, SEEK_SET);
    BinaryRun r;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[0], 0);
        ::dup2(fds[1], 1);
        ::dup2(fds[2], 2);
        // A failed chdir exits with 127, the same code as a failed execv.
        if (!workingDirectory.empty() && ::chdir(workingDirectory.c_str()) != 0) ::_exit(127);
        std::vector<char*> argv;
        std::string path = HALFPLANE_CLI_PATH;
        argv.push_back(path.data());
        // The copies give execv the non-const char pointers it takes.
        std::vector<std::string> copies(args);
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.status = WEXITSTATUS(status);
    for (int i = 0; i < 3; ++i) ::close(fds[i]);
    r.out = slurpFileText(names[1]);
    r.err = slurpFileText(names[2]);
    for (const std::string& n : names) std::remove(n.c_str());
    return r;
}

} // namespace halfplane::test_support
