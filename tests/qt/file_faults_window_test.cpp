// Files under faults where Qt writes them: a PDF file is put in place only
// when complete, a page never ended leaves the target as it was, and the
// windows' save buttons answer an impossible path with a message (never an
// end of the program) and keep a symbolic link.

#include "apps/shell/ProgramShell.h"
#include "output/qt/QtSurface.h"
#include "programs/Registry.h"
#include "shell/window/MainWindow.h"
#include "tests/output/FileFaults.h"
#include "tests/qt/support/WindowTestSupport.h"
#include "views/curves/window/CurvesWindow.h"
#include "views/tables/window/TablesWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using namespace halfplane;
using namespace halfplane::test_support;

namespace {

// Checks what becomes of PDF pages and window save buttons when files go wrong. drawPage puts one
// line of text on a PrinterSurface page and returns true only when both begin and end succeed. The
// PDF tests expect isCompletePdf to reject every damaged copy of a good file, and expect a page
// that is never ended to leave an existing target as it was. The window test drives each save
// button with impossible paths, then saves through a symbolic link.
bool drawPage(const std::string& path)
{
    PrinterSurface page(path);
    if (!page.begin()) return false;
    page.surface().textAt(600, 600, "A page");
    return page.end();
}

} // namespace

TEST(PdfFiles, OnlyACompleteFileCounts)
{
    ScratchFolder s("pdf_complete");
    ASSERT_TRUE(drawPage(s.file("page.pdf")));
    const std::string pdf = contentOf(s.file("page.pdf"));
    ASSERT_TRUE(isCompletePdf(s.file("page.pdf")));
    // Cut anywhere, or with a piece lost in the middle, it is not.
    const std::size_t n = pdf.size();
    // The cuts are an empty file, the first 100 bytes, half the file, all but the last 8 bytes,
    // and a copy missing a 64-byte piece a third of the way in; for 3000 bytes that copy keeps
    // bytes 0 to 999 and 1064 onward.
    const std::string damaged[] = {"", pdf.substr(0, 100), pdf.substr(0, n / 2), pdf.substr(0, n - 8),
                                   pdf.substr(0, n / 3) + pdf.substr(n / 3 + 64)};
    for (const std::string& d : damaged) {
        writeFile(s.file("damaged.pdf"), d);
        EXPECT_FALSE(isCompletePdf(s.file("damaged.pdf"))) << d.size() << " of " << n << " bytes";
    }
    EXPECT_FALSE(isCompletePdf(s.file("missing.pdf")));
}

TEST(PdfFiles, APageNotEndedLeavesTheTargetAsItWas)
{
    ScratchFolder s("pdf_not_ended");
    writeFile(s.file("kept.pdf"), "the user's file\n");
    {
        PrinterSurface page(s.file("kept.pdf"));
        ASSERT_TRUE(page.begin());
        page.surface().textAt(600, 600, "Abandoned");
    }
    // The page left scope without end being called, so the user's text must still be there
    // unchanged.
    EXPECT_EQ(contentOf(s.file("kept.pdf")), "the user's file\n");
    // A target that cannot be written fails the beginning.
    std::filesystem::create_directories(s.path / "dir.pdf");
    PrinterSurface onDirectory(s.file("dir.pdf"));
    EXPECT_FALSE(onDirectory.begin());
    EXPECT_FALSE(onDirectory.end());
    // Neither the failed begin nor the abandoned page may leave a stray file in the folder.
    EXPECT_EQ(namesIn(s.path), (std::vector<std::string>{"dir.pdf", "kept.pdf"}));
}

TEST(WindowFiles, ImpossiblePathsAreReportedAndLinksKept)
{
    DialogAnswers answers;
    TemporaryWorkingDirectory dir;
    ProgramShell shell(ProgramId::Arvello);
    auto& curves = static_cast<TCurves&>(shell.curves());
    auto& tables = static_cast<TTables&>(shell.tables());
    shell.mainWindow().button("Curves")->click();
    shell.mainWindow().button("Tables")->click();
    std::filesystem::create_directories(dir.path / "dir.out");
    // The Save button's format follows the extension: each has its own link.
    const struct {
        const char* name;
        const char* extension;
        std::function<void()> save;
    } saves[] = {
        {"curves TeX", ".out", [&] { curves.SpeedButtonTeXClick(); }},
        {"curves bitmap", ".out", [&] { curves.SpeedButtonBMPClick(); }},
        {"tables text", ".out", [&] { tables.SpeedButtonTXTClick(); }},
        {"tables CSV", ".out", [&] { tables.SpeedButtonCSVClick(); }},
        {"saved inputs", ".out", [&] { shell.mainWindow().saveInputs(); }},
        {"curves saved as SVG", ".svg", [&] { curves.saveFigure(); }},
        {"curves saved as PNG", ".png", [&] { curves.saveFigure(); }},
        {"curves saved as TikZ", ".tikz", [&] { curves.saveFigure(); }},
        {"curves saved as PDF", ".pdf", [&] { curves.saveFigure(); }},
    };
    // Appending "/deep" until the string holds at least 5000 characters gives the first impossible
    // path.
    std::string longPath = dir.path.string();
    while (longPath.size() < 5000) longPath += "/deep";
    std::vector<std::string> names = {"dir.out"};
    for (const auto& s : saves) {
        SCOPED_TRACE(s.name);
        const std::string ext = s.extension;
        const std::string target = (dir.path / ("real" + ext)).string();
        // Saves that share an extension share one link, so it is made once, and both the link's
        // name and its target's name join the expected listing.
        if (!std::filesystem::exists(dir.path / ("link" + ext))) {
            ASSERT_EQ(symlink(("real" + ext).c_str(), (dir.path / ("link" + ext)).c_str()), 0);
            names.insert(names.end(), {"link" + ext, "real" + ext});
        }
        for (const std::string& bad : {longPath + "/x" + ext, (dir.path / std::string(300, 'n')).string() + ext,
                                       (dir.path / "dir.out").string()}) {
            // With another extension appended, dir.out would name a writable path, so this case
            // runs only for .out.
            if (ext != ".out" && bad == (dir.path / "dir.out").string()) continue; // would gain an extension
            const qsizetype before = answers.messages.size();
            answers.answer = QString::fromStdString(bad);
            s.save();
            // Each failed save must add exactly one message.
            ASSERT_EQ(answers.messages.size(), before + 1);
            EXPECT_TRUE(answers.messages.back().contains("could not be written"));
        }
        writeFile(target, "old\n");
        answers.answer = QString::fromStdString((dir.path / ("link" + ext)).string());
        const qsizetype before = answers.messages.size();
        s.save();
        // No new message means the save through the link succeeded.
        EXPECT_EQ(answers.messages.size(), before);
        EXPECT_TRUE(isSymlink((dir.path / ("link" + ext)).string()));
        EXPECT_NE(contentOf(target), "old\n");
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path / "dir.out"));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(namesIn(dir.path), names);
}
