// Writing files whole without harming what a path names: what a path may
// be written, a FIFO written through, a batch that puts its files in place
// together, and the names that count as one file.

#include "output/FileOutput.h"
#include "tests/output/FileFaults.h"

#include <gtest/gtest.h>

#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace halfplane;
using namespace halfplane::test_support;

TEST(FileOutput, WhatAPathMayBeWritten)
{
    ScratchFolder s("file_output_paths");
    std::filesystem::create_directories(s.path / "dir");
    writeFile(s.file("file.txt"), "x");
    ASSERT_EQ(symlink("dir", s.file("dir.link").c_str()), 0);
    ASSERT_EQ(symlink("loop.link", s.file("loop.link").c_str()), 0);
    const struct {
        std::string path;
        bool writable;
    } cases[] = {
        {s.file("new.txt"), true},
        {s.file("file.txt"), true},
        {s.file("dir.link/new.txt"), true},
        {s.file("dir"), false},
        {s.file("dir.link"), false},
        {s.file("dir") + "/", false},
        {s.file("dir") + "/.", false},
        {s.file("dir") + "/..", false},
        {s.file("none/new.txt"), false},
        {s.file("file.txt/new.txt"), false},
        {s.file(std::string(300, 'n')), false},
        {s.file("loop.link"), false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(canWriteOutput(c.path), c.writable) << c.path;
        EXPECT_EQ(writeTextFile(c.path, "new\n"), c.writable) << c.path;
    }
    EXPECT_EQ(namesIn(s.path), (std::vector<std::string>{"dir", "dir.link", "file.txt", "loop.link", "new.txt"}));
    EXPECT_EQ(namesIn(s.path / "dir"), std::vector<std::string>{"new.txt"});
}

TEST(FileOutput, AFifoIsWrittenThroughAndStaysAFifo)
{
    ScratchFolder s("file_output_fifo");
    const std::string fifo = s.file("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = contentOf(fifo); });
    const std::string text(200000, 'f'); // more than the pipe holds
    EXPECT_TRUE(writeTextFile(fifo, text));
    reader.join();
    EXPECT_EQ(received, text);
    struct stat st {};
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(namesIn(s.path), std::vector<std::string>{"pipe"});
}

TEST(FileOutput, ABatchPutsItsFilesInPlaceTogetherOrNotAtAll)
{
    ScratchFolder s("file_output_batch");
    writeFile(s.file("a.txt"), "old a\n");
    {
        FileBatch batch;
        EXPECT_TRUE(writeTextFile(s.file("a.txt"), "new a\n"));
        EXPECT_TRUE(writeTextFile(s.file("b.txt"), "new b\n"));
        EXPECT_EQ(contentOf(s.file("a.txt")), "old a\n"); // not yet
        EXPECT_FALSE(std::filesystem::exists(s.file("b.txt")));
        // Dropped without a commit.
    }
    EXPECT_EQ(contentOf(s.file("a.txt")), "old a\n");
    EXPECT_EQ(namesIn(s.path), std::vector<std::string>{"a.txt"});
    {
        FileBatch batch;
        EXPECT_TRUE(writeTextFile(s.file("a.txt"), "new a\n"));
        EXPECT_TRUE(writeTextFile(s.file("b.txt"), "new b\n"));
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_EQ(contentOf(s.file("a.txt")), "new a\n");
    EXPECT_EQ(contentOf(s.file("b.txt")), "new b\n");

    // A full device fails when it is written, before any file is replaced.
    const std::string why = s.makeDevice("dev.full", 1, 7);
    if (!why.empty()) GTEST_SKIP() << why;
    {
        FileBatch batch;
        EXPECT_TRUE(writeTextFile(s.file("a.txt"), "newer a\n"));
        EXPECT_TRUE(writeTextFile(s.file("dev.full"), "anything\n"));
        EXPECT_FALSE(batch.commit());
        EXPECT_EQ(batch.failedPath(), s.file("dev.full"));
    }
    EXPECT_EQ(contentOf(s.file("a.txt")), "new a\n");
    EXPECT_TRUE(isCharacterDevice(s.file("dev.full")));
    EXPECT_EQ(namesIn(s.path), (std::vector<std::string>{"a.txt", "b.txt", "dev.full"}));
}

TEST(FileOutput, NamesOfTheSameFile)
{
    ScratchFolder s("file_output_same");
    std::filesystem::create_directories(s.path / "dir");
    writeFile(s.file("a.txt"), "a");
    writeFile(s.file("b.txt"), "b");
    ASSERT_EQ(symlink("a.txt", s.file("a.link").c_str()), 0);
    ASSERT_EQ(symlink("dir", s.file("dir.link").c_str()), 0);
    const struct {
        std::string a, b;
        bool same;
    } cases[] = {
        {s.file("a.txt"), s.file("a.txt"), true},
        {s.file("a.txt"), s.file("./a.txt"), true},
        {s.file("a.txt"), s.file("a.link"), true},
        {s.file("a.txt"), s.file("dir/../a.txt"), true},
        {s.file("dir/new.txt"), s.file("dir.link/new.txt"), true},
        {s.file("new.txt"), s.file("./new.txt"), true},
        {s.file("a.txt"), s.file("b.txt"), false},
        {s.file("a.txt"), s.file("new.txt"), false},
        {s.file("new.txt"), s.file("dir/new.txt"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(namesSameFile(c.a, c.b), c.same) << c.a << " " << c.b;
}

// A signal that ends the process while temporary files come and go leaves
// none behind, wherever it falls: between making a file and listing it, and
// on whichever thread its handler runs. The child makes and drops files on
// its first thread; by the round, it has no other thread, or a second one
// that only waits (the kernel may give the signal to either), or a second
// one that alone takes the signal. A handler on the second thread takes its
// time to end the process after the removal, as the tool's does when it
// raises the signal again: the first thread, still running, must make no
// file meanwhile.
TEST(FileOutput, AnEndingSignalLeavesNoTemporaryFileWhereverItFalls)
{
    ScratchFolder s("file_output_signal");
    const std::string target = s.file("out.txt");
    for (int round = 0; round < 300; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            struct sigaction action {};
            action.sa_handler = [](int) {
                removeTemporaryFilesNow();
                const timespec aWhile{0, 2'000'000};
                nanosleep(&aWhile, nullptr);
                _exit(0);
            };
            sigemptyset(&action.sa_mask);
            sigaction(SIGTERM, &action, nullptr);
            if (round % 3 != 0) std::thread([] { pause(); }).detach();
            if (round % 3 == 2) {
                sigset_t term;
                sigemptyset(&term);
                sigaddset(&term, SIGTERM);
                pthread_sigmask(SIG_BLOCK, &term, nullptr);
            }
            for (;;) {
                OutputFile f;
                if (f.open(target)) f.discard();
            }
        }
        usleep(300 + 97 * (round % 11));
        kill(child, SIGTERM);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(namesIn(s.path).empty()) << "round " << round << ": " << namesIn(s.path).front();
    }
}
