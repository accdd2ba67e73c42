// `table OPTION [--approx] [--txt F] [--pdf F] [--csv F]`: a table of
// boundary values as the tables window shows it, its text file, its printed
// page or its CSV file.

#include "cli/ViewCommands.h"

#include "model/NumberText.h"
#include "programs/Program.h"
#include "views/tables/logic/TableCsv.h"
#include "views/tables/logic/TableOutput.h"
#include "views/tables/logic/TablesDefinition.h"

#include <algorithm>
#include <optional>

namespace halfplane {

namespace {

// The parsed words of one table command; option indexes the definition's options, and each file
// stays empty unless its flag was given.
struct TableRequest {
    int option = 0;
    bool approximate = false;
    std::optional<std::string> textFile;
    std::optional<std::string> pdfFile;
    std::optional<std::string> csvFile;
};

// Accepts one to six decimal digits only, so std::stoi below cannot overflow and never meets a
// sign or a space; "007" counts, as 7.
bool isIndex(const std::string& word)
{
    if (word.empty() || word.size() > 6) return false;
    for (const char c : word)
        if (c < '0' || c > '9') return false;
    return true;
}

TableRequest parseTableRequest(const std::vector<std::string>& args, const TablesDefinition& def)
{
    TableRequest r;
    bool optionGiven = false;
    const int optionCount = static_cast<int>(def.options.size());
    // Quoted in each message about the option, e.g. "0..4" when the definition has five options.
    const std::string range = "0.." + std::to_string(optionCount - 1);
    // Takes the word after a file flag as its name and moves i past it; a repeated flag, a flag at
    // the end or one followed by an empty word is a usage error.
    auto fileArgument = [&](std::size_t& i, std::optional<std::string>& target) {
        const std::string& flag = args[i];
        if (target) throw CommandError{flag + " given twice"};
        if (i + 1 >= args.size() || args[i + 1].empty()) throw CommandError{flag + " needs a file name"};
        target = args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& w = args[i];
        if (w == "--approx") r.approximate = true;
        else if (w == "--txt") fileArgument(i, r.textFile);
        else if (w == "--pdf") fileArgument(i, r.pdfFile);
        else if (w == "--csv") fileArgument(i, r.csvFile);
        else if (!optionGiven && isIndex(w)) {
            r.option = std::stoi(w);
            optionGiven = true;
            // Only the upper bound needs a check, since isIndex admits no minus sign; with five
            // options "7" reports 0..4 and suggests 4.
            if (r.option >= optionCount)
                throw CommandError{"table option " + w + " out of range (" + range + "; did you mean " +
                                   std::to_string(optionCount - 1) + "?)"};
        } else if (!optionGiven && w.size() > 1 && w[0] == '-' && isIndex(w.substr(1))) {
            // A negative number such as "-1" is reported as out of range rather than as an unknown
            // flag.
            throw CommandError{"table option " + w + " out of range (" + range + ")"};
        } else if (!optionGiven && !w.empty() && w[0] != '-') {
            // Any other word not starting with '-' before the option is taken as a misspelt
            // option.
            throw CommandError{"table option '" + shownWord(w) + "' is not an index (" + range + ")"};
        } else {
            // Reached by unknown flags and by a second option word.
            throw CommandError{"unknown word '" + shownWord(w) + "' after table"};
        }
    }
    // The option has no default, so naming files alone is still a usage error.
    if (!optionGiven) throw CommandError{"table needs an OPTION (" + range + ")"};
    if (r.approximate && !def.offersApproximation)
        throw CommandError{def.programName + "'s tables have no approximate solution"};
    return r;
}

} // namespace

void runTableCommand(ProgramSession& session, const Program& program, const std::vector<std::string>& args, CliIo& io)
{
    const TablesDefinition& def = program.tables;
    // Parsing comes first, so a usage error stops the command before the session state changes or
    // any file is looked at.
    const TableRequest r = parseTableRequest(args, def);
    if (r.pdfFile && !io.canvases) throw CommandError{"--pdf/--bmp not available in this build"};
    std::vector<NamedOutput> outputs;
    // The name as given is also the path written; checkOutputs refuses directories, a shared file
    // and two standard outputs before anything is drawn.
    if (r.textFile) outputs.push_back({"--txt", *r.textFile, *r.textFile});
    if (r.pdfFile) outputs.push_back({"--pdf", *r.pdfFile, *r.pdfFile});
    if (r.csvFile) outputs.push_back({"--csv", *r.csvFile, *r.csvFile});
    checkOutputs(outputs);

    // What the window stores when its Solution choice is clicked.
    session.state().view.tablesSolution = r.approximate ? 1 : 0;
    // Read back through storedTablesSolution, so the kind is the one the window would use.
    const SolutionKind kind = storedTablesSolution(session.state());
    const FieldSolver& solver = session.solver();

    // A table that shows "-" in place of values says so on standard error.
    const BoundarySamples shown = buildBoundaryTable(def, solver, r.option, kind);
    // The text file is counted from its own table, and the shown table is counted whenever the
    // table goes to standard output or a PDF or CSV is written; the warning gives the larger
    // count.
    int undefinedCells = r.textFile ? buildTextFileTable(def, solver, r.option, kind).undefinedCellCount() : 0;
    if (!r.textFile || r.pdfFile || r.csvFile) undefinedCells = std::max(undefinedCells, shown.undefinedCellCount());
    if (undefinedCells > 0)
        io.err << "halfplane: warning: " << undefinedCells << (undefinedCells == 1 ? " value" : " values")
               << " of table " << r.option << " cannot be formed for these parameters (shown as -)\n";

    // Without a file, the shown table goes to standard output, one row a line and cells separated
    // by tabs.
    if (!r.textFile && !r.pdfFile && !r.csvFile) {
        for (const auto& row : tableGridCells(shown)) {
            for (std::size_t k = 0; k < row.size(); ++k) io.out << (k ? "\t" : "") << row[k];
            io.out << '\n';
        }
        return;
    }
    // The files are put in place together, or none.
    FileBatch files;
    // A failed save throws before commit is reached.
    if (r.textFile && !saveTableTextFile(def, solver, r.option, kind, *r.textFile))
        throw CommandError{cannotWrite(*r.textFile)};
    if (r.pdfFile && !writeTablePdf(*io.canvases, *r.pdfFile, def, solver, r.option, kind))
        throw CommandError{cannotWrite(*r.pdfFile)};
    if (r.csvFile && !saveTableCsvFile(def, solver, r.option, kind, *r.csvFile))
        throw CommandError{cannotWrite(*r.csvFile)};
    // Commit can still fail after every save succeeded; the message names the path it reports.
    if (!files.commit()) throw CommandError{cannotWrite(files.failedPath())};
}

} // namespace halfplane
