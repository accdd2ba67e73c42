// The halfplane tool's files under faults, run as the command line runs it:
// every writer (text, PiCTeX, bitmap, PDF of each view) against device
// nodes, symbolic links, a full file system, unwritable and absurd paths,
// read-only files, the user's own files beside the target; several outputs
// of one command; standard output that cannot be written; and the smaller
// faults of names and messages.

#include "output/PicTexWriter.h"
#include "tests/output/FileFaults.h"
#include "tests/support/CliRun.h"
#include "tests/support/LatexHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace halfplane;
using namespace halfplane::test_support;

namespace {

// One output mode of the tool, given as the argument list that comes before the target path; name
// is only the label that SCOPED_TRACE shows, and drawnByQt marks the entries that available()
// drops when SetUp finds no Qt drawing.
struct Writer {
    const char* name;
    // The last element is always the output flag; tests read it back with args.back() to spot PDF
    // and to build the usage message, so it must stay last.
    std::vector<std::string> args; // the file path follows
    // True for every SVG, PNG, bitmap and PDF entry, false for text, CSV, PiCTeX and TikZ, so a
    // build without Qt still runs eight of the eighteen writers.
    bool drawnByQt;
};

// The table is a function-local static, built once on first use and shared by every test;
// available() copies from it rather than changing it.
const std::vector<Writer>& writers()
{
    static const std::vector<Writer> all = {
        {"table text", {"arvello", "table", "0", "--txt"}, false},
        {"table CSV", {"arvello", "table", "0", "--csv"}, false},
        {"curve PiCTeX", {"arvello", "curve", "0", "--tex"}, false},
        {"contour PiCTeX", {"arvello", "contour", "blocks=1", "contourResolution=10", "--tex"}, false},
        {"mesh text", {"arvello", "mesh", "blocks=2", "squaresPerBlock=1", "--txt"}, false},
        {"curve TikZ", {"arvello", "curve", "0", "--tikz"}, false},
        {"contour TikZ", {"arvello", "contour", "blocks=1", "contourResolution=10", "--tikz"}, false},
        {"mesh TikZ", {"arvello", "mesh", "blocks=2", "squaresPerBlock=1", "--tikz"}, false},
        {"curve SVG", {"arvello", "curve", "0", "--svg"}, true},
        {"contour SVG", {"arvello", "contour", "blocks=1", "contourResolution=10", "--svg"}, true},
        {"curve PNG", {"arvello", "curve", "0", "--png"}, true},
        {"mesh PNG", {"arvello", "mesh", "blocks=2", "squaresPerBlock=1", "--scale", "0.5", "--png"}, true},
        {"curve bitmap", {"arvello", "curve", "0", "--bmp"}, true},
        {"mesh bitmap", {"arvello", "mesh", "blocks=2", "squaresPerBlock=1", "--bmp"}, true},
        {"table PDF", {"arvello", "table", "0", "--pdf"}, true},
        {"curve PDF", {"arvello", "curve", "0", "--pdf"}, true},
        {"contour PDF", {"arvello", "contour", "blocks=1", "contourResolution=10", "--pdf"}, true},
        {"mesh PDF", {"arvello", "mesh", "blocks=2", "squaresPerBlock=1", "--pdf"}, true},
    };
    return all;
}

// Fixture shared by the tests that run the tool as a separate process; each test gets a fresh
// ScratchFolder, and SetUp decides once per test whether the Qt-drawn writers can run.
class FileFaults : public ::testing::Test {
protected:
    // The scratch folder is made in the constructor, so it exists before SetUp checks its path and
    // writes the probe file into it.
    FileFaults() : scratch("file_faults") {}

    void SetUp() override
    {
        // Stops the test before any target path is built from an empty scratch path.
        ASSERT_FALSE(scratch.path.empty());
        // A build without Qt has no bitmaps and pages: those writers are left out.
        const ShellRun probe = halfplane({"arvello", "curve", "0", "--bmp", scratch.file("probe.bmp")});
        withQt = probe.status == 0;
        // The probe file is removed because several tests compare namesIn(scratch.path) against an
        // exact list, which would otherwise also hold probe.bmp.
        std::filesystem::remove(scratch.file("probe.bmp"));
    }

