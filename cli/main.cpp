// The halfplane command-line tool.

#include "cli/Cli.h"

#include <iostream>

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

private:
    void ensureApplication() const
    {
        if (app_) return;
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
            // Qt warns without a runtime directory; give it a private one.
            const std::string dir = "/tmp/runtime-" + std::to_string(getuid());
            mkdir(dir.c_str(), 0700);
            setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        }
        argv_[0] = programName_;
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }

    char* programName_;
    mutable int argc_ = 1;
    mutable char* argv_[2] = {nullptr, nullptr};
    mutable std::unique_ptr<QGuiApplication> app_;
    halfplane::QtCanvasFactory factory_;
};

} // namespace
#endif

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
#ifdef HALFPLANE_WITH_QT
    const LazyQtCanvasFactory canvases(argv[0]);
    const int status = halfplane::runCli(argc, argv, std::cout, std::cerr, std::cin, &canvases);
#else
    const int status = halfplane::runCli(argc, argv, std::cout, std::cerr, std::cin);
#endif
    std::cout.flush();
    return status;
}
