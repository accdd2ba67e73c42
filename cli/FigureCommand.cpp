// `contour` and `mesh`: the figures window's drawing without a window. The
// settings are typed as into the parameter dialogs, the outputs named on the
// command line stand for the save dialogs, and the printed page goes into a
// PDF file.

#include "cli/ViewCommands.h"

#include "output/FileOutput.h"
#include "output/NumberedFileName.h"
#include "programs/Program.h"
#include "views/figures/logic/FigureActivation.h"
#include "views/figures/logic/FigureSettings.h"
#include "views/figures/logic/FigureStyle.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

namespace halfplane {

namespace {

struct FigureRequest {
    std::vector<std::pair<std::string, std::string>> settings;
    std::optional<std::string> tex, bmp, pdf, txt;
    int screenWidth = 1280, screenHeight = 1024;
};

constexpr int smallestScreen = 100;
constexpr int largestScreen = 8000;

// "WxH" with both sides within the admitted screen sizes.
bool readScreenSize(const std::string& text, int& width, int& height)
{
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto side = [](const std::string& s, int& out) {
        if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(s);
        return out >= smallestScreen && out <= largestScreen;
    };
    return side(text.substr(0, x), width) && side(text.substr(x + 1), height);
}

FigureRequest parseFigureArguments(const std::vector<std::string>& args, bool mesh, const FigureStyle& style)
{
    FigureRequest r;
    const char* figure = mesh ? "mesh" : "contour";
    auto fileOption = [&](std::size_t& i, std::optional<std::string>& slot) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) throw CommandError{option + " needs a file name"};
        if (slot) throw CommandError{option + " given twice"};
        slot = args[++i];
        if (slot->empty()) throw CommandError{option + " needs a file name"};
    };
    bool screenGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& w = args[i];
        if (w == "--tex") fileOption(i, r.tex);
        else if (w == "--bmp") fileOption(i, r.bmp);
        else if (w == "--pdf") fileOption(i, r.pdf);
        else if (w == "--txt") {
            if (!mesh) throw CommandError{"--txt is only for the mesh"};
            if (!style.hasMeshTextFile())
                throw CommandError{"--txt: " + style.programName + " has no mesh text file"};
            fileOption(i, r.txt);
        } else if (w == "--screen") {
            if (i + 1 >= args.size()) throw CommandError{"--screen needs WxH"};
            if (screenGiven) throw CommandError{"--screen given twice"};
            screenGiven = true;
            if (!readScreenSize(args[++i], r.screenWidth, r.screenHeight))
                throw CommandError{"--screen takes WxH with sides from " + std::to_string(smallestScreen) + " to " +
                                   std::to_string(largestScreen) + ", not '" + args[i] + "'"};
        } else if (const auto eq = w.find('='); eq != std::string::npos && eq > 0 && w[0] != '-') {
            const std::string name = w.substr(0, eq);
            const bool known = mesh ? (name == "blocks" || name == "squaresPerBlock" || name == "meshFactor")
                                    : (name == "contourVariable" || name == "blocks" || name == "contourResolution" ||
                                       name == "contourInterval");
            if (!known) throw CommandError{"unknown " + std::string(figure) + " setting '" + name + "'"};
            r.settings.emplace_back(name, w.substr(eq + 1));
        } else {
            throw CommandError{"unknown word '" + w + "' after " + figure};
        }
    }
    if (!r.tex && !r.bmp && !r.pdf && !r.txt)
        throw CommandError{std::string(figure) + " needs an output: --tex, --bmp, --pdf" + (mesh ? " or --txt" : "")};
    return r;
}

// The radio group of the contour dialog: 1 to 7, nothing else.
int readContourVariable(const std::string& text)
{
    if (text.size() == 1 && text[0] >= '0' + firstContourVariable && text[0] <= '0' + lastContourVariable)
        return text[0] - '0';
    throw CommandError{"contourVariable takes 1 to 7, not '" + text + "'"};
}

// The grid row of a dialog setting: blocks, then resolution or squares, then
// the interval or factor.
int dialogRowOf(const std::string& name)
{
    if (name == "blocks") return 1;
    if (name == "contourResolution" || name == "squaresPerBlock") return 2;
    return 3;
}

void applySettings(ViewSettings& view, const FigureRequest& r, bool mesh)
{
    for (const auto& [name, value] : r.settings) {
        if (name == "contourVariable") view.contourVariable = readContourVariable(value);
        else if (mesh) commitMeshDialogRow(view, dialogRowOf(name), value);
        else commitContourDialogRow(view, dialogRowOf(name), value);
    }
}

// Whether a file can be created at path (a file that did not exist is not
// left behind).
bool canCreate(const std::string& path)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return false;
    const bool existed = std::filesystem::exists(path, ec);
    bool ok = false;
    {
        std::ofstream probe(path, std::ios::out | std::ios::app);
        ok = static_cast<bool>(probe);
    }
    if (ok && !existed) std::filesystem::remove(path, ec);
    return ok;
}

