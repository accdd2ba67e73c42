/*
 * Runs the halfplane command line without a window: it parses the words, reads an optional point
 * list and saved inputs, applies the assignments to a ProgramSession and writes one output mode.
 * runCli takes out every --strict and answers help, names table and version before any parsing;
 * parseArguments then builds Arguments, and PointListInput checks the whole point list in a first
 * reading. Next the saved inputs are read, the session is started, the saved inputs, unit system
 * and assignments are applied in that order, and corrections are reported. Only then is the chosen
 * mode written. Any UsageError or CommandError is caught in runCli, printed with a "halfplane: "
 * prefix and turned into status 2, so a file or word error found in these early steps stops the
 * run before the mode writes anything.
 */
#include "cli/Cli.h"

#include "programs/named/Assignments.h"
#include "cli/JsonWriter.h"
#include "cli/PointList.h"
#include "cli/PointValues.h"
#include "programs/named/ProgramHelp.h"
#include "cli/Reports.h"
#include "cli/ViewCommands.h"
#include "model/NumberText.h"
#include "programs/Registry.h"
#include "shell/logic/EngineeringRows.h"
#include "shell/logic/ProgramSession.h"
#include "shell/logic/SavedInputs.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace halfplane {

namespace {

// The usage text around the list of programs, which the registry gives.
constexpr const char* usageHead =
    "usage:\n"
    "  halfplane --help\n"
    "  halfplane --version\n"
    "  halfplane --names-table\n"
    "  halfplane PROGRAM --help\n"
    "  halfplane PROGRAM [--strict] [--units U] [--inputs F] [NAME=VALUE]... [--json | --state | --points FILE]\n"
    "  halfplane PROGRAM [NAME=VALUE]... table OPTION [--approx] [--txt F] [--pdf F] [--csv F]\n"
    "  halfplane PROGRAM [NAME=VALUE]... trough [--json | --csv F]\n"
    "  halfplane PROGRAM [NAME=VALUE]... contour|mesh [SETTING=VALUE]... [--tex F] [--tikz F] [--bmp F]\n"
    "                                    [--svg F] [--png F] [--scale K] [--pdf F] [--txt F] [--screen WxH]\n"
    "  halfplane PROGRAM [NAME=VALUE]... curve OPTION [--tex F] [--tikz F] [--bmp F] [--svg F] [--png F]\n"
    "                                    [--scale K] [--pdf F] [--gaussian [K]]\n"
    "  halfplane PROGRAM [NAME=VALUE]... section (y=Y | x=X) [from=A] [to=B] [samples=N] [quantity=Q]\n"
    "                                    [--approx] [--txt F] [--csv F] [--json] [--tex F] [--tikz F]\n"
    "                                    [--bmp F] [--svg F] [--png F] [--scale K] [--pdf F]\n"
    "\n"
    "PROGRAM is one of: ";
constexpr const char* usageTail = ".\n"
                                  "NAME is the field name of an input row or a check box of the program's\n"
                                  "main window, or a row's label as the grid shows it (quote a label with\n"
                                  "blanks or special characters: 'r/h=0.3'); halfplane PROGRAM --help lists\n"
                                  "them with their ranges and meanings. VALUE is a decimal number (a check box\n"
                                  "takes 0 or 1). The assignments are committed left to right, as if typed\n"
                                  "into the input grid: a value outside its row's range is corrected as the\n"
                                  "grid corrects it, and each correction, and each value that has no effect,\n"
                                  "is reported on standard error (in --json as a warning of kind\n"
                                  "corrected-input); the contour and mesh SETTINGs likewise.\n"
                                  "\n"
                                  "  --strict       any such report is an error instead: status 2, nothing\n"
                                  "                 written\n"
                                  "  --names-table  the names of every program's inputs as Markdown tables\n"
                                  "  --units U      (before the mode or command) dimensionless (the default:\n"
                                  "                 lengths and displacements in units of h, stresses in\n"
                                  "                 units of G, or w h and w h^2/G in ostrel) or engineering:\n"
                                  "                 the NAMEs of the physical case below, every output in\n"
                                  "                 mm and kPa (positions in m), --points reading x y in m\n"
                                  "  --inputs F     (before the mode or command) start from the inputs saved in\n"
                                  "                 F by the main window's Ctrl+S, or from the output of --json\n"
                                  "                 (its \"program\" and \"inputs\"); the assignments follow them\n"
                                  "  (no mode)      the input grid and the output grid as the window shows them\n"
                                  "  --json         inputs, exact and approximate values and warnings as JSON\n"
                                  "  --state        term counts, constants and series coefficients as JSON\n"
                                  "  --points FILE  values at every point of FILE (\"-\": standard input) as CSV;\n"
                                  "                 one point per line, x and y separated by blanks or a comma\n"
                                  "  table          a table of boundary values (OPTION: 0-based index of the\n"
                                  "                 tables window's option list), as text, text file, page\n"
                                  "                 or CSV (full precision, an empty field where undefined)\n"
                                  "  trough         the surface trough: S_max, the trough width i (inflection),\n"
                                  "                 the volume V_s, slope, ux, horizontal strain and the\n"
                                  "                 Gaussian trough of the same S_max and V_s (i_G, K), as\n"
                                  "                 text, JSON or CSV (null or an empty field where a figure\n"
                                  "                 does not exist)\n"
                                  "  contour, mesh  a contour plot or deformed mesh as PiCTeX, TikZ, bitmap, SVG,\n"
                                  "                 PNG, PDF page (and mesh text file); SETTINGs as in the\n"
                                  "                 figure dialogs\n"
                                  "  curve          a curve of boundary values (OPTION: 0-based) as PiCTeX, TikZ,\n"
                                  "                 bitmap, SVG, PNG or PDF page; --gaussian draws over the\n"
                                  "                 surface settlement (in each of them) the Gaussian trough\n"
                                  "                 of its S_max and V_s, dashed, and with K the Gaussian of\n"
                                  "                 width i = K h (K H), dotted\n"
                                  "  section        the values along a horizontal line y=Y (x from A to B;\n"
                                  "                 by default from -3 to 3) or a vertical line x=X (y from A\n"
                                  "                 to B; by default from 0, the surface, to -3), at N evenly\n"
                                  "                 spaced points (samples=N, 2 to 100000; by default 121);\n"
                                  "                 positions in units of h (in m, the defaults times H, in\n"
                                  "                 engineering units). Points inside the cavity or above the\n"
                                  "                 surface are left out and counted on standard error; a\n"
                                  "                 line with no point in the soil is an error. As a text\n"
                                  "                 table (--approx: the approximation's), text file, CSV or\n"
                                  "                 JSON with ux, uy, sxx, syy, sxy, s and t of the exact\n"
                                  "                 solution and the approximation, each value as --points\n"
                                  "                 gives it; the quantity Q (ux, uy, sxx, syy, sxy, s or\n"
                                  "                 t; by default uy) drawn as PiCTeX, TikZ, bitmap, SVG,\n"
                                  "                 PNG or PDF page\n"
                                  "  --tikz F       a tikzpicture for \\input{F} in a document that loads tikz\n"
                                  "  --svg F, --png F  the screen picture (the 414 x 400 curve picture or the\n"
                                  "                 figures window's drawing area) as SVG or PNG; --scale K\n"
                                  "                 draws the PNG K times larger (0.1 to 30); a bitmap or PNG\n"
                                  "                 whose pixels would take more than 1 GiB (4 bytes each)\n"
                                  "                 is refused\n"
                                  "  F              an output file; \"-\" is standard output (for one output at\n"
                                  "                 most), and a device or FIFO is written as named (without a\n"
                                  "                 default extension)\n"
                                  "\n"
                                  "Engineering units (--units engineering) name the inputs:\n"
                                  "  H=     depth of the tunnel axis [m]      D=     tunnel diameter [m]\n"
                                  "  G=     shear modulus of the soil [MPa]   gamma= unit weight [kN/m^3]\n"
                                  "         (tellurin, ostrel)\n"
                                  "  VL=    volume loss [% of the tunnel area], e = (D/2) VL/200\n"
                                  "         (arvello, merrow, tellurin)\n"
                                  "  dD=    shortening of the vertical diameter by ovalization [mm], d = dD/2\n"
                                  "         (arvello, ovalization, tellurin)\n"
                                  "  x=, y= the output point [m]              f=     fixed points (tellurin) [m]\n"
                                  "  d=     depth of the fixed point (ostrel) [m]\n"
                                  "  and nu, Ko, wt, nTerms and the check boxes as they are; H, G and gamma\n"
                                  "  keep the other physical values when they change.\n"
                                  "\n"
                                  "Exit status: 0 on success (also with warnings), 2 on a usage or file error.\n";

// Puts the registry's command-line names between usageHead and usageTail, in the order of
// allProgramIds, separated by ", ". With three programs a, b and c the list reads "a, b, c" and
// usageTail adds the final period.
std::string usageText()
{
    std::string text = usageHead;
    for (std::size_t i = 0; i < allProgramIds.size(); ++i)
        text += (i ? ", " : "") + programOf(allProgramIds[i]).main.start.cliName;
    return text + usageTail;
}

// Thrown for a bad word or an unreadable input file. runCli catches it, prints the message after
// "halfplane: " and returns 2.
struct UsageError {
    std::string message;
};

// A stream buffer over a file descriptor (closed with it); a read that fails
// throws std::system_error with the reason, which the point list reader
// turns into its message.
class DescriptorInput final : public std::streambuf {
public:
    // Takes ownership of fd, and the destructor closes it, so each descriptor may be held by one
    // DescriptorInput only; copying is deleted so that no descriptor is closed twice.
    explicit DescriptorInput(int fd) : fd_(fd) {}
    ~DescriptorInput() override { ::close(fd_); }
    DescriptorInput(const DescriptorInput&) = delete;
    DescriptorInput& operator=(const DescriptorInput&) = delete;

