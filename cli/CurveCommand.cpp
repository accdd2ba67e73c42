// `curve OPTION [--tex F] [--tikz F] [--bmp F] [--svg F] [--png F] [--scale K] [--pdf F]`:
// one option of the curves window written as a PiCTeX or TikZ figure, as the
// 414 x 400 bitmap, SVG or PNG (K times larger) of the screen picture, and
// as the printed page in a PDF file.

#include "cli/ViewCommands.h"

#include "model/EngineeringUnits.h"
#include "model/NumberText.h"
#include "output/TikzWriter.h"
#include "programs/Program.h"
#include "views/curves/logic/CurveDrawing.h"
#include "views/curves/logic/CurveOutputs.h"

#include <cmath>
#include <optional>
#include <sstream>

namespace halfplane {

namespace {

struct CurveRequest {
    int option = 0;
    std::optional<std::string> tex, bmp, pdf;
    PictureOutputs pictures;
    // --gaussian [K]: the Gaussian troughs over the surface settlement in
    // every picture.
    bool gaussian = false;
    std::optional<double> gaussianK;
};

CurveRequest parseCurveRequest(const std::vector<std::string>& args, const CurveProgram& layout)
{
    const int optionCount = static_cast<int>(layout.options.size());
    const std::string range = "0 to " + std::to_string(optionCount - 1);
    if (args.empty()) throw CommandError{"curve needs an OPTION (" + range + ")"};
    const std::string& word = args[0];
    const bool digits = !word.empty() && word.size() <= 4 && word.find_first_not_of("0123456789") == std::string::npos;
    const int option = digits ? std::stoi(word) : -1;
    if (option < 0 || option >= optionCount)
        throw CommandError{"curve OPTION must be " + range + ", not '" + shownWord(word) + "'" +
                           (digits ? " (did you mean " + std::to_string(optionCount - 1) + "?)" : "")};

    CurveRequest r;
    r.option = option;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& w = args[i];
        if (readPictureOption(args, i, r.pictures)) continue;
        if (w == "--gaussian") {
            if (r.gaussian) throw CommandError{"--gaussian given twice"};
            const CurveQuantity q = layout.options[static_cast<std::size_t>(option)].quantity;
            if (q != CurveQuantity::SurfaceUy && q != CurveQuantity::SurfaceUyNormalised)
                throw CommandError{"--gaussian applies to the surface settlement curves, not to curve " + word};
            r.gaussian = true;
            if (i + 1 < args.size() && isCellNumber(args[i + 1])) {
                const double k = readCellNumber(args[++i]);
                if (!(k > 0.0) || !std::isfinite(k))
                    throw CommandError{"--gaussian K must be a positive number, not '" + shownWord(args[i]) + "'"};
                r.gaussianK = k;
            }
            continue;
        }
        std::optional<std::string>* target = w == "--tex"   ? &r.tex
                                             : w == "--bmp" ? &r.bmp
                                             : w == "--pdf" ? &r.pdf
                                                            : nullptr;
        if (!target) throw CommandError{"unknown word '" + shownWord(w) + "' for curve"};
        if (*target) throw CommandError{w + " given twice"};
        if (i + 1 >= args.size() || args[i + 1].empty()) throw CommandError{w + " needs a file name"};
        *target = args[++i];
    }
    if (!r.tex && !r.bmp && !r.pdf && !r.pictures.any())
        throw CommandError{"curve needs --tex F, --tikz F, --bmp F, --svg F, --png F or --pdf F"};
    return r;
}

std::string numberText(double v) { return formatGeneral(v); }

} // namespace

