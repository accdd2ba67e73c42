// Where the halfplane tool writes, run as the command line runs it in a
// private folder: "-" is standard output for every output option, a device
// or FIFO is written as it is named (no extension added), the tool makes
// nothing but its outputs (no runtime folder for Qt), a signal removes the
// temporary files of the run, a file error names its reason, and a name
// close to the longest path is written.

#include "tests/output/FileFaults.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>

using namespace halfplane::test_support;

extern char** environ;

namespace {

class OutputTargets : public ::testing::Test {
protected:
    OutputTargets() : scratch("output_targets") {}
    void SetUp() override
    {
        ASSERT_FALSE(scratch.path.empty());
        std::filesystem::create_directories(scratch.path / "tmp");
        withQt = run("arvello curve 0 --svg probe.svg").status == 0;
        std::filesystem::remove(scratch.file("probe.svg"));
    }

    // Runs `arguments` (shell words, redirections included) in the scratch
    // folder, with a private temporary folder and no runtime folder.
    ShellRun run(const std::string& arguments, const std::string& redirect = ">/dev/null") const
    {
        return runShell("cd " + shellQuoted(scratch.path.string()) +
                            " && env -u XDG_RUNTIME_DIR TMPDIR=" + shellQuoted(scratch.file("tmp")) + " " +
                            shellQuoted(HALFPLANE_CLI_PATH) + " " + arguments + " " + redirect,
                        scratch.file("tmp/.stderr"));
    }

    ScratchFolder scratch;
    bool withQt = false;
};

} // namespace

TEST_F(OutputTargets, DashIsStandardOutputAndDevicesAreWrittenAsNamed)
{
    const std::string why = scratch.makeNullAndFull("null", "full");
    if (!why.empty()) GTEST_SKIP() << why;
    ASSERT_EQ(mkfifo(scratch.file("fifo").c_str(), 0600), 0);
    // What /dev/stdout is, made privately.
    ASSERT_EQ(symlink("/proc/self/fd/1", scratch.file("stdout").c_str()), 0);
    struct Case {
        std::string command; // the file follows
        const char* start;   // of what the file receives
        bool drawnByQt;
    };
    const std::string contour = "arvello contour blocks=1 contourResolution=10 ";
    const Case cases[] = {
        {contour + "--tikz", "% Contours", false},
        {"arvello curve 0 --tex", "\\begin{figure}", false}, // and no report after it
        {"arvello table 0 --csv", "i,x/h,y/h", false},
        {"arvello table 0 --txt", "", false},
        {"arvello mesh blocks=1 --txt", "", false},
        {contour + "--svg", "<?xml", true},
        {"arvello curve 0 --png", "\x89PNG", true},
        {"arvello curve 0 --pdf", "%PDF", true},
        {"arvello mesh blocks=1 --bmp", "BM", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        if (c.drawnByQt && !withQt) continue;
        for (const char* name : {"-", "stdout"}) {
            const ShellRun r = run(c.command + " " + name, ">out.file");
            EXPECT_EQ(r.status, 0) << r.err;
            const std::string out = contentOf(scratch.file("out.file"));
            EXPECT_EQ(out.rfind(c.start, 0), 0u) << out.substr(0, 80);
            EXPECT_GT(out.size(), 100u);
            EXPECT_EQ(out.find("wrote"), std::string::npos);
        }
        // Devices and FIFOs take no extension.
        EXPECT_EQ(run(c.command + " null").status, 0);
        const ShellRun full = run(c.command + " full");
        EXPECT_EQ(full.status, 2);
        EXPECT_NE(full.err.find("': No space left on device"), std::string::npos) << full.err;
        std::thread reader([&] { writeFile(scratch.file("fifo.out"), contentOf(scratch.file("fifo"))); });
        EXPECT_EQ(run(c.command + " fifo").status, 0);
        // A reader still waiting (the tool did not write) is set free.
        if (const int fd = open(scratch.file("fifo").c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) close(fd);
        reader.join();
        EXPECT_EQ(contentOf(scratch.file("fifo.out")).rfind(c.start, 0), 0u);
        EXPECT_GT(contentOf(scratch.file("fifo.out")).size(), 100u);
        EXPECT_EQ(namesIn(scratch.path),
                  (std::vector<std::string>{"fifo", "fifo.out", "full", "null", "out.file", "stdout", "tmp"}));
        EXPECT_TRUE(std::filesystem::is_empty(scratch.path / "tmp"));
    }
    // One output at most goes to standard output.
    const ShellRun two = run(contour + "--tikz - --tex stdout");
    EXPECT_EQ(two.status, 2);
    EXPECT_EQ(two.err, "halfplane: --tex and --tikz both go to standard output, which takes one output\n");
}

TEST_F(OutputTargets, SignalsRemoveTheTemporaryFilesOfTheRun)
{
    if (!withQt) GTEST_SKIP() << "the SVG picture needs Qt";
    ASSERT_EQ(mkfifo(scratch.file("fifo").c_str(), 0600), 0);
    writeFile(scratch.file("a.svg"), "old\n");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        // The FIFO, which nobody reads, is written first when the files are
        // put in place: the run waits there with all its temporary files.
        const std::string tool = HALFPLANE_CLI_PATH, tmp = "TMPDIR=" + scratch.file("tmp");
        std::vector<std::string> words = {tool,
                                          "arvello",
                                          "contour",
                                          "blocks=1",
                                          "contourResolution=10",
                                          "--svg",
                                          scratch.file("a.svg"),
                                          "--tikz",
                                          scratch.file("a.tikz"),
                                          "--tex",
                                          scratch.file("fifo")};
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        ASSERT_EQ(setenv("TMPDIR", scratch.file("tmp").c_str(), 1), 0);
        const int spawned = posix_spawn(&child, tool.c_str(), nullptr, nullptr, argv.data(), environ);
        unsetenv("TMPDIR");
        ASSERT_EQ(spawned, 0);
        // Wait until the three temporary files are there.
        auto temporaries = [&] { return namesIn(scratch.path).size() + namesIn(scratch.path / "tmp").size(); };
        for (int i = 0; i < 3000 && temporaries() < 3 + 3; ++i) usleep(10000);
        EXPECT_EQ(temporaries(), 3u + 3u); // a.svg, fifo, tmp and three temporary files
        kill(child, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), signal);
        }
        EXPECT_EQ(namesIn(scratch.path), (std::vector<std::string>{"a.svg", "fifo", "tmp"}));
        EXPECT_TRUE(std::filesystem::is_empty(scratch.path / "tmp"));
        EXPECT_EQ(contentOf(scratch.file("a.svg")), "old\n");
    }
}