    // Back to the start of the file for a second reading.
    bool rewind()
    {
        // Empties the get area so that the next read goes through underflow at the new offset;
        // without it, bytes still buffered from the old position would be returned first. Returns
        // false when lseek fails, as it does on a pipe.
        setg(buffer_, buffer_, buffer_);
        return ::lseek(fd_, 0, SEEK_SET) == 0;
    }

protected:
    int_type underflow() override
    {
        // Bytes are still buffered, so no read is needed.
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        ssize_t n = 0;
        // A read interrupted by a signal is tried again rather than treated as a failure.
        do n = ::read(fd_, buffer_, sizeof buffer_);
        while (n < 0 && errno == EINTR);
        // A failed read throws with errno as the reason; a read of zero bytes is the end of the
        // file.
        if (n < 0) throw std::system_error(errno, std::generic_category());
        if (n == 0) return traits_type::eof();
        setg(buffer_, buffer_, buffer_ + n);
        return traits_type::to_int_type(*gptr());
    }

private:
    int fd_;
    // 64 KiB read buffer held inside the object; PointListInput creates each instance with
    // make_unique, so the buffer is not on the stack.
    char buffer_[1 << 16];
};

// Turns an errno value into its text through the generic category, for the error messages below.
std::string reasonOf(int error) { return std::error_code(error, std::generic_category()).message(); }

// The point list of --points: a file or standard input, checked whole in a
// first reading and read again for the values. A source that cannot be read
// twice (a pipe, a terminal, a device) is copied, while it is checked, into
// a temporary file that has no name (so nothing is left behind, whatever
// ends the process), or into memory where no such file can be made.
class PointListInput {
public:
    // Closes the spool only while this object still holds it; again() passes the descriptor to a
    // DescriptorInput and sets spool_ to -1, so it is closed once.
    ~PointListInput()
    {
        if (spool_ >= 0) ::close(spool_);
    }

