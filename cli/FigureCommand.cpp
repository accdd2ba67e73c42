// `contour` and `mesh`: the figures window's drawing without a window. The
// settings are typed as into the parameter dialogs, the outputs named on the
// command line stand for the save dialogs, and the printed page goes into a
// PDF file.

#include "cli/ViewCommands.h"

#include "programs/named/ProgramHelp.h"
#include "model/NumberText.h"

#include "output/FileOutput.h"
#include "output/NumberedFileName.h"
#include "output/PicTexWriter.h"
#include "output/TikzWriter.h"
#include "programs/Program.h"
#include "views/figures/logic/FigureActivation.h"
#include "views/figures/logic/FigureExport.h"
#include "views/figures/logic/FigureSettings.h"
#include "views/figures/logic/FigureStyle.h"

#include <algorithm>
#include <optional>

namespace halfplane {

namespace {

struct FigureRequest {
    std::vector<std::pair<std::string, std::string>> settings;
    std::optional<std::string> tex, bmp, pdf, txt;
    PictureOutputs pictures;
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
        if (readPictureOption(args, i, r.pictures)) continue;
        if (w == "--tex") fileOption(i, r.tex);
        else if (w == "--bmp") fileOption(i, r.bmp);
        else if (w == "--pdf") fileOption(i, r.pdf);
        else if (w == "--txt") {
            if (!mesh) throw CommandError{"--txt is only for the mesh"};
            if (!style.hasMeshTextFile()) throw CommandError{"--txt: " + style.programName + " has no mesh text file"};
            fileOption(i, r.txt);
        } else if (w == "--screen") {
            if (i + 1 >= args.size()) throw CommandError{"--screen needs WxH"};
            if (screenGiven) throw CommandError{"--screen given twice"};
            screenGiven = true;
            if (!readScreenSize(args[++i], r.screenWidth, r.screenHeight))
                throw CommandError{"--screen takes WxH with sides from " + std::to_string(smallestScreen) + " to " +
                                   std::to_string(largestScreen) + ", not '" + shownWord(args[i]) + "'"};
        } else if (const auto eq = w.find('='); eq != std::string::npos && eq > 0 && w[0] != '-') {
            const std::string name = w.substr(0, eq);
            std::vector<std::string> names;
            for (const FigureSetting& s : mesh ? meshSettings() : contourSettings()) names.emplace_back(s.name);
            if (std::find(names.begin(), names.end(), name) == names.end())
                throw CommandError{"unknown " + std::string(figure) + " setting '" + shownWord(name) + "'" +
                                   didYouMean(name, names) + "; the settings are " + listed(names)};
            const std::string value = w.substr(eq + 1);
            if (name != "contourVariable" && name != "contourLabels" && !isCellNumber(value))
                throw CommandError{shownWord(w) + ": '" + shownWord(value) + "' is not a decimal number"};
            r.settings.emplace_back(name, value);
        } else {
            throw CommandError{"unknown word '" + shownWord(w) + "' after " + figure};
        }
    }
    if (!r.tex && !r.bmp && !r.pdf && !r.txt && !r.pictures.any())
        throw CommandError{std::string(figure) + " needs an output: --tex, --tikz, --bmp, --svg, --png, --pdf" +
                           (mesh ? " or --txt" : "")};
    return r;
}

// The radio group of the contour dialog: 1 to 7, nothing else.
int readContourVariable(const std::string& text)
{
    if (text.size() == 1 && text[0] >= '0' + firstContourVariable && text[0] <= '0' + lastContourVariable)
        return text[0] - '0';
    throw CommandError{"contourVariable takes 1 to 7, not '" + shownWord(text) + "'"};
}

// The grid row of a dialog setting: blocks, then resolution or squares, then
// the interval or factor.
int dialogRowOf(const std::string& name)
{
    if (name == "blocks") return 1;
    if (name == "contourResolution" || name == "squaresPerBlock") return 2;
    return 3;
}

// Commits the settings as typed into the dialogs; returns a line for each
// value the dialog's range changed.
std::vector<std::string> applySettings(ViewSettings& view, const FigureRequest& r, bool mesh)
{
    std::vector<std::string> corrections;
    for (const auto& [name, value] : r.settings) {
        if (name == "contourVariable") {
            view.contourVariable = readContourVariable(value);
            continue;
        }
        if (name == "contourLabels") {
            // The dialog's check box: on or off, nothing in between.
            if (value != "0" && value != "1")
                throw CommandError{"contourLabels takes 0 or 1, not '" + shownWord(value) + "'"};
            view.contourLabels = value == "1" ? 1 : 0;
            continue;
        }
        if (mesh) commitMeshDialogRow(view, dialogRowOf(name), value);
        else commitContourDialogRow(view, dialogRowOf(name), value);
        for (const FigureSetting& s : mesh ? meshSettings() : contourSettings()) {
            if (s.name != name) continue;
            const double used = s.valueIn(view);
            if (used != readCellNumber(value))
                corrections.push_back(name + "=" + shownWord(value) + ": " + formatShortestRoundTrip(used) + " used (" + name +
                                      " is " + formatShortestRoundTrip(s.lowest) + " to " + formatShortestRoundTrip(s.highest) +
                                      (s.whole ? ", its leading digits" : "") + ")");
        }
    }
    return corrections;
}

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

} // namespace

