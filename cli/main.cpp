// The halfplane command-line tool.

#include "cli/Cli.h"
#include "output/FileOutput.h"

#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <pthread.h>
#include <streambuf>
#include <unistd.h>

#ifdef HALFPLANE_WITH_QT
#include "output/qt/QtSurface.h"

#include <QGuiApplication>

#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bitmaps and PDF pages are drawn by Qt, which needs an application object.
// It is created only when a command first draws, on the offscreen platform
// unless the user chose another, so the tool runs without a display.
class LazyQtCanvasFactory final : public halfplane::CanvasFactory {
public:
    explicit LazyQtCanvasFactory(char* programName) : programName_(programName) {}

    std::unique_ptr<halfplane::BitmapCanvas> makeBitmap(int width, int height) const override
    {
        ensureApplication();
        return factory_.makeBitmap(width, height);
    }
    std::unique_ptr<halfplane::PrintedPage> makePage(const std::string& pdfPath) const override
    {
        ensureApplication();
        return factory_.makePage(pdfPath);
    }
    std::unique_ptr<halfplane::PictureFile> makePictureFile(halfplane::PictureFormat format, int width, int height,
                                                            double scale) const override
    {
        ensureApplication();
        return factory_.makePictureFile(format, width, height, scale);
    }

private:
    void ensureApplication() const
    {
        if (app_) return;
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        argv_[0] = programName_;
        // Qt looks into the runtime folder once while it starts (for a
        // sandbox's flatpak-info) and, without XDG_RUNTIME_DIR, makes one
        // (/tmp/runtime-USER) that outlives the tool. The tool needs none:
        // Qt is shown an empty private folder that is removed as soon as
        // Qt has started.
        std::string folder;
        if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
            const char* tmp = std::getenv("TMPDIR");
            folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/halfplane-XXXXXX";
            const halfplane::TemporaryBeingMade making;
            if (mkdtemp(folder.data())) {
                halfplane::listTemporary(folder);
                setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
            } else {
                folder.clear();
            }
        }
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
        if (!folder.empty()) {
            unsetenv("XDG_RUNTIME_DIR");
            rmdir(folder.c_str());
            halfplane::unlistTemporary(folder);
        }
    }

    char* programName_;
    mutable int argc_ = 1;
    mutable char* argv_[2] = {nullptr, nullptr};
    mutable std::unique_ptr<QGuiApplication> app_;
    halfplane::QtCanvasFactory factory_;
};

} // namespace
#endif

namespace {

// SIGINT, SIGTERM and SIGHUP end the tool as they would have, but first
// remove the temporary files it made (the files it replaces stay as they
// were until their temporary files are complete).
void endOnSignal(int signalNumber)
{
    halfplane::removeTemporaryFilesNow();
    std::signal(signalNumber, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signalNumber);
}

void removeTemporaryFilesOnSignals()
{
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction previous {};
        // A signal ignored when the tool started (nohup) stays ignored.
        if (sigaction(s, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = endOnSignal;
        sigemptyset(&action.sa_mask);
        sigaction(s, &action, nullptr);
    }
}

// A stream buffer that takes nothing: standard output when the tool was
// started with it closed, so that writing to it fails as to a full disk.
class ClosedOutput final : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// Whether the descriptor was open; a closed one is opened on /dev/null, so
// that no file the tool opens takes its number.
bool keepOpen(int fd, int flags)
{
    if (fcntl(fd, F_GETFD) != -1) return true;
    const int opened = open("/dev/null", flags | O_CLOEXEC);
    if (opened >= 0 && opened != fd) {
        dup2(opened, fd);
        close(opened);
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // Before any thread starts, so that every thread has the handlers.
    removeTemporaryFilesOnSignals();
    keepOpen(0, O_RDONLY);
    const bool outputOpen = keepOpen(1, O_WRONLY);
    keepOpen(2, O_WRONLY);
    std::ios::sync_with_stdio(false);
    ClosedOutput closed;
    std::streambuf* const standardOutput = std::cout.rdbuf();
    if (!outputOpen) std::cout.rdbuf(&closed);
#ifdef HALFPLANE_WITH_QT
    // Qt's own diagnostics (a painter that could not begin, a font looked
    // up) stay out of the tool's output: its messages say what failed.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const LazyQtCanvasFactory canvases(argv[0]);
    int status = halfplane::runCli(argc, argv, std::cout, std::cerr, std::cin, &canvases);
#else
    int status = halfplane::runCli(argc, argv, std::cout, std::cerr, std::cin);
#endif
    // What went to standard output counts only when it arrived: a full disk
    // or a closed descriptor is a failure like any file's.
    std::cout.flush();
    if (!std::cout && status == 0) {
        std::cerr << "halfplane: cannot write standard output\n";
        status = 2;
    }
    std::cout.rdbuf(standardOutput);
    return status;
}