    // Must run before again(). The name "-" means standardInput. For it, seekability is tested by
    // asking its buffer for the current position: pubseekoff gives -1 when it cannot seek. start_
    // keeps that position, so the second reading starts where standard input stood, not at offset
    // 0.
    void check(const std::string& name, std::istream& standardInput)
    {
        name_ = name;
        std::istream* source = &standardInput;
        bool seekable = false;
        if (name == "-") {
            start_ = standardInput.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);
            seekable = start_ != std::streampos(-1);
            stream_ = &standardInput;
        } else {
            // O_NOCTTY keeps a terminal named here from becoming the process's controlling
            // terminal.
            const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
            if (fd < 0) throw UsageError{"cannot read '" + shownPath(name) + "': " + reasonOf(errno)};
            struct stat st {};
            // A directory can be opened read-only but not read as a list, so it is refused at once
            // with the EISDIR reason.
            if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
                ::close(fd);
                throw UsageError{"cannot read '" + shownPath(name) + "': " + reasonOf(EISDIR)};
            }
            file_ = std::make_unique<DescriptorInput>(fd);
            fileStream_ = std::make_unique<std::istream>(file_.get());
            // Only a regular file counts as seekable; a FIFO, device or terminal is copied while
            // it is checked.
            seekable = S_ISREG(st.st_mode);
            source = stream_ = fileStream_.get();
        }
        // Left empty when the source can be read again, so no copy is made.
        std::function<bool(std::string_view)> copy;
        if (!seekable) {
            // openSpool may return -1; the callback then appends to memory_ instead.
            spool_ = openSpool();
            copy = [this](std::string_view bytes) {
                if (spool_ < 0) {
                    memory_.append(bytes);
                    return true;
                }
                // Loops until every byte is written, because write may take only part of them. A
                // zero-length or failed write records its reason in spoolError_ and returns false.
                for (std::size_t done = 0; done < bytes.size();) {
                    const ssize_t n = ::write(spool_, bytes.data() + done, bytes.size() - done);
                    if (n < 0 && errno == EINTR) continue;
                    if (n <= 0) {
                        spoolError_ = n < 0 ? reasonOf(errno) : "nothing written";
                        return false;
                    }
                    done += static_cast<std::size_t>(n);
                }
                return true;
            };
        }
        // Chooses how again() gets a second reading: from the copy, or by seeking the source back.
        copied_ = !seekable;
        const PointListError error = checkPointList(*source, std::move(copy));
        // Any point list error becomes a UsageError through fail, before anything is computed.
        if (error) fail(error);
    }

    // The list from its start, for the second reading.
    std::istream& again()
    {
        // A copy in memory is moved into an istringstream, which leaves memory_ empty. A spool
        // file is handed to a new DescriptorInput, which then owns it, and is rewound to offset 0
        // because the copy was written from its start.
        if (copied_) {
            if (spool_ < 0) {
                memoryStream_ = std::make_unique<std::istringstream>(std::move(memory_));
                return *memoryStream_;
            }
            file_ = std::make_unique<DescriptorInput>(spool_);
            spool_ = -1;
            file_->rewind();
            fileStream_ = std::make_unique<std::istream>(file_.get());
            return *fileStream_;
        }
        if (name_ == "-") {
            // Clears the end-of-file and fail flags left by the first reading, or the seek below
            // would not make the stream readable again.
            stream_->clear();
            stream_->rdbuf()->pubseekpos(start_, std::ios::in);
        } else {
            // Rewinds the file through its own buffer; fileStream_ and stream_ still refer to that
            // buffer.
            file_->rewind();
        }
        return *stream_;
    }

    // Picks the message in order: a failed spool first, then a read failure (quoting a file name
    // but not "standard input"), then a content error as "<where>, <message>", e.g. "standard
    // input, " followed by the list's own message.
    [[noreturn]] void fail(const PointListError& error) const
    {
        const std::string where = name_ == "-" ? std::string("standard input") : shownPath(name_);
        if (!spoolError_.empty())
            throw UsageError{"cannot keep a copy of " + where + " in the temporary folder: " + spoolError_};
        if (error.kind == PointListError::Kind::Read)
            throw UsageError{"cannot read " + (name_ == "-" ? where : "'" + where + "'") + ": " + error.message};
        throw UsageError{where + ", " + error.message};
    }

