// The point list of --points read as a stream: sources that are not lists
// (a folder, a file whose reading fails, a device that never ends a line)
// are refused with their reason, no exception leaves the tool, and a list's
// length does not decide the memory it takes.

#include "cli/Cli.h"
#include "cli/PointList.h"
#include "tests/output/FileFaults.h"
#include "tests/support/CliRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <sys/resource.h>

using namespace halfplane;
using namespace halfplane::test_support;

namespace {

// A stream buffer that gives `good` and then fails as `fault` says: a
// system error (EIO), another exception, or a plain end of input.
class FailingBuffer final : public std::streambuf {
public:
    enum class Fault { SystemError, OtherException };
    FailingBuffer(std::string good, Fault fault) : good_(std::move(good)), fault_(fault)
    {
        setg(good_.data(), good_.data(), good_.data() + good_.size());
    }

protected:
    int_type underflow() override
    {
        if (fault_ == Fault::SystemError) throw std::system_error(EIO, std::generic_category());
        throw std::runtime_error("the buffer broke");
    }

private:
    std::string good_;
    Fault fault_;
};

} // namespace

TEST(PointStream, AFailingStreamIsAReadErrorWithItsReason)
{
    // Several pieces of good lines first, so that the fault comes mid-list.
    std::string good;
    for (int i = 0; i < 200000; ++i) good += "1 -2\n";
    struct Case {
        FailingBuffer::Fault fault;
        bool exceptionsOn; // the stream itself asked to throw on badbit
        const char* reason;
    };
    const Case cases[] = {{FailingBuffer::Fault::SystemError, false, "Input/output error"},
                          {FailingBuffer::Fault::SystemError, true, "Input/output error"},
                          {FailingBuffer::Fault::OtherException, false, "the buffer broke"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        {
            FailingBuffer buffer(good, c.fault);
            std::istream in(&buffer);
            if (c.exceptionsOn) in.exceptions(std::ios::badbit);
            const PointListResult r = readPointList(in);
            EXPECT_EQ(r.error.kind, PointListError::Kind::Read);
            EXPECT_EQ(r.error.message, c.reason);
            EXPECT_TRUE(r.xy.empty());
        }
        {
            FailingBuffer buffer(good, c.fault);
            std::istream in(&buffer);
            EXPECT_EQ(checkPointList(in).message, c.reason);
        }
        // The whole tool on such a standard input: status 2, nothing written.
        FailingBuffer buffer(good, c.fault);
        std::istream in(&buffer);
        if (c.exceptionsOn) in.exceptions(std::ios::badbit);
        const char* argv[] = {"halfplane", "arvello", "--points", "-"};
        std::ostringstream out, err;
        EXPECT_EQ(runCli(4, argv, out, err, in), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), std::string("halfplane: cannot read standard input: ") + c.reason + "\n");
    }
}

TEST(PointStream, LongLinesPiecesAndTheByteOrderMark)
{
    // A line of more than 1 MiB is named, wherever it starts; one of exactly
    // 1 MiB (blanks around a point) is read.
    const std::string longest = std::string(longestPointLine - 4, ' ') + "1 -2";
    std::string list = "# head\n1 -1\n";
    for (int i = 0; i < 70000; ++i) list += "0.5 -2\n";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {list + std::string(longestPointLine + 1, '7') + "\n", "line 70003: longer than 1 MiB"},
        {list + std::string(3 * longestPointLine, 'x'), "line 70003: longer than 1 MiB"},
        {std::string(5 * longestPointLine, '\0'), "line 1: longer than 1 MiB"},
        {list + longest + "\n" + longest, ""},
        {"\xEF\xBB\xBF"
         "1 -1\n2 \x1B[31mred\n",
         "line 2: not a finite number: ?[31mred"},
        {"1 -1\n\xEF\xBB\xBF"
         "2 -1\n",
         "line 2: not a finite number: ???2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        std::istringstream in(c.text);
        const PointListResult r = readPointList(in);
        EXPECT_EQ(r.error.message, c.error);
        std::istringstream again(c.text);
        EXPECT_EQ(checkPointList(again).message, c.error);
    }
    std::istringstream in(list + longest + "\n" + longest);
    const PointListResult r = readPointList(in);
    ASSERT_EQ(r.lines.size(), 70003u);
    EXPECT_EQ(r.lines[0], 2);
    EXPECT_EQ(r.lines.back(), 70004);
    EXPECT_EQ(r.xy.back(), -2.0);

    std::istringstream marked("\xEF\xBB\xBF"
                              "1 -1\n");
    EXPECT_EQ(readPointList(marked).xy, (std::vector<double>{1.0, -1.0}));
    const CliRun tool = run({"arvello", "--points", "-"}, "\xEF\xBB\xBF# x\n1 -1\n");
    EXPECT_EQ(tool.status, 0) << tool.err;
    EXPECT_EQ(std::count(tool.out.begin(), tool.out.end(), '\n'), 2);
}

