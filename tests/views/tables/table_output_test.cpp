// The text file and the printed page of the tables: per-program layouts,
// number formats, the base-name first line, files that cannot be written,
// the page layout and long tables over several pages.

#include "model/NumberText.h"
#include "programs/Registry.h"
#include "shell/logic/ProgramSession.h"
#include "tests/support/RecordingSurface.h"
#include "tests/support/SessionHelpers.h"
#include "views/tables/logic/TableOutput.h"
#include "views/tables/logic/TablesDefinition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace halfplane;
using test_support::programNameOf;
using test_support::tablesOf;

namespace {

// The name the program's texts carry.

ProgramSession& started(ProgramSession& s)
{
    s.start();
    return s;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The first `n` lines joined with newlines.
std::string head(const std::string& text, std::size_t n)
{
    std::string h;
    const auto lines = linesOf(text);
    for (std::size_t i = 0; i < n && i < lines.size(); ++i) h += lines[i] + "\n";
    return h;
}

std::vector<double> numbersOf(const std::string& line)
{
    std::vector<double> v;
    std::istringstream in(line);
    for (double x; in >> x;) v.push_back(x);
    return v;
}

struct TempDir {
    std::filesystem::path path;
    TempDir() : path(std::filesystem::temp_directory_path() / ("halfplane_tables_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::string emptyLine = "\n";

} // namespace

TEST(TableTextFile, HeadingsPerProgramAndOption)
{
    struct Case {
        ProgramId id;
        int option;
        SolutionKind kind;
        std::string heading; // from the solution line to the empty line after the column headers
    };
    const std::string arvelloParameters = "      nu=         0.000000\n      r/h=        0.500000\n"
                                          "      e/h=        0.010000\n      d/h=        0.000000\n\n";
    const std::string merrowParameters =
        "      nu=         0.000000\n      r/h=        0.500000\n      e/h=        0.010000\n\n";
    const std::string ostrelParameters = "      Ko=         0.000000\n      nu=         0.000000\n"
                                         "      r/h=        0.500000\n      alpha1=     1.316958\n\n";
    const std::string exact = "    Solution:     Exact\n";
    const std::string approx = "    Solution:     Approx.\n";
    const std::string xy = "      x/h          y/h    ";
    const Case cases[] = {
        {ProgramId::Arvello, 0, SolutionKind::Exact,
         exact + arvelloParameters + xy + "   sxx/G        syy/G        sxy/G \n\n"},
        {ProgramId::Arvello, 1, SolutionKind::Approximate,
         approx + arvelloParameters + xy + "   ux/h         uy/h         uy/u0 \n\n"},
        {ProgramId::Arvello, 2, SolutionKind::Exact, exact + arvelloParameters + xy + "   tx/G         ty/G  \n\n"},
        {ProgramId::Arvello, 3, SolutionKind::Exact,
         exact + arvelloParameters + xy + "   srr/G        stt/G        srt/G \n\n"},
        {ProgramId::Arvello, 4, SolutionKind::Approximate,
         approx + arvelloParameters + xy + "   ur/h         ut/h\n\n"},
        // The window leaves out uy/u0; the file keeps it.
        {ProgramId::Merrow, 1, SolutionKind::Exact,
         exact + merrowParameters + xy + "   ux/h         uy/h         uy/u0 \n\n"},
        // The listing is exact whatever the window's choice.
        {ProgramId::Merrow, 5, SolutionKind::Approximate,
         exact + merrowParameters + "      p[i]         q[i]         r[i]         s[i]\n\n"},
        {ProgramId::Ovalization, 2, SolutionKind::Approximate,
         approx + "      nu=         0.000000\n      r/h=        0.500000\n      d/h=        0.010000\n\n" + xy +
             "   tx/G         ty/G  \n\n"},
        // Tellurin writes ur and ut where its window shows ux and uy; exact only.
        {ProgramId::Tellurin, 4, SolutionKind::Approximate,
         exact +
             "      nu=         0.000000\n      r/h=        0.500000\n      e/h=        0.010000\n"
             "      d/h=        0.000000\n      f/h=        5.000000\n      wt/ws=      1.000000\n\n" +
             xy + "   ur/h         ut/h\n\n"},
        {ProgramId::Ostrel, 0, SolutionKind::Exact,
         exact + ostrelParameters + xy + "   sxx/wh       syy/wh       sxy/wh \n\n"},
        {ProgramId::Ostrel, 1, SolutionKind::Exact,
         exact + ostrelParameters + xy + "   ux*G/whh     uy*G/whh     uy/u0 \n\n"},
        // Each cavity file holds what its option shows: stresses, then displacements.
        {ProgramId::Ostrel, 2, SolutionKind::Exact,
         exact + ostrelParameters + xy + "   srr/wh       stt/wh       srt/wh\n\n"},
        {ProgramId::Ostrel, 3, SolutionKind::Exact, exact + ostrelParameters + xy + "   ur*G/whh     ut*G/whh\n\n"},
        {ProgramId::Ostrel, 4, SolutionKind::Exact,
         exact + ostrelParameters + "      beta         x/h          y/h       stt/wh\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(programNameOf(c.id) + " option " + std::to_string(c.option));
        ProgramSession s(programOf(c.id).main);
        started(s);
        const std::string text = tableTextFile(tablesOf(s), s.solver(), c.option, c.kind, "run7");
        ASSERT_EQ(text.rfind("run7\n\n", 0), 0u);
        EXPECT_EQ(text.substr(6, c.heading.size()), c.heading);
    }
}

TEST(TableTextFile, DataLinesHoldTheTableInFixedFields)
{
    struct Case {
        ProgramId id;
        int option;
        SolutionKind kind;
        std::size_t lines, fields, positionFields;
    };
    const Case cases[] = {
        {ProgramId::Arvello, 0, SolutionKind::Exact, 59, 5, 2},
        {ProgramId::Arvello, 4, SolutionKind::Approximate, 61, 4, 2},
        {ProgramId::Merrow, 1, SolutionKind::Exact, 59, 5, 2},
        {ProgramId::Merrow, 5, SolutionKind::Exact, 17, 4, 0},
        {ProgramId::Tellurin, 4, SolutionKind::Exact, 61, 4, 2},
        {ProgramId::Ostrel, 3, SolutionKind::Exact, 61, 4, 2},
        {ProgramId::Ostrel, 4, SolutionKind::Exact, 19, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(programNameOf(c.id) + " option " + std::to_string(c.option));
        ProgramSession s(programOf(c.id).main);
        started(s);
        const std::vector<std::string> lines = linesOf(tableTextFile(tablesOf(s), s.solver(), c.option, c.kind, "t"));
        const std::size_t headingLines = lines.size() - c.lines;
        ASSERT_EQ(lines[headingLines - 1], "");
        const BoundarySamples table = buildTextFileTable(tablesOf(s), s.solver(), c.option, c.kind);
        ASSERT_EQ(table.rows.size(), c.lines);
        for (std::size_t r = 0; r < c.lines; ++r) {
            const std::string& line = lines[headingLines + r];
            // " %12.6f" per position, " %12.9f" per value; the coefficient
            // listing starts with "    %12.9f".
            const std::size_t lead = c.positionFields == 0 ? 3 : 0;
            ASSERT_EQ(line.size(), 13 * c.fields + lead) << line;
            const std::vector<double> numbers = numbersOf(line);
            ASSERT_EQ(numbers.size(), c.fields);
            for (std::size_t k = 0; k < c.fields; ++k) {
                const std::string field = line.substr(lead + 13 * k, 13);
                const std::size_t decimals = field.size() - field.find('.') - 1;
                EXPECT_EQ(decimals, k < c.positionFields ? 6u : 9u) << field;
                EXPECT_NEAR(numbers[k], *table.rows[r].values[k], k < c.positionFields ? 5e-7 : 5e-10);
            }
        }
    }
}

TEST(TableTextFile, RatioToU0ComesFromTheSolutionOfTheFile)
{
    // Above the cavity (i = 30) uy/u0 is 1 in every file, also in an
    // approximate one and in the programs whose window does not show it.
    for (const ProgramId id : {ProgramId::Arvello, ProgramId::Merrow, ProgramId::Ovalization, ProgramId::Ostrel}) {
        for (const SolutionKind kind : {SolutionKind::Exact, SolutionKind::Approximate}) {
            ProgramSession s(programOf(id).main);
            started(s);
            const std::vector<std::string> lines = linesOf(tableTextFile(tablesOf(s), s.solver(), 1, kind, "t"));
            const std::vector<double> above = numbersOf(lines[lines.size() - 59 + 29]);
            ASSERT_EQ(above.size(), 5u) << programNameOf(id);
            EXPECT_NEAR(above[0], 0.0, 1e-12) << programNameOf(id);
            EXPECT_EQ(above[4], 1.0) << programNameOf(id);
        }
    }
}

TEST(TableTextFile, OstrelsCavityFilesHoldWhatTheOptionsShow)
{
    ProgramSession s(programOf(ProgramId::Ostrel).main);
    started(s);
    for (const int option : {2, 3}) {
        const BoundarySamples screen = buildBoundaryTable(tablesOf(s), s.solver(), option, SolutionKind::Exact);
        const BoundarySamples file = buildTextFileTable(tablesOf(s), s.solver(), option, SolutionKind::Exact);
        EXPECT_EQ(file.columns, screen.columns);
        EXPECT_EQ(tableGridCells(file), tableGridCells(screen));
    }
}

TEST(TableTextFile, UndefinedValuesKeepTheirField)
{
    ProgramSession s(programOf(ProgramId::Tellurin).main);
    started(s);
    s.commitInputRow(s.definition().rowOfName("Gwsh"), "0");
    s.commitInputRow(s.definition().rowOfName("wt"), "0.5");
    const std::vector<std::string> lines = linesOf(tableTextFile(tablesOf(s), s.solver(), 1, SolutionKind::Exact, "t"));
    EXPECT_EQ(lines[lines.size() - 59], "    16.524749     0.000000            -            -            -");
}

TEST(TableTextFile, SavedWholeWithTheBaseNameFirst)
{
    TempDir dir;
    ProgramSession s(programOf(ProgramId::Arvello).main);
    started(s);
    const std::string path = dir.file("run7.txt");
    ASSERT_TRUE(saveTableTextFile(tablesOf(s), s.solver(), 0, SolutionKind::Exact, path));
    const std::string text = readFile(path);
    EXPECT_EQ(head(text, 3), "run7\n\n    Solution:     Exact\n");
    EXPECT_EQ(linesOf(text).size(), 10u + 59u);
    EXPECT_EQ(text.find('\r'), std::string::npos);

    // A file that cannot be written is reported and leaves nothing behind.
    for (const std::string& bad : {dir.file("no/such/dir/x.txt"), dir.path.string()}) {
        EXPECT_FALSE(saveTableTextFile(tablesOf(s), s.solver(), 0, SolutionKind::Exact, bad)) << bad;
        EXPECT_FALSE(std::filesystem::exists(bad + ".part"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("no")));
}

TEST(TableTextFile, SaveDialogProposalCancelAndDefaultExtension)
{
    TempDir dir;
    struct Case {
        ProgramId id;
        const char* proposed;
    };
    for (const Case c :
         {Case{ProgramId::Arvello, "Arvello"}, Case{ProgramId::Merrow, "Mer.txt"}, Case{ProgramId::Ovalization, "OV"},
          Case{ProgramId::Tellurin, "Tellurin"}, Case{ProgramId::Ostrel, ""}}) {
        ProgramSession s(programOf(c.id).main);
        started(s);
        std::string asked = "not asked";
        EXPECT_EQ(saveTableTextFileAs(tablesOf(s), s.solver(), 0,
                                      [&](const std::string& proposal) {
                                          asked = proposal;
                                          return std::string();
                                      }),
                  SaveOutcome::Cancelled);
        EXPECT_EQ(asked, c.proposed);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));

    // The stored solution choice decides, and a name without an extension gets ".txt".
    ProgramSession s(programOf(ProgramId::Arvello).main);
    started(s);
    s.state().view.tablesSolution = 1;
    EXPECT_EQ(saveTableTextFileAs(tablesOf(s), s.solver(), 4, [&](const std::string&) { return dir.file("fig"); }),
              SaveOutcome::Written);
    EXPECT_EQ(head(readFile(dir.file("fig.txt")), 3), "fig\n\n    Solution:     Approx.\n");
    EXPECT_EQ(saveTableTextFileAs(tablesOf(s), s.solver(), 4, [&](const std::string&) { return dir.file("no/x.txt"); }),
              SaveOutcome::Failed);
}

namespace {

// The texts drawn by a printed table, as "x,y text".
std::vector<std::string> textsOf(const RecordingSurface& r)
{
    std::vector<std::string> texts;
    for (const std::string& op : r.ops)
        if (op.rfind("textAt ", 0) == 0) texts.push_back(op.substr(7));
    return texts;
}

bool hasText(const std::vector<std::string>& texts, const std::string& t)
{
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

} // namespace

TEST(TablePrintout, PageLayout)
{
    // Fixed-pitch recorder: 6 units a character, lines 11 high. A page 4800
    // wide has the margin M = 480; X0 = M + 3*6, X1 = X0 + 4*6, then 13
    // characters a column.
    ProgramSession s(programOf(ProgramId::Arvello).main);
    started(s);
    RecordingSurface r(6, 11);
    ASSERT_TRUE(drawTablePrintout(r, 4800, 6800, tablesOf(s), s.solver(), 0, SolutionKind::Exact));
    const std::vector<std::string> t = textsOf(r);
    ASSERT_GE(t.size(), 10u);
    EXPECT_EQ(t[0], "480,55 Arvello : Tunnel in elastic half plane with ground loss and ovalization.");
    EXPECT_EQ(t[1].rfind("480,66 Exact solution", 0), 0u) << t[1];
    EXPECT_EQ(t[2], "480,77 r/h = 0.5,nu = 0, e/h = 0.01, d/h = 0, ");
    EXPECT_EQ(t[3], "480,99 Stresses at upper boundary.");
    const std::vector<std::string> headers(t.begin() + 4, t.begin() + 10);
    EXPECT_EQ(headers, (std::vector<std::string>{"498,121    i", "522,121      x/h", "600,121      y/h",
                                                 "678,121    sxx/G", "756,121    syy/G", "834,121    sxy/G"}));
    EXPECT_EQ(t[10], "498,143   1");
    EXPECT_EQ(t[11], "522,143    16.524749");
    EXPECT_EQ(t.size(), 10u + 59u * 6u);
    EXPECT_EQ(t.back().substr(0, 8), "834,781 "); // row 59 at 13 L + 58 L

    // The approximate table prints the approximation's credit and values.
    RecordingSurface a(6, 11);
    drawTablePrintout(a, 4800, 6800, tablesOf(s), s.solver(), 1, SolutionKind::Approximate);
    const std::vector<std::string> at = textsOf(a);
    EXPECT_EQ(at[1].rfind("480,66 Approximate solution", 0), 0u) << at[1];
    EXPECT_TRUE(hasText(at, "834,462     1.000000")); // uy/u0 above the cavity (i = 30)
}

TEST(TablePrintout, ProgramTextsAndColumns)
{
    struct Case {
        ProgramId id;
        int option;
        std::vector<std::string> expected; // texts that must appear
    };
    const Case cases[] = {
        {ProgramId::Merrow,
         1,
         {"480,55 Merrow : Uniform radial displacement of cavity boundary, in elastic half plane.",
          "480,77 nu =     0.000000, r/h =     0.500000, e/h =     0.010000.",
          "480,99 Displacements at upper boundary.", "522,121     x/h", "678,121    ux/h", "756,121    uy/h"}},
        // Coefficients: "%18.12f", and the columns p, q, r 19 characters apart.
        {ProgramId::Merrow,
         5,
         {"480,99 Coefficients in Laurent series expansions.", "498,121    i", "522,121    p[i]", "636,121    q[i]",
          "750,121    r[i]", "864,121    s[i]", "498,143   0", "750,143    -0.125000000000"}},
        {ProgramId::Ovalization, 4, {"480,99 Displacements at cavity boundary."}},
        {ProgramId::Tellurin,
         4,
         {"480,55 Tellurin : Ground loss, Ovalization and Buoyancy.",
          "480,77 r/h = 0.5,nu = 0, Ko = 0, G/(ws*h) = 50, f/h = 5, e/h = 0.01, d/h = 0, wt = 1. ",
          "480,99 Displacements at tunnel boundary.", "678,121     ux/h", "756,121     uy/h"}},
        // Ostrel's comparison: the alpha1 line, and everything one line lower.
        {ProgramId::Ostrel,
         4,
         {"480,55 Ostrel : Circular cavity in elastic half plane with uniform gravity.  ",
          "480,77 Ko =     0.000000, nu =     0.000000, r/h =     0.500000.",
          "480,88 Ostrel's parameter alpha1 =     1.316958.", "480,110 Ostrel's values.", "498,132    i",
          "522,132      beta", "756,132      stt/w*h", "498,154   0", "522,154     0.000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(programNameOf(c.id) + " option " + std::to_string(c.option));
        ProgramSession s(programOf(c.id).main);
        started(s);
        RecordingSurface r(6, 11);
        drawTablePrintout(r, 4800, 6800, tablesOf(s), s.solver(), c.option, SolutionKind::Exact);
        const std::vector<std::string> t = textsOf(r);
        for (const std::string& e : c.expected) EXPECT_TRUE(hasText(t, e)) << e;
    }
}

TEST(TablePrintout, LongTablesGoOnOnFurtherPages)
{
    // 1001 coefficients with lines 11 high on a page 1100 high: rows end
    // where fewer than six lines are left, and each new page repeats the
    // column headers five lines down.
    ProgramSession s(programOf(ProgramId::Merrow).main);
    started(s);
    const ProgramDefinition& def = s.definition();
    s.setCheckBox(static_cast<std::size_t>(def.checkBoxOfName("optimumRequested") - def.checkBoxes.data()), false);
    s.commitInputRow(def.rowOfName("nTerms"), "1000");
    ASSERT_EQ(s.state().params.terms.nTerms, 1000);
    RecordingSurface r(6, 11);
    int pages = 1;
    ASSERT_TRUE(drawTablePrintout(r, 4800, 1100, tablesOf(s), s.solver(), 5, SolutionKind::Exact, [&] {
        r.ops.push_back("newPage");
        ++pages;
        return true;
    }));
    // Page 1 holds rows at 143..1034 (82 rows), later pages 77..1034 (88 rows).
    EXPECT_EQ(pages, 1 + (1001 - 82 + 87) / 88);
    std::size_t rowTexts = 0;
    for (std::size_t k = 0; k < r.ops.size(); ++k) {
        if (r.ops[k] == "newPage") {
            EXPECT_EQ(r.ops[k + 1], "textAt 498,55    i");
            EXPECT_EQ(r.ops[k + 6], "textAt 498,77 " + formatCount(static_cast<long long>(rowTexts), 3)) << k;
        }
        if (r.ops[k].rfind("textAt 498,", 0) == 0 && r.ops[k].find("   i") == std::string::npos) ++rowTexts;
    }
    EXPECT_EQ(rowTexts, 1001u);

    // A page that cannot be started is reported.
    RecordingSurface f(6, 11);
    EXPECT_FALSE(
        drawTablePrintout(f, 4800, 1100, tablesOf(s), s.solver(), 5, SolutionKind::Exact, [] { return false; }));
}

// A table of text cells (the trough's figures, a section's points): the
// heading lines five lines down, the header row after a blank line, the
// first column left-aligned and the others right-aligned at their widest
// cell, the padding blanks dropped; a long table goes on on further pages
// under the repeated header row, and a page that cannot be started is
// reported.
TEST(TablePrintout, CellTablesAlignTheirColumnsAndGoOnOnFurtherPages)
{
    std::vector<std::vector<std::string>> cells{{"label", "      value", "unit"}};
    for (int i = 0; i < 120; ++i)
        cells.push_back({"row " + std::to_string(i), i % 2 ? "    -1.500000" : "   12.250000", "mm"});
    RecordingSurface r(6, 11);
    int pages = 1;
    ASSERT_TRUE(drawCellsPrintout(r, 1000, 1100, {"Title", "Parameters"}, cells, [&] {
        r.ops.push_back("newPage");
        ++pages;
        return true;
    }));
    // Margin 100; columns as wide as "row 119" (7 characters), "12.250000"
    // (9) and "unit" (4), two blanks apart: left edges 100, 154, 220.
    ASSERT_GE(r.ops.size(), 8u);
    EXPECT_EQ(r.ops[2], "textAt 100,55 Title");
    EXPECT_EQ(r.ops[3], "textAt 100,66 Parameters");
    EXPECT_EQ(r.ops[4], "textAt 100,88 label");
    EXPECT_EQ(r.ops[5], "textAt 178,88 value"); // right-aligned at 154 + 54
    EXPECT_EQ(r.ops[6], "textAt 220,88 unit");
    EXPECT_EQ(r.ops[7], "textAt 100,110 row 0");
    EXPECT_EQ(r.ops[8], "textAt 154,110 12.250000");
    EXPECT_EQ(r.ops[9], "textAt 232,110 mm");
    EXPECT_EQ(r.ops[11], "textAt 154,121 -1.500000");
    // Rows from 110 to the last at or above 1034 on the first page (85),
    // from 77 on later pages (88): 120 rows take two pages.
    EXPECT_EQ(pages, 2);
    const auto newPage = std::find(r.ops.begin(), r.ops.end(), "newPage");
    ASSERT_NE(newPage, r.ops.end());
    EXPECT_EQ(*(newPage + 1), "textAt 100,55 label");
    EXPECT_EQ(*(newPage + 4), "textAt 100,77 row 85");

    RecordingSurface f(6, 11);
    EXPECT_FALSE(drawCellsPrintout(f, 1000, 1100, {"Title"}, cells, [] { return false; }));
}
