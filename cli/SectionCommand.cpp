// `section (y=Y | x=X) [from=A] [to=B] [samples=N] [quantity=Q] [--approx] [--txt F] [--csv F] [--json]
//  [--tex F] [--tikz F] [--bmp F] [--svg F] [--png F] [--scale K] [--pdf F]`:
// the solution along a horizontal or a vertical line through the soil, as a
// text table, a text file, CSV or JSON, and one quantity of it drawn as the
// curves window draws a section, in the run's unit system.

#include "cli/JsonWriter.h"
#include "cli/ViewCommands.h"

#include "model/EngineeringUnits.h"
#include "model/NumberText.h"
#include "output/PicTexWriter.h"
#include "output/TikzWriter.h"
#include "programs/Program.h"
#include "views/curves/logic/CurveDrawing.h"
#include "views/curves/logic/CurveOutputs.h"
#include "views/curves/logic/Section.h"
#include "views/curves/logic/SectionPicture.h"

#include <optional>
#include <sstream>

namespace halfplane {

namespace {

// The parsed section words: the line with its defaults filled in, the drawn quantity, and optional
// file paths; anyFile lets the parser refuse --json together with any output file.
struct SectionRequest {
    SectionLine line;
    SectionQuantity quantity = SectionQuantity::Uy;
    bool approximate = false;
    bool json = false;
    std::optional<std::string> txt, csv, tex, bmp, pdf;
    PictureOutputs pictures;
    bool anyFile() const { return txt || csv || tex || bmp || pdf || pictures.any(); }
};

// Walks the words once: picture options are taken first by readPictureOption, which may consume a
// following word; a word with a nonempty name before '=' and no leading '-' is a setting; anything
// else is a flag or a file option that takes the next word. The defaults are filled in only after
// the loop.
SectionRequest parseSectionRequest(const std::vector<std::string>& args, const ProgramState& state)
{
    SectionRequest r;
    std::optional<double> y, x, from, to;
    std::optional<int> samples;
    std::optional<SectionQuantity> quantity;
    // Only finite decimal numbers are accepted; the error quotes both the whole word and its
    // value.
    auto number = [](const std::string& word, const std::string& value) {
        const std::optional<double> v = parseFiniteNumber(value);
        if (!v)
            throw CommandError{"section: " + shownWord(word) + ": '" + shownWord(value) + "' is not a decimal number"};
        return *v;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& w = args[i];
        if (readPictureOption(args, i, r.pictures)) continue;
        // eq > 0 rules out "=5", and the leading-dash test keeps an option word that contains '='
        // out of the settings branch.
        if (const std::size_t eq = w.find('='); eq != std::string::npos && eq > 0 && w[0] != '-') {
            const std::string name = w.substr(0, eq), value = w.substr(eq + 1);
            auto once = [&](bool given) {
                if (given) throw CommandError{"section: " + name + "= given twice"};
            };
            if (name == "y" || name == "x") {
                // y and x share one slot, so "y=1 x=2" fails with "section: x= given twice", just
                // as "y=1 y=2" does.
                once(y || x);
                (name == "y" ? y : x) = number(w, value);
            } else if (name == "from") {
                once(from.has_value());
                from = number(w, value);
            } else if (name == "to") {
                once(to.has_value());
                to = number(w, value);
            } else if (name == "samples") {
                once(samples.has_value());
                // At most seven digits are allowed before stol, so stol cannot overflow or throw;
                // "12345678" or "-3" become -1 and fail the range test, as does "1", which is
                // below 2.
                const bool digits =
                    !value.empty() && value.size() <= 7 && value.find_first_not_of("0123456789") == std::string::npos;
                const long n = digits ? std::stol(value) : -1;
                if (n < 2 || n > SectionLine::largestSamples)
                    throw CommandError{"section: " + shownWord(w) + ": samples must be a whole number from 2 to " +
                                       std::to_string(SectionLine::largestSamples)};
                samples = static_cast<int>(n);
            } else if (name == "quantity") {
                once(quantity.has_value());
                // A value that matches no quantity key leaves quantity empty, which the next check
                // turns into an error.
                for (int k = 0; k < sectionQuantityCount; ++k)
                    if (value == sectionQuantityKey(static_cast<SectionQuantity>(k)))
                        quantity = static_cast<SectionQuantity>(k);
                if (!quantity)
                    throw CommandError{"section: " + shownWord(w) +
                                       ": the quantity is one of ux, uy, sxx, syy, sxy, s, t"};
            } else {
                throw CommandError{"section: unknown setting '" + shownWord(w) +
                                   "' (the settings are y, x, from, to, samples, quantity)"};
            }
            continue;
        }
        if (w == "--approx") r.approximate = true;
        else if (w == "--json") {
            if (r.json) throw CommandError{"--json given twice"};
            r.json = true;
        } else {
            // Only these five options are handled here; --tikz, --svg and --png were already taken
            // by readPictureOption.
            std::optional<std::string>* target = w == "--txt"   ? &r.txt
                                                 : w == "--csv" ? &r.csv
                                                 : w == "--tex" ? &r.tex
                                                 : w == "--bmp" ? &r.bmp
                                                 : w == "--pdf" ? &r.pdf
                                                                : nullptr;
            if (!target) throw CommandError{"unknown word '" + shownWord(w) + "' after section"};
            if (*target) throw CommandError{w + " given twice"};
            // An empty following word is refused as well; ++i skips the file name so it is not
            // parsed as a word.
            if (i + 1 >= args.size() || args[i + 1].empty()) throw CommandError{w + " needs a file name"};
            *target = args[++i];
        }
    }
    if (!y && !x) throw CommandError{"section needs the line: y=Y (horizontal) or x=X (vertical)"};
    // JSON goes to standard output as the only result, so it cannot be combined with files.
    if (r.json && r.anyFile()) throw CommandError{"section takes --json or output files, not both"};
    // The defaults in units of h, in m (times H) in engineering units.
    const double H = showsEngineeringUnits(state) ? unitFactor(state, QuantityUnit::Length) : 1.0;
    const SectionDirection direction = y ? SectionDirection::Horizontal : SectionDirection::Vertical;
    // The default ends are in units of h and are scaled by H, while ends given by the user and the
    // line position are taken as they are; with H = 10, a default from of 2 becomes 20.
    r.line = defaultSectionLine(direction, y ? *y : *x);
    r.line.from = from ? *from : r.line.from * H;
    r.line.to = to ? *to : r.line.to * H;
    if (samples) r.line.samples = *samples;
    if (quantity) r.quantity = *quantity;
    // This is checked after the defaults are applied, so a single from= equal to the default end
    // is caught too.
    if (r.line.from == r.line.to) throw CommandError{"section: from= and to= must differ"};
    return r;
}

// Writes the units, the line, the counts of samples left out, the x and y positions, then exact
// and, when present, approx arrays per quantity, with null for samples that are not defined.
std::string sectionJson(const std::string& programName, const SectionValues& v)
{
    JsonWriter j;
    j.beginObject();
    j.key("program");
    j.value(std::string_view(programName));
    // The unit of every column: m, mm and kPa in engineering units; h for
    // positions and "" for values in the program's own units (ux/h, sxx/G).
    j.key("units");
    j.beginObject();
    for (const char* position : {"x", "y"}) {
        j.key(position);
        j.value(std::string_view(v.engineering ? "m" : "h"));
    }
    for (std::size_t k = 0; k < sectionQuantityCount; ++k) {
        const auto q = static_cast<SectionQuantity>(k);
        j.key(sectionQuantityKey(q));
        // A column is "mm" when the PointQuantity at the same index is a displacement, otherwise
        // "kPa"; outside engineering units it is "".
        j.value(std::string_view(v.engineering ? (isDisplacement(static_cast<PointQuantity>(k)) ? "mm" : "kPa") : ""));
    }
    j.endObject();
    j.key("line");
    j.beginObject();
    j.key("direction");
    j.value(std::string_view(v.line.direction == SectionDirection::Horizontal ? "horizontal" : "vertical"));
    // The key for the line's position matches the input setting: y for a horizontal line, x for a
    // vertical one.
    j.key(v.line.direction == SectionDirection::Horizontal ? "y" : "x");
    j.value(v.line.at);
    j.key("from");
    j.value(v.line.from);
    j.key("to");
    j.value(v.line.to);
    j.key("samples");
    j.value(v.line.samples);
    j.endObject();
    j.key("leftOut");
    j.beginObject();
    j.key("insideCavity");
    j.value(v.insideCavity);
    j.key("aboveSurface");
    j.value(v.aboveSurface);
    j.endObject();
    auto array = [&](const char* key, const std::vector<double>& values) {
        j.key(key);
        j.beginArray();
        for (double d : values) j.value(d);
        j.endArray();
    };
    array("x", v.x);
    array("y", v.y);
    // exact is always written; the loop stops before approx when there is no approximation.
    for (const SectionSolution* s : {&v.exact, &v.approx}) {
        if (s == &v.approx && !v.hasApproximation) break;
        j.key(s == &v.exact ? "exact" : "approx");
        j.beginObject();
        for (std::size_t k = 0; k < s->values.size(); ++k) {
            j.key(sectionQuantityKey(static_cast<SectionQuantity>(k)));
            j.beginArray();
            for (std::size_t i = 0; i < s->values[k].size(); ++i) {
                if (s->defined[k][i]) j.value(s->values[k][i]);
                else j.null();
            }
            j.endArray();
        }
        j.endObject();
    }
    j.endObject();
    return j.text();
}

} // namespace

// Parses and validates the request, then samples the section once. Every output name is checked
// before anything is written. After that it writes JSON, the text table, or the requested files,
// in that order of preference.
void runSectionCommand(ProgramSession& session, const Program& program, const std::vector<std::string>& args, CliIo& io)
{
    const ProgramState& state = session.state();
    const SectionRequest r = parseSectionRequest(args, state);
    const std::string& name = program.tables.programName;
    // --approx is refused when the solver has no approximation to show.
    if (r.approximate && !session.solver().hasApproximation())
        throw CommandError{name + " has no approximate solution"};
    // Bitmap, PDF, SVG and PNG need io.canvases; a build without it refuses them before any
    // sampling.
    if ((r.bmp || r.pdf) && !io.canvases) throw CommandError{"--pdf/--bmp not available in this build"};
    if ((r.pictures.svg || r.pictures.png) && !io.canvases)
        throw CommandError{"--svg/--png not available in this build"};

    // A sampling failure ends the command with the section's own message.
    const SectionResult result = sampleSection(session.solver(), r.line, program.main.output.rowLabels);
    if (!result.ok()) throw CommandError{"section: " + result.error};
    const SectionValues& v = result.values;

    PictureOutputs pictures = r.pictures;
    std::vector<NamedOutput> outputs;
    if (r.txt) outputs.push_back({"--txt", *r.txt, *r.txt});
    if (r.csv) outputs.push_back({"--csv", *r.csv, *r.csv});
    if (r.tex) outputs.push_back({"--tex", *r.tex, withDefaultExtension(*r.tex, ".tex")});
    if (r.bmp) outputs.push_back({"--bmp", *r.bmp, withDefaultExtension(*r.bmp, ".bmp")});
    if (r.pdf) outputs.push_back({"--pdf", *r.pdf, withDefaultExtension(*r.pdf, ".pdf")});
    namePictureOutputs(pictures, outputs);
    // All names and the PNG size are checked before any file is written, so a bad later name
    // cannot leave earlier files behind.
    checkOutputs(outputs);
    if (pictures.png) checkPictureSize("--png", curvePictureWidth, curvePictureHeight, pictures.scale.value_or(1.0));

    // The points left out are said once, on standard error.
    if (const std::string note = sectionLeftOutNote(v); !note.empty()) io.err << "halfplane: warning: " << note << '\n';

    // JSON and the plain table both go to standard output and return before any file handling.
    if (r.json) {
        io.out << sectionJson(name, v) << '\n';
        return;
    }
    if (outputs.empty()) {
        io.out << sectionText(name, v, r.approximate);
        return;
    }

    // Every file is written, then all are put in place together, or none.
    FileBatch files;
    // The paths actually produced, kept in order for the final report.
    std::vector<std::string> written;
    if (r.txt) {
        // The --txt file holds the same table that is printed to standard output when no file is
        // asked for.
        if (!writeTextFile(*r.txt, sectionText(name, v, r.approximate))) throw CommandError{cannotWrite(*r.txt)};
        written.push_back(*r.txt);
    }
    if (r.csv) {
        if (!writeTextFile(*r.csv, sectionCsv(v))) throw CommandError{cannotWrite(*r.csv)};
        written.push_back(*r.csv);
    }
    if (r.tex) {
        PicTexWriter writer;
        const std::string path = withDefaultExtension(*r.tex, ".tex");
        if (!writer.create(path) || !writeSectionPicTex(writer, v, r.quantity, name, baseNameOf(path)))
            throw CommandError{cannotWrite(path)};
        written.push_back(path);
    }
    if (pictures.tikz) {
        TikzWriter writer;
        const std::string& path = *pictures.tikz;
        if (!writer.create(path) || !writeSectionPicTex(writer, v, r.quantity, name, baseNameOf(path)))
            throw CommandError{cannotWrite(path)};
        written.push_back(path);
    }
    // One drawing routine is shared by the bitmap, SVG and PNG outputs, so they show the same
    // picture.
    const auto drawPicture = [&](PlotSurface& surface) { drawSectionPicture(surface, result, r.quantity, name); };
    if (r.bmp) {
        const std::string path = withDefaultExtension(*r.bmp, ".bmp");
        const auto picture = io.canvases->makeBitmap(curvePictureWidth, curvePictureHeight);
        drawPicture(picture->surface());
        // The bitmap is saved through writeFileWhole, which hands saveBitmap the temporary path to
        // write.
        if (!writeFileWhole(path, [&](const std::string& temporary) { return picture->saveBitmap(temporary); }))
            throw CommandError{cannotWrite(path)};
        written.push_back(path);
    }
    for (auto [path, format] :
         {std::pair{&pictures.svg, PictureFormat::Svg}, std::pair{&pictures.png, PictureFormat::Png}}) {
        if (!*path) continue;
        writePictureOutput(io, format, **path, curvePictureWidth, curvePictureHeight, pictures.scale.value_or(1.0),
                           drawPicture);
        written.push_back(**path);
    }
    if (r.pdf) {
        const std::string path = withDefaultExtension(*r.pdf, ".pdf");
        const auto page = io.canvases->makePage(path);
        // Any failure to create, begin or end the page is reported as a write failure of the PDF
        // path.
        bool ok = page && page->begin();
        if (ok) {
            drawSectionPage(page->surface(), page->pageWidth(), program.curves, state, v, r.quantity, name);
            ok = page->end();
        }
        if (!ok) throw CommandError{cannotWrite(path)};
        written.push_back(path);
    }
    // If putting the batch in place fails, failedPath names the file that could not be placed.
    if (!files.commit()) throw CommandError{cannotWrite(files.failedPath())};

    // Standard output carries the report unless it carries a file.
    for (const NamedOutput& o : outputs)
        if (goesToStandardOutput(o.path)) return;
    // The report gives the section line and then one line per file written.
    io.out << "section: " << sectionDescription(v) << '\n';
    for (const std::string& path : written) io.out << "wrote " << path << '\n';
}

} // namespace halfplane