TEST(PointStream, SourcesThatAreNoListAreRefusedWithTheirReason)
{
    ScratchFolder scratch("point_stream");
    ASSERT_FALSE(scratch.path.empty());
    std::filesystem::create_directories(scratch.path / "dir");
    ASSERT_EQ(symlink("/proc/self/mem", scratch.file("mem").c_str()), 0);
    const std::string tool = shellQuoted(HALFPLANE_CLI_PATH);
    struct Case {
        std::string command;
        std::string err;
    };
    std::vector<Case> cases = {
        {tool + " arvello --points " + shellQuoted(scratch.file("dir")),
         "cannot read '" + scratch.file("dir") + "': Is a directory"},
        {tool + " arvello --points " + shellQuoted(scratch.file("dir") + "/"),
         "cannot read '" + scratch.file("dir") + "/': Is a directory"},
        {tool + " arvello --points .", "cannot read '.': Is a directory"},
        {tool + " arvello --points " + shellQuoted(scratch.file("nothing")),
         "cannot read '" + scratch.file("nothing") + "': No such file or directory"},
        {tool + " arvello --points " + shellQuoted(scratch.file("mem")),
         "cannot read '" + scratch.file("mem") + "': Input/output error"},
        {tool + " arvello --points - <" + shellQuoted(scratch.file("dir")),
         "cannot read standard input: Is a directory"},
        // A pipe that never ends a line.
        {"yes 7 | tr -d '\\n' | " + tool + " arvello --points -", "standard input, line 1: longer than 1 MiB"},
    };
    const std::string why = scratch.makeDevice("zero", 1, 5);
    if (why.empty())
        cases.push_back({tool + " arvello --points " + shellQuoted(scratch.file("zero")),
                         scratch.file("zero") + ", line 1: longer than 1 MiB"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const ShellRun r = runShell("cd " + shellQuoted(scratch.file("dir")) + " && " + c.command + " >/dev/null",
                                    scratch.file(".stderr"));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "halfplane: " + c.err + "\n");
    }
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path / "dir"));
    if (!why.empty()) GTEST_SKIP() << "the zero device: " << why;
}

// The tool's peak memory for a list of n lines, read from a file or from a
// pipe (a second process's fresh count: the children's maximum of the
// forked helper).
long peakKilobytes(const ScratchFolder& scratch, int n, bool pipe)
{
    const std::string list = scratch.file("list" + std::to_string(n));
    if (!std::filesystem::exists(list)) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += std::to_string(0.25 + (i % 1000) * 0.01) + " -" + std::to_string(1.5 + (i % 777) * 0.01) + "\n";
        writeFile(list, text);
    }
    const std::string command =
        pipe ? "cat " + shellQuoted(list) + " | " + shellQuoted(HALFPLANE_CLI_PATH) + " arvello --points - >/dev/null"
             : shellQuoted(HALFPLANE_CLI_PATH) + " arvello --points " + shellQuoted(list) + " >/dev/null";
    int channel[2];
    if (::pipe(channel) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        ::close(channel[0]);
        const int status = std::system(command.c_str());
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        const long kb = status == 0 ? usage.ru_maxrss : -1;
        [[maybe_unused]] const ssize_t w = ::write(channel[1], &kb, sizeof kb);
        _exit(0);
    }
    ::close(channel[1]);
    long kb = -1;
    if (::read(channel[0], &kb, sizeof kb) != sizeof kb) kb = -1;
    ::close(channel[0]);
    waitpid(child, nullptr, 0);
    return kb;
}

TEST(PointStream, MemoryDoesNotGrowWithTheList)
{
    // AddressSanitizer keeps freed blocks in quarantine, so the peak grows
    // with what was read, whatever the reader holds (g++ and clang say that
    // it is on in their own ways).
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "no memory measure under AddressSanitizer";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "no memory measure under AddressSanitizer";
#endif
#endif
    ScratchFolder scratch("point_memory");
    ASSERT_FALSE(scratch.path.empty());
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "pipe" : "file");
        // The peak of a run also holds what the threads happened to have in
        // flight (more under load), so the larger list is measured twice and
        // its smaller peak compared.
        const long small = peakKilobytes(scratch, 150000, pipe);
        const long first = peakKilobytes(scratch, 800000, pipe);
        const long second = peakKilobytes(scratch, 800000, pipe);
        const long large = first > 0 && second > 0 ? std::min(first, second) : -1;
        ASSERT_GT(small, 0);
        ASSERT_GT(large, 0);
        // The whole list in memory would take some 30 MB more (its text, the
        // points and their lines).
        EXPECT_LT(large - small, 8 * 1024) << small << " KB, then " << large << " KB";
    }
}