private:
    // Uses TMPDIR when it is set and not empty, else /tmp. O_TMPFILE makes a file with no name,
    // readable and writable by the owner only. Returns -1 when neither this nor the fallback
    // succeeds.
    static int openSpool()
    {
        const char* tmp = std::getenv("TMPDIR");
        const std::string dir = tmp && *tmp ? tmp : "/tmp";
        int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        // A file system without unnamed files: a named one, unlinked at once.
        std::string name = dir + "/halfplane-XXXXXX";
        // mkostemp replaces the XXXXXX in name in place; unlinking at once removes the name while
        // the open descriptor keeps the data.
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0) ::unlink(name.c_str());
        return fd;
    }

    std::string name_;
    // The stream to seek back for a source that was not copied: standard input or fileStream_.
    std::istream* stream_ = nullptr;
    // Position of standard input when check ran; meaningful only when it was seekable.
    std::streampos start_ = 0;
    std::unique_ptr<DescriptorInput> file_;
    std::unique_ptr<std::istream> fileStream_;
    bool copied_ = false;
    // Descriptor of the unnamed copy; -1 when none could be made or once again() has handed it to
    // file_.
    int spool_ = -1;
    std::string spoolError_;
    // The copy kept in memory when no spool file could be opened.
    std::string memory_;
    std::unique_ptr<std::istringstream> memoryStream_;
};