    // The writers this build has.
    std::vector<Writer> available() const
    {
        // Returns a copy, keeping every writer when withQt is set and only those with drawnByQt
        // false otherwise.
        std::vector<Writer> w;
        for (const Writer& x : writers())
            if (withQt || !x.drawnByQt) w.push_back(x);
        return w;
    }

    // Runs the tool through the shell; `redirect` is appended as it stands
    // (standard output goes to /dev/null unless it redirects it), `prefix`
    // goes before it (a change of user).
    ShellRun halfplane(const std::vector<std::string>& args, const std::string& redirect = "",
                       const std::string& prefix = "") const
    {
        // The prefix is put in front exactly as given, with no space added, so a user-change
        // prefix must end in its own separator; the binary path and each argument are quoted so
        // spaces and TeX specials reach the tool unchanged.
        std::string command = prefix + shellQuoted(HALFPLANE_CLI_PATH);
        for (const std::string& a : args) command.append(" ").append(shellQuoted(a));
        // With no redirect, standard output is discarded; a redirect replaces that default
        // entirely, so ">&-" really closes it and ">file" captures it.
        command.append(" ").append(redirect.empty() ? ">/dev/null" : redirect);
        return runShell(command, scratch.file(".stderr"));
    }
    // The target path is appended after the writer's own arguments, so it always follows the
    // output flag directly; standard output is left at its default.
    ShellRun write(const Writer& w, const std::string& path, const std::string& prefix = "") const
    {
        std::vector<std::string> args = w.args;
        args.push_back(path);
        return halfplane(args, "", prefix);
    }

    ScratchFolder scratch;
    // Stays false until SetUp's probe succeeds.
    bool withQt = false;
};

// The message of a file that cannot be written, with the system's reason.
std::string cannotWrite(const std::string& path, const std::string& reason)
{
    // Tests compare the whole of standard error against this, so the tool must print exactly one
    // line: for example, cannotWrite("/s/dev.full", "No space left on device") gives "halfplane:
    // cannot write '/s/dev.full': No space left on device\n".
    return "halfplane: cannot write '" + path + "': " + reason + "\n";
}

} // namespace

TEST_F(FileFaults, DeviceNodesAndLinksIntoProcAreWrittenThroughAndStayWhatTheyWere)
{
    // An empty result means both device nodes were made in the scratch folder; anything else is
    // the reason given for the skip.
    const std::string why = scratch.makeNullAndFull("dev.null", "dev.full");
    if (!why.empty()) GTEST_SKIP() << why;
    // The link target is relative, so it resolves inside the scratch folder to the null device
    // made just above.
    ASSERT_EQ(symlink("dev.null", scratch.file("null.link").c_str()), 0);
    // What /dev/stdout is: a link into /proc, made privately.
    ASSERT_EQ(symlink("/proc/self/fd/1", scratch.file("stdout.link").c_str()), 0);
    for (const Writer& w : available()) {
        SCOPED_TRACE(w.name);
        // The full device accepts the open but fails the write, so the tool has to report the
        // failure of the write itself, with status 2 and the system's reason.
        const ShellRun full = write(w, scratch.file("dev.full"));
        EXPECT_EQ(full.status, 2);
        EXPECT_EQ(full.err, cannotWrite(scratch.file("dev.full"), "No space left on device"));
        EXPECT_EQ(write(w, scratch.file("dev.null")).status, 0);
        EXPECT_EQ(write(w, scratch.file("null.link")).status, 0);
        // After all three writes, each node and the link must still be what it was: a writer that
        // replaced its target with a regular file would fail these checks.
        EXPECT_TRUE(isCharacterDevice(scratch.file("dev.full")));
        EXPECT_TRUE(isCharacterDevice(scratch.file("dev.null")));
        EXPECT_TRUE(isSymlink(scratch.file("null.link")));

        std::vector<std::string> args = w.args;
        args.push_back(scratch.file("stdout.link"));
        // Standard output is redirected to out.file, so inside the tool's process /proc/self/fd/1,
        // and with it stdout.link, leads to out.file, which is where the drawing ends up.
        const ShellRun out = halfplane(args, ">" + shellQuoted(scratch.file("out.file")));
        EXPECT_EQ(out.status, 0) << out.err;
        EXPECT_TRUE(isSymlink(scratch.file("stdout.link")));
        // (The curve command's report goes to the same standard output.)
        const std::string written = contentOf(scratch.file("out.file"));
        // A PDF is recognised by its "%%EOF" trailer, since the curve report shares the stream;
        // the other writers only have to put more than 100 bytes there.
        if (w.args.back() == "--pdf") EXPECT_NE(written.find("%%EOF"), std::string::npos);
        else EXPECT_GT(written.size(), 100u);
    }
    // Checked once after every writer has run: the exact listing shows that no writer left a
    // temporary or stray file beside any of the targets.
    EXPECT_EQ(namesIn(scratch.path),
              (std::vector<std::string>{"dev.full", "dev.null", "null.link", "out.file", "stdout.link"}));
}

