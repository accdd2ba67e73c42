// `trough [--json | --csv F]`: the figures of the surface trough (S_max, the
// trough width, V_s, slope, strain and the Gaussian trough), as lines of
// text, as JSON or as a CSV file, in the unit system of the run.

#include "cli/JsonWriter.h"
#include "cli/ViewCommands.h"

#include "evaluation/SurfaceTrough.h"
#include "model/NumberText.h"
#include "programs/Program.h"
#include "views/tables/logic/TroughTable.h"

#include <optional>

namespace halfplane {

namespace {

struct TroughRequest {
    bool json = false;
    std::optional<std::string> csvFile;
};

TroughRequest parseTroughRequest(const std::vector<std::string>& args)
{
    TroughRequest r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& w = args[i];
        if (w == "--json") {
            if (r.json) throw CommandError{"--json given twice"};
            r.json = true;
        } else if (w == "--csv") {
            if (r.csvFile) throw CommandError{"--csv given twice"};
            if (i + 1 >= args.size() || args[i + 1].empty()) throw CommandError{"--csv needs a file name"};
            r.csvFile = args[++i];
        } else {
            throw CommandError{"unknown word '" + shownWord(w) + "' after trough"};
        }
    }
    if (r.json && r.csvFile) throw CommandError{"trough takes --json or --csv, not both"};
    return r;
}

std::string troughJson(const SurfaceTrough& trough, const ProgramState& state)
{
    const bool engineering = showsEngineeringUnits(state);
    const std::vector<TroughFigure> figures = troughFigures(trough, state);
    JsonWriter j;
    // Every figure by its key, the Gaussian's two in an object of their own,
    // each written by `put`.
    auto writeFigures = [&](const auto& put) {
        auto isGaussian = [](const TroughFigure& f) { return f.key == "gaussianI" || f.key == "gaussianK"; };
        for (const TroughFigure& f : figures) {
            if (isGaussian(f)) continue;
            j.key(f.key);
            put(f);
        }
        j.key("gaussian");
        j.beginObject();
        for (const TroughFigure& f : figures) {
            if (!isGaussian(f)) continue;
            j.key(f.key == "gaussianI" ? "i" : "K");
            put(f);
        }
        j.endObject();
    };
    j.beginObject();
    writeFigures([&](const TroughFigure& f) {
        if (f.value) j.value(*f.value);
        else j.null();
    });
    // What the settlements are measured from: the value of uy that was
    // subtracted from every settlement (a constant far away, however small,
    // or the level of the ends of the range of a trough without volume).
    j.key("datum");
    j.value(troughDatumInUnits(trough, state));
    // The half-width of the range of a trough without volume, as a multiple
    // of the depth h (H), in either unit system.
    j.key("range");
    if (trough.datum == TroughDatum::RangeEnds) j.value(troughRange);
    else j.null();
    // The unit of every figure above, as the CSV file's third column names
    // it ("" for a ratio; h, h^2 for the program's own lengths).
    j.key("units");
    j.beginObject();
    writeFigures([&](const TroughFigure& f) { j.value(std::string_view(f.unit)); });
    j.key("datum");
    j.value(std::string_view(engineering ? "mm" : ""));
    j.key("range");
    j.value(std::string_view(engineering ? "H" : "h"));
    j.endObject();
    j.endObject();
    return j.text();
}

} // namespace

void runTroughCommand(ProgramSession& session, const Program& program, const std::vector<std::string>& args, CliIo& io)
{
    const TroughRequest r = parseTroughRequest(args);
    std::vector<NamedOutput> outputs;
    if (r.csvFile) outputs.push_back({"--csv", *r.csvFile, *r.csvFile});
    checkOutputs(outputs);

    const ProgramState& state = session.state();
    const TablesDefinition& def = program.tables;
    const SurfaceTrough trough =
        computeSurfaceTrough(session.solver(), def.lossPercentOf ? def.lossPercentOf(state) : std::optional<double>{});

    if (r.json) {
        io.out << troughJson(trough, state) << '\n';
        return;
    }
    if (r.csvFile) {
        FileBatch files;
        if (!saveTroughCsvFile(def, trough, state, *r.csvFile)) throw CommandError{cannotWrite(*r.csvFile)};
        if (!files.commit()) throw CommandError{cannotWrite(files.failedPath())};
        return;
    }
    for (const auto& row : troughGridCells(def, trough, state)) {
        for (std::size_t k = 0; k < row.size(); ++k) io.out << (k ? "\t" : "") << row[k];
        io.out << '\n';
    }
}

} // namespace halfplane