// A drawing surface that draws nothing: the screen picture when no bitmap
// is asked for, so that a PiCTeX file or a page needs no raster at all.
class NullSurface final : public PlotSurface {
public:
    void moveTo(int, int) override {}
    void lineTo(int, int) override {}
    void textAt(int, int, std::string_view) override {}
    void setPenColour(PenColour) override {}
    void setPenWidth(int) override {}
    void setPenStyle(PenStyle) override {}
    void setFont(FontRole) override {}
    void fillWhite(int, int, int, int) override {}
    void rectangle(int, int, int, int) override {}
    int textWidth(std::string_view text) const override { return 7 * static_cast<int>(text.size()); }
    int textHeight(std::string_view) const override { return 13; }
};

class NullCanvas final : public BitmapCanvas {
public:
    NullCanvas(int w, int h) : w_(w), h_(h) {}
    PlotSurface& surface() override { return surface_; }
    int width() const override { return w_; }
    int height() const override { return h_; }
    bool saveBitmap(const std::string&) override { return false; }

private:
    NullSurface surface_;
    int w_, h_;
};

// The printed page into a PDF file, drawn beside it and moved into place
// whole when the page ends, so that a failed page leaves no partial file.
class PdfFilePage final : public PrintedPage {
public:
    PdfFilePage(const CanvasFactory& canvases, std::string path)
        : path_(std::move(path)), drawing_(path_ + ".drawing"), page_(canvases.makePage(drawing_))
    {
    }
    ~PdfFilePage() override
    {
        if (!ended_) {
            page_.reset();
            std::error_code ec;
            std::filesystem::remove(drawing_, ec);
        }
    }
    PlotSurface& surface() override { return page_->surface(); }
    bool begin() override { return page_ && page_->begin(); }
    bool end() override
    {
        ended_ = true;
        const bool drawn = page_ && page_->end();
        page_.reset();
        std::error_code ec;
        if (!drawn) {
            std::filesystem::remove(drawing_, ec);
            return false;
        }
        return writeFileWhole(path_, [&](const std::string& temporary) {
            std::filesystem::rename(drawing_, temporary, ec);
            return !ec;
        });
    }
    int pageWidth() const override { return page_->pageWidth(); }
    int pageHeight() const override { return page_->pageHeight(); }

private:
    std::string path_, drawing_;
    std::unique_ptr<PrintedPage> page_;
    bool ended_ = false;
};

} // namespace

void runFigureCommand(ProgramSession& session, const Program& program, bool mesh, const std::vector<std::string>& args,
                      CliIo& io)
{
    const FigureStyle& style = program.figures;
    ProgramState& state = session.state();
    FigureRequest r = parseFigureArguments(args, mesh, style);
    if ((r.bmp || r.pdf) && !io.canvases) throw CommandError{"--pdf/--bmp not available in this build"};
    applySettings(state.view, r, mesh);

    // The paths as a save dialog returns them: with the default extension.
    if (r.tex) r.tex = withDefaultExtension(*r.tex, ".tex");
    if (r.bmp) r.bmp = withDefaultExtension(*r.bmp, ".bmp");
    if (r.txt) r.txt = withDefaultExtension(*r.txt, ".txt");
    for (const std::optional<std::string>* path : {&r.tex, &r.bmp, &r.pdf, &r.txt})
        if (*path && !canCreate(**path)) throw CommandError{"cannot write '" + **path + "'"};

    state.flags.contoursRequested = !mesh;
    state.flags.meshRequested = mesh;
    state.flags.contourPrintRequested = !mesh && r.pdf.has_value();
    state.flags.meshPrintRequested = mesh && r.pdf.has_value();
    state.flags.texRequested = r.tex.has_value();
    state.flags.bmpRequested = r.bmp.has_value();
    state.flags.meshTextRequested = r.txt.has_value();

    const ScreenFigureLayout layout =
        screenFigureLayout(r.screenWidth, r.screenHeight, state.view.blocks, 35, style.screenLayout);
    std::unique_ptr<BitmapCanvas> picture;
    if (r.bmp) picture = io.canvases->makeBitmap(layout.pictureWidth, layout.pictureHeight);
    else picture = std::make_unique<NullCanvas>(layout.pictureWidth, layout.pictureHeight);

    FigureWindowLink window(*picture);
    window.screenWidth = r.screenWidth;
    window.screenHeight = r.screenHeight;
    if (r.pdf) window.openPrinter = [&]() -> std::unique_ptr<PrintedPage> { return std::make_unique<PdfFilePage>(*io.canvases, *r.pdf); };
    window.askSavePath = [&](FigureOutput output, const std::string&) {
        switch (output) {
        case FigureOutput::PicTex: return r.tex.value_or("");
        case FigureOutput::Bitmap: return r.bmp.value_or("");
        case FigureOutput::MeshText: return r.txt.value_or("");
        case FigureOutput::Printer: break;
        }
        return std::string();
    };

    const FigureActivationResult result = runFigureActivation(session, style, window);
    if (!result.failures.empty()) {
        const FigureFailure& f = result.failures.front();
        throw CommandError{f.output == FigureOutput::Printer ? "cannot write '" + r.pdf.value_or("") + "'" : f.message()};
    }
}

} // namespace halfplane