void runFigureCommand(ProgramSession& session, const Program& program, bool mesh, const std::vector<std::string>& args,
                      CliIo& io)
{
    const FigureStyle& style = program.figures;
    ProgramState& state = session.state();
    FigureRequest r = parseFigureArguments(args, mesh, style);
    if ((r.bmp || r.pdf) && !io.canvases) throw CommandError{"--pdf/--bmp not available in this build"};
    if ((r.pictures.svg || r.pictures.png) && !io.canvases)
        throw CommandError{"--svg/--png not available in this build"};
    const std::vector<std::string> corrections = applySettings(state.view, r, mesh);
    if (io.reportCorrections) io.reportCorrections(corrections);

    // The paths as a save dialog returns them: with the default extension;
    // every one is checked before anything is drawn.
    std::vector<NamedOutput> outputs;
    auto named = [&](const char* option, std::optional<std::string>& path, const char* extension) {
        if (!path) return;
        const std::string given = *path;
        if (*extension) path = withDefaultExtension(*path, extension);
        outputs.push_back({option, given, *path});
    };
    named("--tex", r.tex, ".tex");
    named("--bmp", r.bmp, ".bmp");
    named("--pdf", r.pdf, "");
    named("--txt", r.txt, ".txt");
    namePictureOutputs(r.pictures, outputs);
    checkOutputs(outputs);

    state.flags.contoursRequested = !mesh;
    state.flags.meshRequested = mesh;
    state.flags.contourPrintRequested = !mesh && r.pdf.has_value();
    state.flags.meshPrintRequested = mesh && r.pdf.has_value();
    state.flags.texRequested = r.tex.has_value();
    state.flags.bmpRequested = r.bmp.has_value();
    state.flags.meshTextRequested = r.txt.has_value();

    const ScreenFigureLayout layout =
        screenFigureLayout(r.screenWidth, r.screenHeight, state.view.blocks, 35, style.screenLayout);
    // Pictures too large for memory are refused before anything is drawn.
    if (r.pictures.png) checkPictureSize("--png", layout.geometry.W, layout.geometry.H, r.pictures.scale.value_or(1.0));
    if (r.bmp) checkPictureSize("--bmp", layout.pictureWidth, layout.pictureHeight, 1.0);
    std::unique_ptr<BitmapCanvas> picture;
    if (r.bmp) picture = io.canvases->makeBitmap(layout.pictureWidth, layout.pictureHeight);
    else picture = std::make_unique<NullCanvas>(layout.pictureWidth, layout.pictureHeight);

    FigureWindowLink window(*picture);
    window.screenWidth = r.screenWidth;
    window.screenHeight = r.screenHeight;
    // The page writes its PDF file whole when it ends (CanvasFactory::makePage).
    if (r.pdf) window.openPrinter = [&] { return io.canvases->makePage(*r.pdf); };
    window.askSavePath = [&](FigureOutput output, const std::string&) {
        switch (output) {
        case FigureOutput::PicTex: return r.tex.value_or("");
        case FigureOutput::Bitmap: return r.bmp.value_or("");
        case FigureOutput::MeshText: return r.txt.value_or("");
        case FigureOutput::Printer: break;
        }
        return std::string();
    };

    // The files are put in place together when all of them were written.
    FileBatch files;
    // The TikZ, SVG and PNG files draw the figure again on their own, before
    // the window's sequence (which may clear a one-file zero-contour mark).
    const FigureKind kind = mesh ? FigureKind::Mesh : FigureKind::Contour;
    // Corners of a contour grid without a value, as every drawing of the
    // figure finds them (a command draws at least one); named once.
    int undefinedCorners = 0;
    if (r.pictures.tikz) {
        TikzWriter writer;
        const std::string& path = *r.pictures.tikz;
        if (!writer.create(path) ||
            !writeFigureTeX(writer, session.solver(), style, kind, baseNameOf(path), &undefinedCorners))
            throw CommandError{cannotWrite(path)};
    }
    for (auto [path, format] :
         {std::pair{&r.pictures.svg, PictureFormat::Svg}, std::pair{&r.pictures.png, PictureFormat::Png}}) {
        if (!*path) continue;
        // The figure itself: the window's drawing area, not the whole screen.
        const int w = layout.geometry.W, h = layout.geometry.H;
        writePictureOutput(io, format, **path, w, h, r.pictures.scale.value_or(1.0), [&](PlotSurface& surface) {
            drawFigurePicture(surface, layout.geometry, w, h, session.solver(), style, kind, &undefinedCorners);
        });
    }
    if (r.tex || r.bmp || r.pdf || r.txt) {
        const FigureActivationResult result = runFigureActivation(session, style, window);
        if (!result.failures.empty()) {
            const FigureFailure& f = result.failures.front();
            throw CommandError{cannotWrite(f.output == FigureOutput::Printer ? r.pdf.value_or("") : f.path)};
        }
        undefinedCorners = result.undefinedContourCorners; // 0 for a mesh
        if (!result.denseTexFile.empty())
            io.err << "halfplane: warning: " << picTexMemoryWarning(result.denseTexFile) << "\n";
        if (const int n = result.undefinedMeshTextValues; n > 0)
            io.err << "halfplane: warning: " << n << (n == 1 ? " value" : " values")
                   << " of the mesh text file cannot be formed for these parameters (shown as -)\n";
    }
    if (const int n = undefinedCorners; n > 0)
        io.err << "halfplane: warning: " << n << (n == 1 ? " point" : " points")
               << " of the contour grid have no value for these parameters (no contour passes there)\n";
    if (!files.commit()) throw CommandError{cannotWrite(files.failedPath())};
}

} // namespace halfplane