TEST_F(OutputTargets, NothingButTheOutputsIsMade)
{
    if (!withQt) GTEST_SKIP() << "the drawings need Qt";
    // Without XDG_RUNTIME_DIR, Qt would make a runtime folder in TMPDIR.
    ASSERT_EQ(run("arvello curve 0 --png c.png --pdf c.pdf --bmp c.bmp --svg c.svg").status, 0);
    EXPECT_EQ(namesIn(scratch.path), (std::vector<std::string>{"c.bmp", "c.pdf", "c.png", "c.svg", "tmp"}));
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path / "tmp"));
}

TEST_F(OutputTargets, FileErrorsNameTheirReason)
{
    std::filesystem::create_directories(scratch.path / "d.tex");
    ASSERT_EQ(symlink("loop.tex", scratch.file("loop.tex").c_str()), 0);
    const std::string longName(260, 'n');
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {"d.tex", "Is a directory"},
        {"loop.tex", "Too many levels of symbolic links"},
        {"loop.tex/x.tex", "Too many levels of symbolic links"},
        {longName + ".tex", "File name too long"},
        {"none/x.tex", "No such file or directory"},
        {"d.tex/" + longName + "/x.tex", "File name too long"},
    };
    for (const auto& c : cases) {
        for (const char* writer : {"arvello curve 0 --tex ", "arvello table 0 --csv "}) {
            SCOPED_TRACE(writer + c.path.substr(0, 40));
            const ShellRun r = run(writer + shellQuoted(c.path));
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.err, "halfplane: cannot write '" + c.path + "': " + c.reason + "\n");
        }
    }
    EXPECT_EQ(namesIn(scratch.path), (std::vector<std::string>{"d.tex", "loop.tex", "tmp"}));
}

TEST_F(OutputTargets, NamesCloseToTheLongestPathAreWritten)
{
    // Folders that bring the path to 4088 to 4095 bytes (the longest a path
    // may be is 4095): the temporary file's longer name must not be refused.
    std::string folder = scratch.path.string();
    while (folder.size() < 4095 - 300) folder += "/" + std::string(200, 'f');
    std::filesystem::create_directories(folder);
    for (const std::size_t length : {4088u, 4095u}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - folder.size() - 1 - 4, 'a') + ".csv";
        ASSERT_LT(name.size(), 256u);
        const std::string path = folder + "/" + name;
        ASSERT_EQ(path.size(), length);
        const ShellRun r = run("arvello table 0 --csv " + shellQuoted(path));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(contentOf(path).rfind("i,x/h", 0), 0u);
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{name});
        std::filesystem::remove(path);
    }
}