TEST_F(FileFaults, ALinkedFileIsReplacedAndTheLinkKept)
{
    for (const Writer& w : available()) {
        SCOPED_TRACE(w.name);
        // Everything is rebuilt at the start of each writer's round so that each one starts from
        // the same layout.
        writeFile(scratch.file("real.out"), "old\n");
        ASSERT_EQ(symlink("real.out", scratch.file("link.out").c_str()), 0);
        // A dangling link: the file it points to is made.
        ASSERT_EQ(symlink("made.out", scratch.file("dangling.out").c_str()), 0);
        ASSERT_EQ(write(w, scratch.file("link.out")).status, 0);
        ASSERT_EQ(write(w, scratch.file("dangling.out")).status, 0);
        EXPECT_TRUE(isSymlink(scratch.file("link.out")));
        EXPECT_TRUE(isSymlink(scratch.file("dangling.out")));
        // The link must still point to real.out, so the writer replaced the content at the end of
        // the link rather than the link itself.
        EXPECT_EQ(std::filesystem::read_symlink(scratch.file("link.out")), "real.out");
        EXPECT_NE(contentOf(scratch.file("real.out")), "old\n");
        // made.out exists only because writing through the dangling link created the file it
        // names.
        EXPECT_GT(contentOf(scratch.file("made.out")).size(), 100u);
        EXPECT_EQ(namesIn(scratch.path),
                  (std::vector<std::string>{"dangling.out", "link.out", "made.out", "real.out"}));
        // Without this cleanup the next round's symlink() calls would fail on the names that are
        // still there, and their ASSERTs would stop the test.
        for (const char* name : {"real.out", "link.out", "dangling.out", "made.out"})
            std::filesystem::remove(scratch.file(name));
    }
}

TEST_F(FileFaults, AFullDiskFailsAndLeavesTheGoodFile)
{
    // The callback fills the folder before it is used; good.out then stands for a user's file that
    // a failed write must not damage.
    const std::string why = scratch.mountFullFileSystem(
        "full", [](const std::filesystem::path& dir) { writeFile((dir / "good.out").string(), "the good file\n"); });
    if (!why.empty()) GTEST_SKIP() << why;
    const std::string good = scratch.file("full/good.out");
    for (const Writer& w : available()) {
        SCOPED_TRACE(w.name);
        const ShellRun r = write(w, good);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, cannotWrite(good, "No space left on device")); // and nothing of Qt's
        // The target keeps its old content when the new content does not fit, so a failed write
        // never truncates the user's file.
        EXPECT_EQ(contentOf(good), "the good file\n");
        // Only the mount's filler and the user's file remain, so nothing partial is left behind
        // after each failure.
        EXPECT_EQ(namesIn(scratch.path / "full"), (std::vector<std::string>{"filler", "good.out"}));
    }
}