void runCurveCommand(ProgramSession& session, const Program& program, const std::vector<std::string>& args, CliIo& io)
{
    const FieldSolver& solver = session.solver();
    FileNaming& naming = session.state().files;
    const CurvesDefinition& curves = program.curves;
    const CurveProgram layout = curves.program(session.state());
    CurveRequest r = parseCurveRequest(args, layout);
    if ((r.bmp || r.pdf) && !io.canvases) throw CommandError{"--pdf/--bmp not available in this build"};
    if ((r.pictures.svg || r.pictures.png) && !io.canvases)
        throw CommandError{"--svg/--png not available in this build"};

    // Every path is checked before anything is written; the files are then
    // written one by one and put in place together, or none of them. The
    // report goes out only when all of them were written.
    std::vector<NamedOutput> outputs;
    if (r.tex) outputs.push_back({"--tex", *r.tex, withDefaultExtension(*r.tex, ".tex")});
    if (r.bmp) outputs.push_back({"--bmp", *r.bmp, withDefaultExtension(*r.bmp, ".bmp")});
    if (r.pdf) outputs.push_back({"--pdf", *r.pdf, withDefaultExtension(*r.pdf, ".pdf")});
    namePictureOutputs(r.pictures, outputs);
    checkOutputs(outputs);

    if (r.pictures.png)
        checkPictureSize("--png", curvePictureWidth, curvePictureHeight, r.pictures.scale.value_or(1.0));
    FileBatch files;
    std::vector<std::string> written;
    const GaussianOverlay overlay{r.gaussian, r.gaussianK};
    CurveSampling screen = screenCurveSampling(session.state());
    screen.gaussian = overlay;
    auto choose = [](const std::string& path) { return [path](const std::string&) { return path; }; };
    if (r.tex) {
        const CurveSaveOutcome o = saveCurvePicTex(solver, curves, naming, r.option, choose(*r.tex), overlay);
        if (o.result != CurveSaveResult::Saved) throw CommandError{cannotWrite(o.path)};
        written.push_back(o.path);
    }
    if (r.bmp) {
        const auto picture = io.canvases->makeBitmap(curvePictureWidth, curvePictureHeight);
        drawCurvePicture(picture->surface(), solver, curves, r.option, screen);
        const CurveSaveOutcome o = saveCurveBitmap(*picture, naming, choose(*r.bmp));
        if (o.result != CurveSaveResult::Saved) throw CommandError{cannotWrite(o.path)};
        written.push_back(o.path);
    }
    if (r.pictures.tikz) {
        // Labelled with the file's base name, as the PiCTeX figure of a chosen name.
        TikzWriter writer;
        const std::string& path = *r.pictures.tikz;
        if (!writer.create(path) || !writeCurveTeX(writer, solver, curves, r.option, baseNameOf(path), overlay))
            throw CommandError{cannotWrite(path)};
        written.push_back(path);
    }
    const auto drawPicture = [&](PlotSurface& surface) { drawCurvePicture(surface, solver, curves, r.option, screen); };
    for (auto [path, format] :
         {std::pair{&r.pictures.svg, PictureFormat::Svg}, std::pair{&r.pictures.png, PictureFormat::Png}}) {
        if (!*path) continue;
        writePictureOutput(io, format, **path, curvePictureWidth, curvePictureHeight, r.pictures.scale.value_or(1.0),
                           drawPicture);
        written.push_back(**path);
    }
    if (r.pdf) {
        const std::string path = withDefaultExtension(*r.pdf, ".pdf");
        const auto page = io.canvases->makePage(path);
        if (!page || !printCurve(*page, solver, curves, r.option, overlay)) throw CommandError{cannotWrite(path)};
        written.push_back(path);
    }
    if (!files.commit()) throw CommandError{cannotWrite(files.failedPath())};

    const CurvePlot plot = buildCurvePlot(solver, curves, r.option, screenCurveSampling(session.state()));
    const CurveOption& o = layout.options[static_cast<std::size_t>(r.option)];
    std::ostringstream report;
    report << "curve " << r.option << ": " << o.item << '\n';
    // The extreme in the run's units (mm, kPa in engineering units); the
    // scale is the picture's, per unit of the program's own values.
    const ProgramState& state = session.state();
    const bool engineering = showsEngineeringUnits(state);
    const QuantityUnit unit = unitOfCurveQuantity(o.quantity);
    report << "extreme " << numberText(plot.extreme * (engineering ? unitFactor(state, unit) : 1.0));
    if (engineering && unit != QuantityUnit::Ratio) report << ' ' << unitName(unit);
    report << ", scale " << numberText(plot.scale) << ", label "
           << (plot.kind == CurveKind::Profile ? plot.scaleLabel : plot.outerLabel + " " + plot.innerLabel) << '\n';
    if (plot.showsRelativeGroundLoss) report << relativeGroundLossText(plot.relativeGroundLoss) << '\n';
    for (const std::string& path : written) report << "wrote " << path << '\n';
    // Standard output carries the report unless it carries a file.
    for (const NamedOutput& o : outputs)
        if (goesToStandardOutput(o.path)) return;
    io.out << report.str();
}

} // namespace halfplane