// Writes each row as one line of tab-separated cells with no trailing tab, e.g. {"a", "b"} gives
// "a\tb\n".
void writeGrid(std::ostream& out, const std::vector<std::vector<std::string>>& rows)
{
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) out << (i ? "\t" : "") << row[i];
        out << '\n';
    }
}

// Grids is the mode when no mode word is given.
enum class Mode { Grids, Json, State, Points, Table, Contour, Mesh, Curve, Trough, Section };

struct Arguments {
    const Program* program = nullptr;
    std::vector<Assignment> assignments;
    Mode mode = Mode::Grids;
    // Set by the first mode word, so setMode can refuse a second one.
    bool modeGiven = false;
    std::string pointsFile;
    std::optional<std::string> inputsFile;
    bool engineering = false;             // --units engineering
    std::vector<std::string> commandArgs; // the words after a view command
};

// For "--json --state" the second word fails with "two output modes given (--state)".
void setMode(Arguments& a, Mode m, const std::string& word)
{
    if (a.modeGiven) throw UsageError{"two output modes given (" + word + ")"};
    a.mode = m;
    a.modeGiven = true;
}

// The names in registry order, used for the suggestion and the list in the unknown-program
// message.
std::vector<std::string> programNames()
{
    std::vector<std::string> names;
    for (ProgramId id : allProgramIds) names.push_back(programOf(id).main.start.cliName);
    return names;
}