TEST_F(FileFaults, NoPathEndsTheProcess)
{
    std::filesystem::create_directories(scratch.path / "dir.out");
    // One name of 300 characters plus ".out", longer than the usual limit of 255 bytes for a
    // single name.
    const std::string longName = scratch.file(std::string(300, 'n') + ".out");
    std::string longPath = scratch.path.string();
    while (longPath.size() < 5000) longPath += "/deep";
    // Five targets: a name that is too long, a path that is too long, an existing folder, a file
    // in a folder that does not exist, and the folder again with a trailing slash.
    std::vector<std::string> paths = {longName, longPath + "/x.out", scratch.file("dir.out"),
                                      scratch.file("nodir/x.out"), scratch.file("dir.out") + "/"};
    for (const Writer& w : available()) {
        for (const std::string& path : paths) {
            SCOPED_TRACE(std::string(w.name) + " " + path.substr(0, 100));
            const ShellRun r = write(w, path);
            EXPECT_EQ(r.status, 2);
            // Signal 0 means the tool exited by itself with status 2 rather than being killed,
            // which is what the test name promises.
            EXPECT_EQ(r.signal, 0);
            // rfind with start 0 only matches at position 0, so this is a prefix test.
            EXPECT_EQ(r.err.rfind("halfplane: ", 0), 0u) << r.err;
            // The message stays under 420 bytes and on a single line, so the 5000-character path
            // cannot be quoted in full.
            EXPECT_LT(r.err.size(), 420u);
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
        }
    }
    // Not one of the failed writes created a file, and the existing folder is still empty.
    EXPECT_EQ(namesIn(scratch.path), (std::vector<std::string>{"dir.out"}));
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path / "dir.out"));

    // A folder the user may not write into.
    std::string why;
    // On success the result is the command prefix that runs the tool as an unprivileged user;
    // otherwise why holds the reason used in the skip.
    const std::optional<std::string> asNobody = asUnprivileged(why);
    if (!asNobody) GTEST_SKIP() << "the unwritable folder needs an unprivileged user: " << why;
    scratch.openToEveryone();
    // If that user cannot even run --help, any later failure would come from the binary being
    // unreachable and not from the unwritable folder, so the test skips instead.
    if (halfplane({"--help"}, ">/dev/null", *asNobody).status != 0)
        GTEST_SKIP() << "nobody cannot run " << HALFPLANE_CLI_PATH;
    for (const Writer& w : available()) {
        SCOPED_TRACE(w.name);
        const ShellRun r = write(w, scratch.file("dir.out/x.out"), *asNobody);
        EXPECT_EQ(r.status, 2);
        // The whole of standard error has to be the single line naming the target and "Permission
        // denied".
        EXPECT_EQ(r.err, cannotWrite(scratch.file("dir.out/x.out"), "Permission denied"));
    }
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path / "dir.out"));
}

TEST_F(FileFaults, ReadOnlyFilesAreRefusedAndReplacedFilesKeepTheirMode)
{
    // The test's own user replaces files and keeps their mode (root may
    // replace a read-only file, as it may write one).
    for (const Writer& w : available()) {
        // Both modes are writable by the owner but differ in the bits for group and others; a
        // replaced file that did not copy the old mode would not match both.
        for (const unsigned mode : {0640u, 0604u}) {
            SCOPED_TRACE(std::string(w.name) + " " + std::to_string(mode));
            writeFile(scratch.file("kept.out"), "old\n", mode);
            ASSERT_EQ(write(w, scratch.file("kept.out")).status, 0);
            EXPECT_NE(contentOf(scratch.file("kept.out")), "old\n");
            // The new content must arrive while the file keeps exactly the mode it had before.
            EXPECT_EQ(modeOf(scratch.file("kept.out")), mode);
        }
    }

    std::string why;
    const std::optional<std::string> asNobody = asUnprivileged(why);
    if (!asNobody) GTEST_SKIP() << "read-only files need an unprivileged user: " << why;
    if (halfplane({"--help"}, ">/dev/null", *asNobody).status != 0)
        GTEST_SKIP() << "nobody cannot run " << HALFPLANE_CLI_PATH;
    scratch.openToEveryone();
    for (const Writer& w : available()) {
        SCOPED_TRACE(w.name);
        // Read-only for everyone, so the unprivileged user cannot write it; it is remade in each
        // round because it is removed at the end of the round.
        writeFile(scratch.file("ro.out"), "keep\n", 0444);
        const ShellRun r = write(w, scratch.file("ro.out"), *asNobody);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, cannotWrite(scratch.file("ro.out"), "Permission denied"));
        // On refusal both the content and the mode stay as they were.
        EXPECT_EQ(contentOf(scratch.file("ro.out")), "keep\n");
        EXPECT_EQ(modeOf(scratch.file("ro.out")), 0444u);
        std::filesystem::remove(scratch.file("ro.out"));
    }
}

