// Printed tables through Qt: the table command writes the text file and the
// PDF page of every option of every program; long listings take several
// pages; a PDF that cannot be written leaves nothing behind.

#include "cli/Cli.h"
#include "tests/qt/support/DrawingRun.h"
#include "programs/Registry.h"
#include "output/qt/QtSurface.h"
#include "shell/logic/ProgramSession.h"
#include "views/tables/logic/TableOutput.h"
#include "views/tables/logic/TablesDefinition.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace halfplane;
using test_support::runDrawing;

namespace {

using test_support::CliRun;


std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The pages of a PDF written by Qt: one "/Type /Page" object each (the
// page tree is "/Type /Pages").
int pageCount(const std::string& pdf)
{
    int n = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++n;
    return n;
}

struct ScratchDir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("halfplane_table_pages_" + std::to_string(::getpid()));
    ScratchDir() { std::filesystem::create_directories(path); }
    ~ScratchDir() { std::filesystem::remove_all(path); }
};

} // namespace

TEST(TablePages, EveryOptionOfEveryProgramAsTextAndPdf)
{
    ScratchDir dir;
    for (const ProgramId id : allProgramIds) {
        const std::string name = programOf(id).main.start.cliName;
        for (int option = 0; option < static_cast<int>(programOf(id).tables.options.size()); ++option) {
            SCOPED_TRACE(name + " table " + std::to_string(option));
            const auto txt = dir.path / (name + std::to_string(option) + ".txt");
            const auto pdf = dir.path / (name + std::to_string(option) + ".pdf");
            const CliRun r = runDrawing({name, "table", std::to_string(option), "--txt", txt.string(), "--pdf", pdf.string()});
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(readFile(txt).rfind(name + std::to_string(option) + "\n\n", 0), 0u);
            const std::string page = readFile(pdf);
            EXPECT_EQ(page.rfind("%PDF", 0), 0u);
            EXPECT_EQ(pageCount(page), 1);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path / "arvello0.pdf.part"));
}

TEST(TablePages, LongListingContinuesOnFurtherPages)
{
    ScratchDir dir;
    const auto pdf = dir.path / "listing.pdf";
    const CliRun r = runDrawing({"merrow", "optimumRequested=0", "nTerms=1000", "table", "5", "--pdf", pdf.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // 1001 rows of about 78 units on a page 7016 high: 1001 rows need 13 or 14 pages.
    const int pages = pageCount(readFile(pdf));
    EXPECT_GE(pages, 12);
    EXPECT_LE(pages, 16);
}

TEST(TablePages, PdfThatCannotBeWritten)
{
    ScratchDir dir;
    const std::string bad = (dir.path / "no" / "such" / "t.pdf").string();
    const CliRun r = runDrawing({"arvello", "table", "0", "--pdf", bad});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "halfplane: cannot write '" + bad + "': No such file or directory\n");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));

    // The library reports it as well.
    ProgramSession s(programOf(ProgramId::Arvello).main);
    s.start();
    EXPECT_FALSE(
        writeTablePdf(QtCanvasFactory(), bad, programOf(ProgramId::Arvello).tables, s.solver(), 0, SolutionKind::Exact));
}

TEST(TablePages, PrintedTableFitsTheA4Page)
{
    // The longest sampled table (61 rows) ends above the bottom margin, and
    // its widest row and the headings stay within the paper.
    ScratchDir dir;
    PrinterSurface page((dir.path / "fit.pdf").string());
    ASSERT_TRUE(page.begin());
    const int L = page.textHeight("W");
    EXPECT_LT((13 + 60) * L, page.pageHeight() - 6 * L);
    const int margin = page.pageWidth() / 10;
    const int widest = margin + page.textWidth("999") + page.textWidth("9999") + 4 * page.textWidth("123456.123456") +
                       page.textWidth("   -0.000000");
    EXPECT_LT(widest, page.pageWidth());
    for (const ProgramId id : allProgramIds) {
        const TablesDefinition& def = programOf(id).tables;
        for (const std::string& line : {def.printTitle, def.exactCredit, def.approximateCredit})
            EXPECT_LT(margin + page.textWidth(line), page.pageWidth() - margin / 2) << line;
    }
    ASSERT_TRUE(page.end());
}
