// The activation sequence of the figures window over recording surfaces:
// frames, outputs and their dialogs, failures, printing and abort.

#include "programs/Registry.h"
#include "shell/logic/ProgramSession.h"
#include "tests/support/RecordingSurface.h"
#include "views/figures/logic/ContourSweep.h"
#include "views/figures/logic/FigureActivation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

using namespace halfplane;
namespace fs = std::filesystem;

namespace {

// A BitmapCanvas that records every drawing call in a RecordingSurface instead of painting, so
// tests can inspect the exact sequence of operations the figure produced.
class RecordingCanvas final : public BitmapCanvas {
public:
    RecordingCanvas(int w, int h) : w_(w), h_(h) {}
    PlotSurface& surface() override { return recording; }
    int width() const override { return w_; }
    int height() const override { return h_; }
    // Each save first notes how many ops were recorded at that moment, so a test can compare op
    // indexes against that count and tell what the bitmap held. The count is noted even when the
    // write then fails. The file gets a two-byte marker, and the result is false when the stream
    // could not be opened, for example when the directory does not exist.
    bool saveBitmap(const std::string& path) override
    {
        saved.push_back(recording.ops.size());
        std::ofstream f(path, std::ios::binary);
        f << "BM";
        return static_cast<bool>(f);
    }
    RecordingSurface recording;
    std::vector<std::size_t> saved; // ops recorded at each save

private:
    int w_, h_;
};

// A printed page that records into its own surface, always reports a fixed 4800 x 6800 page, and
// remembers whether begin and end were called.
class RecordingPage final : public PrintedPage {
public:
    PlotSurface& surface() override { return recording; }
    // The assignment yields true, so begin both marks the flag and always succeeds; end works the
    // same way.
    bool begin() override { return began = true; }
    bool end() override { return ended = true; }
    int pageWidth() const override { return 4800; }
    int pageHeight() const override { return 6800; }
    RecordingSurface recording;
    bool began = false, ended = false;
};

// What the activation gets: the page itself stays with the test.
class PageHandle final : public PrintedPage {
public:
    explicit PageHandle(RecordingPage& page) : page_(page) {}
    PlotSurface& surface() override { return page_.surface(); }
    bool begin() override { return page_.begin(); }
    bool end() override { return page_.end(); }
    int pageWidth() const override { return page_.pageWidth(); }
    int pageHeight() const override { return page_.pageHeight(); }

private:
    // This is a reference, so the RecordingPage must outlive the handle; Fixture::pages keeps
    // every page for the whole test.
    RecordingPage& page_;
};

// Each fixture builds a started session for one program, a 1280 x 1024 recording canvas and a
// window link whose callbacks write into the fixture's vectors, plus a temporary directory of its
// own. Members are initialised in declaration order, so canvas is already constructed when window
// is built from it.
struct Fixture {
    explicit Fixture(ProgramId id)
        : figures(programOf(id).figures), session(programOf(id).main), canvas(1280, 1024), window(canvas)
    {
        session.start();
        // Per process: other builds may run the same tests at the same time.
        static int count = 0;
        dir = fs::temp_directory_path() /
              ("halfplane_figures_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
        // Removing any leftover directory of the same name first lets the fs::is_empty checks
        // start from an empty directory.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Every proposed name is recorded, in order. An output with no entry in answers gets an
        // empty string, which the tests treat as a cancelled dialog.
        window.askSavePath = [this](FigureOutput output, const std::string& proposed) {
            asked.push_back(proposed);
            const auto it = answers.find(output);
            return it == answers.end() ? std::string() : it->second;
        };
        // Each printer open adds a fresh RecordingPage and returns a handle to it, so pages.size()
        // counts how many times a printer was opened.
        window.openPrinter = [this]() -> std::unique_ptr<PrintedPage> {
            pages.push_back(std::make_unique<RecordingPage>());
            return std::make_unique<PageHandle>(*pages.back());
        };
        // Records each enable and disable call in order; tests look at the first and last entries.
        window.setButtonsEnabled = [this](bool enabled) { buttons.push_back(enabled); };
        // Small grids keep the drawings quick.
        ViewSettings& v = session.state().view;
        v.blocks = 2;
        v.contourResolution = 10;
        v.squaresPerBlock = 2;
    }
    // Removes the directory together with every file the run wrote into it.
    ~Fixture() { fs::remove_all(dir); }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    // Returns the whole file, or an empty string when it cannot be opened, because nothing is
    // inserted from a closed buffer.
    std::string read(const std::string& name) const
    {
        std::ifstream f(dir / name);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    ProgramState& state() { return session.state(); }
    // Each call runs one complete activation over the session's current state and the fixture's
    // window link.
    FigureActivationResult run() { return runFigureActivation(session, figures, window); }

    const FigureStyle& figures;
    ProgramSession session;
    RecordingCanvas canvas;
    FigureWindowLink window;
    fs::path dir;
    std::map<FigureOutput, std::string> answers;
    std::vector<std::string> asked;
    std::vector<bool> buttons;
    std::vector<std::unique_ptr<RecordingPage>> pages;
};

// Counts occurrences that may overlap, because the search restarts one character after each match:
// countOf("aaa", "aa") is 2.
std::size_t countOf(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The moves recorded before the first text of the frame: one per dash of
// the first vertical line when dotted, one when solid.
std::size_t movesOfFirstFrameLine(const std::vector<std::string>& ops, std::size_t from)
{
    std::size_t moves = 0;
    // Scans from the index `from` up to the first op that starts with "textAt", or to the end when
    // there is none. rfind with position 0 works as a starts-with test.
    for (std::size_t i = from; i < ops.size() && ops[i].rfind("textAt", 0) != 0; ++i)
        moves += ops[i].rfind("moveTo", 0) == 0;
    return moves;
}

// Returns the index of the last op that starts with "fillWhite". The loop condition i-- > 0 visits
// size-1 down to 0 without unsigned wrap-around. It returns 0 when no fill exists, the same value
// as a fill at index 0.
std::size_t lastFill(const std::vector<std::string>& ops)
{
    for (std::size_t i = ops.size(); i-- > 0;)
        if (ops[i].rfind("fillWhite", 0) == 0) return i;
    return 0;
}

} // namespace

TEST(FigureActivation, ContourPlotWithItsFilesAndTheFrameDottedWhileDrawn)
{
    Fixture f(ProgramId::Arvello);
    f.state().flags.contoursRequested = true;
    f.state().flags.texRequested = true;
    f.state().flags.bmpRequested = true;
    f.state().view.contourInterval = 0.001;
    // The chosen name "plot017.tex" is split into the stem "plot" and the number 17, as the state
    // checks below confirm.
    f.answers[FigureOutput::PicTex] = f.path("plot017.tex");
    f.answers[FigureOutput::Bitmap] = f.path("plot.bmp");
    const FigureActivationResult r = f.run();
    EXPECT_TRUE(r.failures.empty());
    EXPECT_FALSE(r.aborted);
    // Bitmap before PicTex in the written list, although the PicTex dialog was asked first.
    EXPECT_EQ(r.written, (std::vector<std::string>{f.path("plot.bmp"), f.path("plot017.tex")}));
    EXPECT_EQ(f.asked, (std::vector<std::string>{"Wex001.tex", "Wex001.bmp"}));
    EXPECT_EQ(f.state().files.texFileStem, "plot");
    EXPECT_EQ(f.state().files.texFileNumber, 17);
    EXPECT_EQ(r.layout.geometry.s, 252); // n = 2 on 1280 x 1024

    const std::vector<std::string>& ops = f.canvas.recording.ops;
    // The picture is painted white, the frame drawn dotted, the contours in
    // colour over it; the bitmap holds them, and the figure stays: nothing is
    // painted over it after the save.
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops[0], "fillWhite 0,0 1279,1023");
    // Starting at index 2 skips the first white fill and the frame's own fill at index 1. More
    // than 100 moves before the first text means the line was drawn in dashes.
    EXPECT_GT(movesOfFirstFrameLine(ops, 2), 100u);
    ASSERT_EQ(f.canvas.saved.size(), 1u);
    const auto firstRed = std::find(ops.begin(), ops.end(), "pen red");
    // The first red pen comes before the saved op count, so the contours were drawn before the
    // bitmap was written.
    EXPECT_LT(static_cast<std::size_t>(firstRed - ops.begin()), f.canvas.saved[0]);
    EXPECT_NE(std::find(ops.begin(), ops.end(), "pen blue"), ops.end());
    EXPECT_EQ(lastFill(ops), 1u); // the frame's own, before the contours
    // The op count equals the count at the save, so nothing was recorded after it.
    EXPECT_EQ(ops.size(), f.canvas.saved[0]);
    // The text block at (10, H - 100 + 20 i).
    const int H = r.layout.geometry.H;
    EXPECT_NE(
        std::find(ops.begin(), ops.end(),
                  "textAt 10," + std::to_string(H - 40) + " Contours of s, isotropic stress. Interval = 0.001 G."),
        ops.end());

    const std::string tex = f.read("plot017.tex");
    // Starts-with test: the file opens with the figure environment.
    EXPECT_EQ(tex.rfind("\\begin{figure}[htb]\n", 0), 0u);
    EXPECT_NE(tex.find("  \\put {Arvello : Tunnel in elastic half plane with ground loss and ovalization.} [l] at "
                       "-400.0 -440.0\n"),
              std::string::npos);
    EXPECT_NE(tex.find("  \\put {$r/h = 0.5,~\\nu = 0,~e/h = 0.01,~d/h = 0.$} [l] at -400.0 -488.0\n"),
              std::string::npos);
    EXPECT_NE(
        tex.find(
            " \\caption{Contours of $\\sigma_{0}$, isotropic stress. Interval = 0.001 $G$.}\n \\label{Fig:plot017}\n"),
        std::string::npos);
    // This figure never changes the plot line style, and it holds more than 100 plotted segments.
    EXPECT_EQ(countOf(tex, "\\setplotline"), 0u);
    EXPECT_GT(countOf(tex, "  \\plot "), 100u);
    // Buttons are disabled first and enabled again at the end of the run.
    EXPECT_EQ(f.buttons.front(), false);
    EXPECT_EQ(f.buttons.back(), true);
}

TEST(FigureActivation, MerrowMarksTheZeroContourOfTheFirstPass)
{
    Fixture f(ProgramId::Merrow);
    f.session.commitInputRow(2, "-0.5"); // a negative r/h marks the zero contour
    ASSERT_TRUE(f.state().flags.zeroContourMarking);
    f.state().flags.contoursRequested = true;
    f.state().flags.texRequested = true;
    f.state().view.contourVariable = Sxy; // zero on the axis in both halves
    f.answers[FigureOutput::PicTex] = f.path("m.tex");
    ASSERT_TRUE(f.run().failures.empty());

    // Tallies segments at level 0 separately for each sweep pass. columnDone always returns true,
    // so the sweep runs to the end. The settings are taken from the same state, so the counts
    // match the sweep that wrote the file.
    class Count final : public ContourSink {
    public:
        void segment(const ContourSegment& s) override { zeros[s.pass] += s.level == 0; }
        bool columnDone(int, int) override { return true; }
        int zeros[2] = {0, 0};
    } count;
    sweepContours(f.session.solver(), f.figures, contourSweepSettingsOf(f.state()), count);
    ASSERT_GT(count.zeros[0], 0);
    ASSERT_GT(count.zeros[1], 0);
    const std::string tex = f.read("m.tex");
    // Only the zero segments of the first pass are marked, although the second pass has them too.
    // Each marked segment is followed by a reset to style 1, and one more reset follows the text
    // block, hence zeros[0] + 1.
    EXPECT_EQ(countOf(tex, "  \\setplotline 4\n"), static_cast<std::size_t>(count.zeros[0]));
    EXPECT_EQ(countOf(tex, "  \\setplotline 1\n"), static_cast<std::size_t>(count.zeros[0]) + 1);
    EXPECT_NE(tex.find("-488.0\n  \\setplotline 1\n"), std::string::npos); // once after the text block
    EXPECT_NE(tex.find("  \\begin{small}\n"), std::string::npos);
    EXPECT_TRUE(f.state().flags.zeroContourMarking); // Merrow keeps it until the next commit
}

TEST(FigureActivation, OstrelMarksOneFileOnly)
{
    Fixture f(ProgramId::Ostrel);
    // The row index is looked up by its name, "rh".
    f.session.commitInputRow(f.session.definition().rowOfName("rh"), "-0.5");
    f.state().flags.showApproximate = true;
    f.state().flags.contoursRequested = true;
    f.state().flags.texRequested = true;
    f.answers[FigureOutput::PicTex] = f.path("o.tex");
    ASSERT_TRUE(f.run().failures.empty());
    const std::string tex = f.read("o.tex");
    EXPECT_GT(countOf(tex, "  \\setplotline 4\n"), 0u);
    EXPECT_NE(
        tex.find("  \\put {Left part : exact solution. Right part : approximate solution.} [l] at -400.0 -488.0\n"),
        std::string::npos);
    EXPECT_NE(tex.find("  \\setplotarea x from -450 to 450, y from -540 to 50\n"), std::string::npos);
    // Unlike Merrow, the marking flag is cleared after this one file.
    EXPECT_FALSE(f.state().flags.zeroContourMarking);
}

TEST(FigureActivation, CancelledDialogsSkipTheirOutputOnly)
{
    Fixture f(ProgramId::Arvello);
    f.state().flags.meshRequested = true;
    f.state().flags.texRequested = true;
    f.state().flags.bmpRequested = true;
    f.state().flags.meshTextRequested = true;
    const FigureActivationResult r = f.run(); // every dialog cancelled
    EXPECT_TRUE(r.failures.empty());
    EXPECT_TRUE(r.written.empty());
    // A cancelled PicTex dialog clears its request flag.
    EXPECT_FALSE(f.state().flags.texRequested);
    EXPECT_EQ(f.state().files.texFileNumber, 1); // the proposal still advanced
    EXPECT_EQ(f.state().files.bmpFileNumber, 1);
    // The mesh text dialog proposes the program's name rather than a numbered file.
    EXPECT_EQ(f.asked, (std::vector<std::string>{"Wex001.tex", "Wex001.bmp", "Arvello"}));
    EXPECT_TRUE(f.canvas.saved.empty());
    // No output was written and no bitmap was saved.
    EXPECT_TRUE(fs::is_empty(f.dir));
}

TEST(FigureActivation, UnwritableFilesAreReportedAndLeaveNothing)
{
    Fixture f(ProgramId::Tellurin);
    f.state().flags.meshRequested = true;
    f.state().flags.texRequested = true;
    f.state().flags.meshTextRequested = true;
    f.state().flags.bmpRequested = true;
    f.answers[FigureOutput::PicTex] = f.path("no/such/dir/a.tex");
    f.answers[FigureOutput::Bitmap] = f.path("no/such/dir/a.bmp");
    f.answers[FigureOutput::MeshText] = f.path("no/such/dir/a.txt");
    const FigureActivationResult r = f.run();
    // One failure per output, in the order PicTex, Bitmap, MeshText, and each names the path it
    // could not write.
    ASSERT_EQ(r.failures.size(), 3u);
    EXPECT_EQ(r.failures[0].output, FigureOutput::PicTex);
    EXPECT_EQ(r.failures[0].message(), "cannot write '" + f.path("no/such/dir/a.tex") + "'");
    EXPECT_EQ(r.failures[1].output, FigureOutput::Bitmap);
    EXPECT_EQ(r.failures[2].output, FigureOutput::MeshText);
    EXPECT_TRUE(r.written.empty());
    EXPECT_TRUE(fs::is_empty(f.dir));
    // The mesh text dialog is still asked after the earlier outputs failed.
    EXPECT_EQ(f.asked.back(), "Tellurin");
}

TEST(FigureActivation, MeshTextFileWhereTheProgramHasOne)
{
    const struct {
        ProgramId id;
        bool writesTextFile;
    } cases[] = {{ProgramId::Merrow, true}, {ProgramId::Ostrel, false}};
    for (const auto& c : cases) {
        Fixture f(c.id);
        f.state().flags.meshRequested = true;
        f.state().flags.meshTextRequested = true;
        f.answers[FigureOutput::MeshText] = f.path("values.txt");
        const FigureActivationResult r = f.run();
        EXPECT_TRUE(r.failures.empty());
        if (!c.writesTextFile) {
            EXPECT_TRUE(f.asked.empty()); // no text file, no dialog
        } else {
            EXPECT_EQ(f.asked, (std::vector<std::string>{"Mer"}));
            // A starts-with check on the header of the values file.
            EXPECT_EQ(f.read("values.txt").rfind("values\n\n     Solution:      Exact\n", 0), 0u);
        }
    }
}

TEST(FigureActivation, PrintedPageCarriesTheDashedFrameAndTheFigure)
{
    Fixture f(ProgramId::Merrow);
    f.state().flags.contoursRequested = true;
    f.state().flags.contourPrintRequested = true;
    ASSERT_TRUE(f.run().failures.empty());
    ASSERT_EQ(f.pages.size(), 1u);
    EXPECT_TRUE(f.pages[0]->began);
    EXPECT_TRUE(f.pages[0]->ended);
    const std::vector<std::string>& ops = f.pages[0]->recording.ops;
    EXPECT_GT(movesOfFirstFrameLine(ops, 0), 50u); // dashes of five units
    // The text block at (m, n s_p + m + 150 + 100 i): m = 480, s_p = 960 for n = 2.
    EXPECT_NE(std::find(ops.begin(), ops.end(),
                        "textAt 480," + std::to_string(2 * 960 + 480 + 150) +
                            " Merrow : Uniform radial displacement of cavity boundary, in elastic half plane."),
              ops.end());
}

// Every program prints its contour lines in the colours of the screen, in
// both passes: the page changes its pen exactly as the screen does, then
// adds the legend.
TEST(FigureActivation, PrintedContoursKeepTheColoursOfTheScreen)
{
    for (const ProgramId id : allProgramIds) {
        SCOPED_TRACE(programOf(id).main.start.name);
        Fixture f(id);
        f.state().flags.contoursRequested = true;
        f.state().flags.contourPrintRequested = true;
        f.state().view.contourVariable = Uy;
        // Ostrel uses its own interval; the other programs share the smaller one.
        f.state().view.contourInterval = id == ProgramId::Ostrel ? 0.02 : 0.0005;
        ASSERT_TRUE(f.run().failures.empty());
        ASSERT_EQ(f.pages.size(), 1u);
        // Keeps only the red and blue pen changes and collapses runs of the same colour, so the
        // result is the order of colour switches.
        auto pens = [](const std::vector<std::string>& ops) {
            std::vector<std::string> colours;
            for (const std::string& op : ops)
                if ((op == "pen red" || op == "pen blue") && (colours.empty() || colours.back() != op))
                    colours.push_back(op);
            return colours;
        };
        // The page ends with the legend (its white box, its swatches and
        // marks), which the screen picture leaves to the window.
        const std::vector<std::string>& pageOps = f.pages[0]->recording.ops;
        // The last white fill, searched from the end, is taken as the legend's box.
        const auto box = std::find_if(pageOps.rbegin(), pageOps.rend(),
                                      [](const std::string& op) { return op.rfind("fillWhite ", 0) == 0; });
        ASSERT_NE(box, pageOps.rend());
        // For a reverse iterator r, base() - 1 is the forward iterator to the same element, so the
        // legend starts at the box itself.
        const std::vector<std::string> legendOps(box.base() - 1, pageOps.end());
        EXPECT_NE(std::find_if(legendOps.begin(), legendOps.end(),
                               [](const std::string& op) { return op.find(" Largest = ") != std::string::npos; }),
                  legendOps.end());
        // Only the ops before the legend box are compared with the screen, which draws no legend.
        const std::vector<std::string> page = pens({pageOps.begin(), box.base() - 1});
        EXPECT_EQ(page, pens(f.canvas.recording.ops));
        EXPECT_NE(std::find(page.begin(), page.end(), "pen red"), page.end());
        EXPECT_NE(std::find(page.begin(), page.end(), "pen blue"), page.end());
    }
}

TEST(FigureActivation, NoPrinterIsReported)
{
    Fixture f(ProgramId::Arvello);
    // With no printer callback, a print request becomes exactly one Printer failure.
    f.window.openPrinter = nullptr;
    f.state().flags.meshRequested = true;
    f.state().flags.meshPrintRequested = true;
    const FigureActivationResult r = f.run();
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_EQ(r.failures[0].output, FigureOutput::Printer);
}

TEST(FigureActivation, AbortStopsTheDrawingButClosesTheFiles)
{
    for (const bool mesh : {false, true}) {
        Fixture f(ProgramId::Arvello);
        (mesh ? f.state().flags.meshRequested : f.state().flags.contoursRequested) = true;
        f.state().flags.texRequested = true;
        f.answers[FigureOutput::PicTex] = f.path("part.tex");
        std::vector<int> steps;
        f.window.progress = [&](int done, int total) {
            steps.push_back(done);
            // The total reported is fixed for each figure kind and does not change during the run.
            EXPECT_EQ(total, mesh ? 4 * 5 : 2 * 20);
            if (done == 3) f.window.drawingRunning = false; // Abort clicked
        };
        const FigureActivationResult r = f.run();
        EXPECT_TRUE(r.aborted);
        // No progress call follows the step at which drawingRunning was cleared.
        EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
        const std::string tex = f.read("part.tex");
        // The partial file is still closed properly with its end tag, and the buttons are enabled
        // again.
        EXPECT_NE(tex.find("\\end{figure}\n"), std::string::npos);
        EXPECT_EQ(f.buttons.back(), true);
    }
}

TEST(FigureActivation, ReportsAPicTexFileTooDenseForTexMemory)
{
    // The Ostrel mesh displaced ten times its size needs more than TeX's
    // default memory; at its own size it does not.
    for (const double factor : {1.0, 10.0}) {
        Fixture f(ProgramId::Ostrel);
        f.state().flags.meshRequested = true;
        f.state().flags.texRequested = true;
        f.state().view = ViewSettings{}; // the full default mesh, not the fixture's small one
        f.state().view.meshFactor = factor;
        f.answers[FigureOutput::PicTex] = f.path("dense.tex");
        const FigureActivationResult r = f.run();
        ASSERT_TRUE(r.failures.empty());
        // The dense file is reported as a separate field, not as a failure, and only for the
        // larger factor; it is empty otherwise.
        EXPECT_EQ(r.denseTexFile, factor > 1 ? f.path("dense.tex") : "") << factor;
    }
}