TEST_F(FileFaults, TemporaryFilesNeverTouchTheUsersFiles)
{
    // The user's files with the names temporary files once had.
    const std::vector<std::string> users = {"out.out.drawing", "out.out.part", "out.out.tmp"};
    for (const Writer& w : available()) {
        SCOPED_TRACE(w.name);
        // Rewritten in every round, so a writer that changed one of them would be caught in its
        // own round.
        for (const std::string& name : users) writeFile(scratch.file(name), "mine\n");
        ASSERT_EQ(write(w, scratch.file("out.out")).status, 0);
        for (const std::string& name : users) EXPECT_EQ(contentOf(scratch.file(name)), "mine\n") << name;
        // The exact listing also shows that the successful write left no temporary file of its
        // own.
        EXPECT_EQ(namesIn(scratch.path),
                  (std::vector<std::string>{"out.out", "out.out.drawing", "out.out.part", "out.out.tmp"}));
        // Removed so that the next writer creates out.out again instead of replacing it.
        std::filesystem::remove(scratch.file("out.out"));
    }

    // A failed write removes only what it made: here an empty folder and a
    // file of the user beside the target stay.
    const std::string why = scratch.mountFullFileSystem("full", [](const std::filesystem::path& dir) {
        // An empty folder and a file of the user carrying temporary-style names are placed on the
        // full file system before the failing writes.
        std::filesystem::create_directories(dir / "out.out.part");
        writeFile((dir / "out.out.drawing").string(), "mine\n");
    });
    if (!why.empty()) GTEST_SKIP() << why;
    for (const Writer& w : available()) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(write(w, scratch.file("full/out.out")).status, 2);
        // After each failure the listing is unchanged: the user's folder and file survive, and
        // nothing made by the writer remains.
        EXPECT_EQ(namesIn(scratch.path / "full"),
                  (std::vector<std::string>{"filler", "out.out.drawing", "out.out.part"}));
    }
}

TEST_F(FileFaults, SeveralOutputsAreWrittenAllOrNothing)
{
    // The reason is not acted on yet: cases that do not need the full disk still run, and the skip
    // is reported only at the end.
    const std::string full = scratch.mountFullFileSystem("full", [](const std::filesystem::path&) {});
    struct Case {
        std::vector<std::string> args;
        bool drawnByQt, needsFullDisk;
        // Matched with find, so only this part of the message has to appear in standard error.
        const char* message; // a part of the message
    };
    // ok is reset to "old\n" before each case; a case passes only if that content survives,
    // whichever of its outputs fails.
    const std::string ok = scratch.file("ok.out");
    const std::string same = scratch.file("same.pdf");
    // Cases with the missing folder nodir can fail before anything is written, while the cases on
    // full fail only when the second file is written, and even then ok must keep its old content.
    const Case cases[] = {
        {{"arvello", "curve", "0", "--tex", ok, "--bmp", scratch.file("nodir/x.bmp")}, true, false, "cannot write"},
        {{"arvello", "table", "0", "--txt", ok, "--pdf", scratch.file("nodir/x.pdf")}, true, false, "cannot write"},
        {{"arvello", "mesh", "--tex", ok, "--txt", scratch.file("nodir/x.txt")}, false, false, "cannot write"},
        // Writing the second file fails only when it is written.
        {{"arvello", "curve", "0", "--tex", ok, "--pdf", scratch.file("full/x.pdf")}, true, true, "cannot write"},
        {{"arvello", "table", "0", "--txt", ok, "--pdf", scratch.file("full/x.pdf")}, true, true, "cannot write"},
        {{"arvello", "mesh", "blocks=2", "--tex", ok, "--txt", scratch.file("full/x.txt")},
         false,
         true,
         "cannot write"},
        {{"arvello", "contour", "blocks=1", "--tex", ok, "--bmp", scratch.file("full/x.bmp")},
         true,
         true,
         "cannot write"},
        // Two outputs naming one file.
        {{"arvello", "curve", "0", "--tex", same, "--pdf", same}, true, false, "--tex and --pdf name the same file"},
        {{"arvello", "curve", "0", "--tex", same, "--tikz", same}, false, false, "--tex and --tikz name the same file"},
        {{"arvello", "mesh", "--svg", same, "--png", same}, true, false, "--svg and --png name the same file"},
        {{"arvello", "contour", "blocks=1", "--tikz", ok, "--svg", scratch.file("nodir/x.svg")},
         true,
         false,
         "cannot write"},
        {{"arvello", "curve", "0", "--tikz", ok, "--png", scratch.file("full/x.png")}, true, true, "cannot write"},
        {{"arvello", "curve", "0", "--tex", ok, "--bmp", scratch.file("./ok.out")}, true, false, "name the same file"},
        {{"arvello", "table", "0", "--txt", ok, "--pdf", scratch.file("ok.link")}, true, false, "name the same file"},
        {{"arvello", "mesh", "--tex", scratch.file("m.x"), "--txt", scratch.file("m.x")},
         false,
         false,
         "--tex and --txt name the same file"},
    };
    // ok.link reaches ok.out through a relative link, so the tool has to see that --pdf names the
    // same file as --txt.
    ASSERT_EQ(symlink("ok.out", scratch.file("ok.link").c_str()), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args.back());
        // Skips a case that needs Qt when the build has none, or needs the full disk when the
        // mount failed.
        if ((c.drawnByQt && !withQt) || (c.needsFullDisk && !full.empty())) continue;
        writeFile(ok, "old\n");
        const ShellRun r = halfplane(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(contentOf(ok), "old\n");
        // same.pdf and m.x are never created, so a clash of names is refused before either output
        // is written.
        EXPECT_FALSE(std::filesystem::exists(same));
        EXPECT_FALSE(std::filesystem::exists(scratch.file("m.x")));
    }
    // The skip comes last, so every case that could run has already been checked.
    if (!full.empty()) GTEST_SKIP() << "the cases on a full disk: " << full;
}