// The first word must be a program's command-line name; the rest are read left to right, and most
// words are checked here so errors appear before the session is built.
Arguments parseArguments(const std::vector<std::string>& args)
{
    Arguments a;
    if (args.empty()) throw UsageError{"no program given (try --help)"};
    a.program = programByCliName(args[0]);
    if (!a.program)
        throw UsageError{"unknown program '" + shownWord(args[0]) + "'" + didYouMean(args[0], programNames()) +
                         "; the programs are " + listed(programNames())};
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& w = args[i];
        if (w == "--json") setMode(a, Mode::Json, w);
        else if (w == "--state") setMode(a, Mode::State, w);
        else if (w == "table" || w == "contour" || w == "mesh" || w == "curve" || w == "trough" || w == "section") {
            setMode(a,
                    w == "section"   ? Mode::Section
                    : w == "trough"  ? Mode::Trough
                    : w == "table"   ? Mode::Table
                    : w == "contour" ? Mode::Contour
                    : w == "mesh"    ? Mode::Mesh
                                     : Mode::Curve,
                    w);
            // For "P x=1 curve 2 --tex f", commandArgs becomes {"2", "--tex", "f"}.
            a.commandArgs.assign(args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        } else if (w == "--points") {
            setMode(a, Mode::Points, w);
            // The next word is taken as the file name, and "-" names standard input.
            if (i + 1 >= args.size()) throw UsageError{"--points needs a file name (or -)"};
            a.pointsFile = args[++i];
        } else if (w == "--units") {
            if (i + 1 >= args.size()) throw UsageError{"--units needs engineering or dimensionless"};
            const std::string& u = args[++i];
            if (u != "engineering" && u != "dimensionless")
                throw UsageError{"--units takes engineering or dimensionless, not '" + shownWord(u) + "'"};
            // Names are resolved under the unit system in force when each assignment is read, so
            // --units after an assignment would change what earlier names meant.
            if (!a.assignments.empty()) throw UsageError{"--units comes before the assignments"};
            a.engineering = u == "engineering";
        } else if (w == "--inputs") {
            if (a.inputsFile) throw UsageError{"--inputs given twice"};
            // An empty file name is refused here rather than when the file is opened.
            if (i + 1 >= args.size() || args[i + 1].empty()) throw UsageError{"--inputs needs a file name"};
            a.inputsFile = args[++i];
        } else if (const auto eq = w.find('='); eq != std::string::npos && eq > 0 && w[0] != '-') {
            Assignment as{w.substr(0, eq), w.substr(eq + 1)};
            const ProgramDefinition& def = a.program->main;
            const std::vector<InputRow> rows = namedRows(*a.program, a.engineering);
            // A result of 0 means no input row has this name, so the name must be a check box,
            // which takes exactly "0" or "1". A row value is only checked to be a decimal number
            // here; its range is applied later, when it is committed.
            if (rowOfAssignment(rows, as.name) == 0) {
                const CheckBox* box = def.checkBoxOfName(as.name);
                if (!box)
                    throw UsageError{unknownNameText(*a.program, a.engineering, as.name) + " (halfplane " + args[0] +
                                     " --help)"};
                if (as.value != "0" && as.value != "1")
                    throw UsageError{"check box '" + as.name + "' takes 0 or 1, not '" + shownWord(as.value) + "'"};
            } else if (!isCellNumber(as.value)) {
                throw UsageError{shownWord(w) + ": '" + shownWord(as.value) + "' is not a decimal number"};
            }
            a.assignments.push_back(std::move(as));
        } else {
            throw UsageError{"unknown word '" + shownWord(w) + "'"};
        }
    }
    return a;
}

} // namespace

int runCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err, std::istream& in,
           const CanvasFactory* canvases)
{
    // Every word except the program's own name.
    std::vector<std::string> args(argv + 1, argv + argc);
    // --strict may stand anywhere: every report of a correction becomes an error.
    const auto strictWords = std::remove(args.begin(), args.end(), "--strict");
    const bool strict = strictWords != args.end();
    args.erase(strictWords, args.end());
    // These answers come before parsing, so they need no valid program. "--help" counts only as
    // the first word, or as the second after a known program name.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        out << usageText();
        return 0;
    }
    if (!args.empty() && args[0] == "--names-table") {
        out << namesMarkdown();
        return 0;
    }
    if (args.size() >= 2 && (args[1] == "--help" || args[1] == "-h"))
        if (const Program* program = programByCliName(args[0])) {
            out << programHelpText(*program);
            return 0;
        }
    if (!args.empty() && args[0] == "--version") {
        out << "halfplane " << HALFPLANE_VERSION << '\n';
        return 0;
    }
    try {
        const Arguments a = parseArguments(args);

        // Check the whole point list before anything is computed or written;
        // it is read again for the values.
        PointListInput points;
        // Checked first, so a bad list fails before the session runs or any output is written.
        if (a.mode == Mode::Points) points.check(a.pointsFile, in);

        // The saved inputs are read and checked whole before anything is computed.
        SavedInputs saved;
        if (a.inputsFile) {
            SavedInputsResult r = readSavedInputsFile(*a.inputsFile, a.program->main);
            if (!r.error.empty()) throw UsageError{shownPath(*a.inputsFile) + ": " + r.error};
            saved = std::move(r.inputs);
        }

        // The session is started before any saved input or assignment is applied to it.
        ProgramSession session(a.program->main);
        session.start();
        std::vector<std::string> corrections;
        // Each correction from the saved inputs is prefixed with the file's shown path, so it can
        // be told apart from those of the assignments.
        if (a.inputsFile)
            for (const std::string& r : applySavedInputs(session, saved))
                corrections.push_back(shownPath(*a.inputsFile) + ": " + r);
        // The unit system is the command line's, whatever a saved file chose.
        session.setEngineeringUnits(a.engineering);
        for (std::string& r : applyAssignments(session, *a.program, a.assignments)) corrections.push_back(std::move(r));
        // Reported on standard error, or under --strict refused before anything is written.
        const auto report = [&err, strict](const std::vector<std::string>& lines) {
            if (lines.empty()) return;
            if (strict) {
                for (std::size_t i = 0; i + 1 < lines.size(); ++i) err << "halfplane: " << lines[i] << '\n';
                throw UsageError{lines.back() + " (--strict)"};
            }
            for (const std::string& line : lines) err << "halfplane: warning: " << line << '\n';
        };
        report(corrections);

        // The grids and the JSON report also warn of the values they show as undefined.
        const bool showsPoint = a.mode == Mode::Grids || a.mode == Mode::Json;
        const OutputPointValues values = showsPoint ? session.outputValues() : OutputPointValues{};
        const std::vector<Warning> warnings =
            showsPoint ? session.outputWarnings(values) : session.state().series.warnings;
        // These warnings are printed but are not errors, even under --strict.
        for (const Warning& w : warnings) err << "halfplane: warning: " << w.text << '\n';

        switch (a.mode) {
        case Mode::Grids:
            writeGrid(out, session.inputGridCells());
            out << '\n';
            writeGrid(out, session.outputGridCells(values, false));
            break;
        case Mode::Json: out << jsonReport(session, values, corrections) << '\n'; break;
        case Mode::State: out << stateReportJson(session) << '\n'; break;
        case Mode::Points: {
            PointListReader reader(points.again(), std::size_t{1} << 16);
            PointListError error;
            const PointNotices notices = writePointValues(out, session.solver(), reader, error);
            // A failed write to standard output is reported before any error from the second
            // reading of the list.
            if (!out) throw CommandError{"cannot write standard output"};
            // An error in the second reading gets the same messages as one in the first.
            if (error) points.fail(error);
            for (const std::string& w : pointWarnings(notices)) err << "halfplane: warning: " << w << '\n';
            break;
        }
        case Mode::Table:
        case Mode::Contour:
        case Mode::Mesh:
        case Mode::Curve:
        case Mode::Trough:
        case Mode::Section: {
            CliIo io{out, err, canvases, report};
            // An output named "-" goes to standard output.
            const StandardOutputSink standardOutput(out);
            // Contour and mesh share one command, told apart by the mesh flag.
            if (a.mode == Mode::Table) runTableCommand(session, *a.program, a.commandArgs, io);
            else if (a.mode == Mode::Trough) runTroughCommand(session, *a.program, a.commandArgs, io);
            else if (a.mode == Mode::Section) runSectionCommand(session, *a.program, a.commandArgs, io);
            else if (a.mode == Mode::Curve) runCurveCommand(session, *a.program, a.commandArgs, io);
            else runFigureCommand(session, *a.program, a.mode == Mode::Mesh, a.commandArgs, io);
            break;
        }
        }
        return 0;
    } catch (const CommandError& e) {
        err << "halfplane: " << e.message << '\n';
        return 2;
    } catch (const UsageError& e) {
        err << "halfplane: " << e.message << '\n';
        return 2;
    }
}

} // namespace halfplane