TEST_F(FileFaults, StandardOutputThatCannotBeWrittenIsAFailure)
{
    // Line i is "0.5 -" followed by 2 + i % 7, so the second value runs from 2 to 8 and back: i =
    // 9 gives "0.5 -4".
    writeFile(scratch.file("points.txt"), [] {
        std::string points;
        for (int i = 0; i < 20000; ++i) points += "0.5 -" + std::to_string(2 + i % 7) + "\n";
        return points;
    }());
    // Each command writes something to standard output, including the curve one that also writes
    // c.tex, since its report goes to standard output too.
    const std::vector<std::vector<std::string>> commands = {{"arvello"},
                                                            {"arvello", "--json"},
                                                            {"merrow", "--state"},
                                                            {"tellurin", "--points", scratch.file("points.txt")},
                                                            {"ostrel", "table", "0"},
                                                            {"arvello", "curve", "0", "--tex", scratch.file("c.tex")},
                                                            {"--help"}};
    // The nodes are made only once; if that fails, the closed-output checks still run and the
    // device checks are skipped.
    const std::string why = scratch.makeNullAndFull("dev.null", "dev.full");
    for (const auto& args : commands) {
        SCOPED_TRACE(args.back());
        // ">&-" makes the shell close descriptor 1 before the tool starts.
        const ShellRun closed = halfplane(args, ">&-");
        EXPECT_EQ(closed.status, 2);
        EXPECT_EQ(closed.err, "halfplane: cannot write standard output\n");
        if (!why.empty()) continue;
        const ShellRun full = halfplane(args, ">" + shellQuoted(scratch.file("dev.full")));
        EXPECT_EQ(full.status, 2);
        EXPECT_EQ(full.err, "halfplane: cannot write standard output\n");
        const ShellRun null = halfplane(args, ">" + shellQuoted(scratch.file("dev.null")));
        // The null device takes every byte, so the same command succeeds with nothing on standard
        // error.
        EXPECT_EQ(null.status, 0);
        EXPECT_EQ(null.err, "");
    }
    // Nothing written to a closed standard output is no failure.
    EXPECT_EQ(halfplane({"arvello", "table", "0", "--txt", scratch.file("t.txt")}, ">&-").status, 0);
    // Placed last so that every closed-output check above has already counted.
    if (!why.empty()) GTEST_SKIP() << "the full and the null device: " << why;
}

TEST_F(FileFaults, NamesWithoutABaseAndHugeWordsAreUsageErrors)
{
    std::filesystem::create_directories(scratch.path / "dir");
    // The trailing slash makes the name a folder with no file name in it.
    const std::string dir = scratch.file("dir") + "/";
    for (const Writer& w : available()) {
        SCOPED_TRACE(w.name);
        const ShellRun r = write(w, dir);
        EXPECT_EQ(r.status, 2);
        // The message names the writer's own flag, taken from args.back(), together with the
        // folder as given.
        EXPECT_EQ(r.err, "halfplane: " + w.args.back() + " needs a file name, not the directory '" + dir + "'\n");
    }
    // None of the refused writes created anything inside the folder.
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path / "dir"));
    // A name without an extension still gets the default one.
    ASSERT_EQ(halfplane({"arvello", "curve", "0", "--tex", scratch.file("dir/foo")}).status, 0);
    EXPECT_EQ(namesIn(scratch.path / "dir"), std::vector<std::string>{"foo.tex"});

    // A huge word is quoted cut to a readable length (the valid names may
    // follow it).
    const std::string huge(100000, 'w');
    // The single line holds "1 " and then ten million digits ending in "x".
    writeFile(scratch.file("huge.txt"), "1 " + std::string(10'000'000, '7') + "x\n");
    // The huge word stands in every position the parser reads: the program, a bare word, an
    // assignment name, an assignment value, a table or curve index, a trailing argument, after
    // --screen, as the contour variable, and as the content of a points file.
    const std::vector<std::vector<std::string>> words = {{huge},
                                                         {"arvello", huge},
                                                         {"arvello", huge + "=1"},
                                                         {"arvello", "approxIncluded=" + huge},
                                                         {"arvello", "table", huge},
                                                         {"arvello", "curve", huge},
                                                         {"arvello", "curve", "0", huge},
                                                         {"arvello", "contour", "--screen", huge},
                                                         {"arvello", "contour", "contourVariable=" + huge},
                                                         {"arvello", "--points", scratch.file("huge.txt")}};
    for (const auto& args : words) {
        const ShellRun r = halfplane(args);
        EXPECT_EQ(r.status, 2);
        // Standard error stays under 300 bytes, so the word is quoted only in a shortened form;
        // the first 300 bytes are shown on failure.
        EXPECT_LT(r.err.size(), 300u) << r.err.substr(0, 300);
    }
}

TEST(PicTexNames, TeXSpecialsInTheNameStillCompile)
{
    // This plain test has its own scratch folder and runs the tool through run() instead of the
    // fixture's shell.
    ScratchFolder scratch("pictex_names");
    // Nine TeX specials, each between two of the letters a to j.
    const std::string name = "a%b}c#d$e&f~g_h^i{j";
    const std::vector<std::vector<std::string>> commands = {
        {"merrow", "curve", "2", "--tex"},
        {"arvello", "contour", "blocks=1", "contourResolution=10", "--tex"},
        {"ostrel", "mesh", "blocks=2", "--tex"}};
    for (auto args : commands) {
        SCOPED_TRACE(args[1]);
        // The specials are in the file name itself; the label that the file carries is derived
        // from it.
        args.push_back(scratch.file(name + ".tex"));
        const CliRun r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string tex = contentOf(scratch.file(name + ".tex"));
        // Each special becomes "-", so "a%b}c#d$e&f~g_h^i{j" gives the label
        // "Fig:a-b-c-d-e-f-g-h-i-j".
        EXPECT_TRUE(contains(tex, " \\label{Fig:a-b-c-d-e-f-g-h-i-j}\n"));
        // The figure has to get through a real LaTeX run with PiCTeX; on failure the log is shown.
        const halfplane::testing::LatexResult latex = halfplane::testing::compilePicTexFigure(tex);
        EXPECT_TRUE(latex.ok) << latex.log;
    }
    // A backslash (a folder separator to the file names) and control
    // characters are replaced too.
    EXPECT_EQ(PicTexWriter::labelText("x\\y\nz\tw"), "x-y-z-w");
}
