// The view windows made larger with real resize events: the curves picture
// and the figure fill the window with their scales fitted (the probe reads
// the new pictures), the figure is drawn again once per settled size, the
// tables grid shows more rows; the bitmap files stay the designed pictures
// at ratio 1, byte for byte. The pictures hold the screen's device pixels:
// run once as is and once under QT_SCALE_FACTOR=2 (ctest
// qt_views_at_scale_factor_2), where a 1x picture scaled up would be blocky.
//
// With HALFPLANE_SCREENSHOTS=DIR the windows are saved there as seen.

#include "apps/shell/ProgramShell.h"
#include "programs/Registry.h"
#include "shell/window/MainWindow.h"
#include "tests/qt/support/DrawingRun.h"
#include "tests/qt/support/ShownFigures.h"
#include "tests/qt/support/WindowTestSupport.h"
#include "views/curves/logic/CurveDrawing.h"
#include "views/curves/window/CurvesWindow.h"
#include "views/figures/window/ContourDialog.h"
#include "views/figures/window/FiguresWindow.h"
#include "views/figures/window/MeshDialog.h"
#include "views/tables/window/TablesWindow.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace halfplane;

namespace {

using ResizeAnswers = test_support::DialogAnswers;

double screenRatio() { return qApp->devicePixelRatio(); }

void savedShot(QWidget& w, const std::string& name)
{
    if (const char* dir = std::getenv("HALFPLANE_SCREENSHOTS")) {
        const std::string scale = screenRatio() > 1.0 ? "-x2" : "-x1";
        w.grab().save(QString::fromStdString(std::string(dir) + "/" + name + scale + ".png"));
    }
}

// The window resized as the window system does it (a resize event), and the
// events that follow it run.
void resizeWindow(QWidget& w, QSize size)
{
    w.resize(size);
    test_support::deliverPendingEvents();
    ASSERT_EQ(w.size(), size);
}

void pointerTo(QWidget* w, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

std::string bytesOf(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Whether the picture holds finer detail than its logical pixels: some
// r x r block of device pixels is not one colour. A 1x picture scaled up
// has none.
bool hasDetailBelowLogicalPixels(const QImage& image)
{
    const int r = static_cast<int>(std::lround(image.devicePixelRatio()));
    if (r < 2) return false;
    for (int y = 0; y + r <= image.height(); y += r)
        for (int x = 0; x + r <= image.width(); x += r)
            for (int dy = 0; dy < r; ++dy)
                for (int dx = 0; dx < r; ++dx)
                    if (image.pixel(x + dx, y + dy) != image.pixel(x, y)) return true;
    return false;
}

// The picture is drawn at the screen's ratio: its device pixels are the
// logical size times the ratio, and at ratio 2 it is sharp.
void expectScreenPixels(const QImage& picture, QSize logical)
{
    EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), screenRatio());
    EXPECT_EQ(picture.size(), logical * screenRatio());
    EXPECT_EQ(hasDetailBelowLogicalPixels(picture), screenRatio() > 1.0);
}

struct ShownShell : test_support::ShownFigures {
    using ShownFigures::ShownFigures;
    TCurves& curves() { return static_cast<TCurves&>(shell.curves()); }
    TTables& tables() { return static_cast<TTables&>(shell.tables()); }
};

} // namespace

TEST(ResizableViews, CurvesFillTheWindowAndTheProbeAndTheBitmapFollow)
{
    ResizeAnswers answers;
    test_support::TemporaryWorkingDirectory dir;
    ShownShell s;
    s.shell.SpeedButtonCurvesClick();
    TCurves& c = s.curves();
    ASSERT_TRUE(c.isVisible());
    const QSize designed = c.size();
    EXPECT_EQ(c.minimumSize(), designed);
    EXPECT_EQ(c.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_EQ(c.pictureSize().width, curvePictureWidth);
    EXPECT_EQ(c.pictureSize().height, curvePictureHeight);
    expectScreenPixels(c.picture(), QSize(curvePictureWidth, curvePictureHeight));
    savedShot(c, "curves");

    // The bitmap at the designed size, then at a larger one: the same bytes.
    answers.paths["bmp"] = "small.bmp";
    c.SpeedButtonBMPClick();
    const std::string designedBitmap = bytesOf("small.bmp");
    ASSERT_FALSE(designedBitmap.empty());

    const QSize larger = designed + QSize(300, 200);
    resizeWindow(c, larger);
    EXPECT_EQ(c.pictureSize().width, curvePictureWidth + 300);
    EXPECT_EQ(c.pictureSize().height, curvePictureHeight + 200);
    EXPECT_EQ(c.pictureLabel()->size(), QSize(curvePictureWidth + 300, curvePictureHeight + 200));
    expectScreenPixels(c.picture(), QSize(curvePictureWidth + 300, curvePictureHeight + 200));
    // The probe's line stays under the picture, inside the window.
    EXPECT_EQ(c.probeLine()->geometry().top(), c.pictureLabel()->geometry().bottom() + 1);
    EXPECT_LE(c.probeLine()->geometry().bottom(), c.height());
    savedShot(c, "curves-resized");
    answers.paths["bmp"] = "large.bmp";
    c.SpeedButtonBMPClick();
    EXPECT_EQ(bytesOf("large.bmp"), designedBitmap);
    // The PDF follows the picture as shown (a point per logical pixel).
    answers.paths = {{"pdf", "large.pdf"}};
    c.saveFigure();
    answers.paths.clear();
    EXPECT_EQ(test_support::pdfPageSize("large.pdf"), QSizeF(curvePictureWidth + 300, curvePictureHeight + 200));
    // ... which is the command line's bitmap of the option, at any ratio.
    ASSERT_EQ(test_support::runDrawing({"arvello", "curve", "0", "--bmp", "tool.bmp"}).status, 0);
    EXPECT_EQ(bytesOf("tool.bmp"), designedBitmap);

    // The probe reads the stretched profile and the round polar diagram.
    const ProgramSession& session = s.shell.session();
    const CurveProgram program = s.shell.program().curves.program(session.state());
    const CurvePictureSize size = c.pictureSize();
    for (int option = 0; option < static_cast<int>(program.options.size()); ++option) {
        SCOPED_TRACE(program.options[static_cast<std::size_t>(option)].item);
        c.setOption(option);
        const bool polar = program.options[static_cast<std::size_t>(option)].kind == CurveKind::Polar;
        const CurvePictureFit f = curvePictureFit(size, polar);
        if (option == 7) savedShot(c, "curves-polar-resized");
        if (polar) {
            // One factor, centred: the circles stay round.
            EXPECT_DOUBLE_EQ(f.kx, f.ky);
            EXPECT_DOUBLE_EQ(f.kx, std::min(714.0 / 414.0, 600.0 / 400.0));
        } else {
            EXPECT_DOUBLE_EQ(f.kx, 714.0 / 414.0);
            EXPECT_DOUBLE_EQ(f.ky, 600.0 / 400.0);
        }
        // Design pixel (207 + 80, 200 - 80) of the designed picture, where it
        // lies in the resized one.
        const QPoint at(static_cast<int>(f.x(207.0 + 80.0)), static_cast<int>(f.y(200.0 - 80.0)));
        pointerTo(c.pictureLabel(), at);
        ASSERT_TRUE(c.probe());
        const ProbePoint& p = c.probe()->point;
        const double dx = f.designX(at.x() + 0.5) - 207.0, dy = 200.0 - f.designY(at.y() + 0.5);
        // The probed point is rounded as a typed coordinate (three decimals).
        if (polar) EXPECT_NEAR(std::atan2(p.y + 1.0, p.x), std::atan2(dy, dx), 2e-3);
        else EXPECT_NEAR(p.x, dx / program.profileAxis.screenPixelsPerH, 1e-3);
        // Beyond the designed picture's right edge is still in the picture.
        pointerTo(c.pictureLabel(), QPoint(size.width - 3, size.height / 2 - 10));
        EXPECT_EQ(static_cast<bool>(c.probe()),
                  polar || std::fabs(f.designX(size.width - 2.5) - 207.0) <=
                               program.profileAxis.halfRange * program.profileAxis.screenPixelsPerH);
    }
    // Smaller than designed is refused by the window's minimum.
    c.resize(designed - QSize(100, 100));
    test_support::deliverPendingEvents();
    EXPECT_EQ(c.size(), designed);
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.join("\n").toStdString();
}

TEST(ResizableViews, FiguresRedrawOnceTheSizeSettlesAndKeepTheirBitmap)
{
    ResizeAnswers answers;
    test_support::TemporaryWorkingDirectory dir;
    ShownShell s;
    s.state().view.contourResolution = 10; // quick drawings
    TFigures& w = s.figures();
    QTest::mouseClick(s.shell.mainWindow().button("Figures"), Qt::LeftButton);
    ASSERT_TRUE(s.waitForDrawings(1));
    const QSize designed = w.size();
    EXPECT_EQ(w.minimumSize(), designed);
    EXPECT_EQ(w.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    // Contours with their bitmap file at the designed size.
    answers.paths["bmp"] = "small.bmp";
    s.state().flags.contoursRequested = true;
    s.state().flags.bmpRequested = true;
    w.requestDrawing();
    ASSERT_TRUE(s.waitForDrawings(2));
    const std::string designedBitmap = bytesOf("small.bmp");
    ASSERT_FALSE(designedBitmap.empty());
    const FigureGeometry before = w.shownGeometry();
    // The bitmap file has its own picture at ratio 1, drawn in the same
    // sweep: the window's is at the screen's ratio and is not drawn again.
    ASSERT_TRUE(s.waitForIdle());
    EXPECT_EQ(w.drawingsRun(), 2);
    expectScreenPixels(w.picture(), w.picture().size() / screenRatio());
    const int settled = w.drawingsRun();
    savedShot(w, "figures-contours");
    const std::string probeLine = [&] {
        const QPoint at(before.deviceX(1.1), before.deviceY(-1.6));
        pointerTo(w.pictureView(), at);
        return w.probeLine()->text().toStdString();
    }();
    // The probe's two lines, exact values and then the approximation, each
    // whole within the window.
    ASSERT_TRUE(w.probe());
    EXPECT_NE(probeLine.find("\napprox. "), std::string::npos) << probeLine;
    for (const QString& line : w.probeLine()->text().split('\n'))
        EXPECT_LE(w.probeLine()->fontMetrics().horizontalAdvance(line), w.probeLine()->width()) << line.toStdString();
    EXPECT_GE(w.probeLine()->height(), 2 * w.probeLine()->fontMetrics().lineSpacing());
    savedShot(w, "figures-probe");

    // Dragging the edge: many sizes in a row (each waits to be drawn), one
    // live redraw at the last.
    for (int step = 1; step <= 10; ++step) {
        w.resize(designed + QSize(30 * step, 20 * step));
        EXPECT_FALSE(w.idle());
    }
    EXPECT_EQ(w.drawingsRun(), settled);
    ASSERT_TRUE(test_support::waitUntil([&] { return w.drawingsRun() > settled && !w.drawing(); }));
    ASSERT_TRUE(s.waitForIdle());
    EXPECT_EQ(w.drawingsRun(), settled + 1);
    EXPECT_TRUE(w.lastDrawingWasLive());
    const QSize larger = designed + QSize(300, 200);
    ASSERT_EQ(w.size(), larger);
    const FigureGeometry& after = w.shownGeometry();
    EXPECT_EQ(after.W, larger.width());
    EXPECT_GT(after.s, before.s);
    EXPECT_EQ(after.X0, larger.width() / 2);
    // The frame and its text block fit the window.
    const int n = s.state().view.blocks;
    EXPECT_LE(2 * n * after.s + 20, larger.width());
    EXPECT_LE(after.Y0 + n * after.s + 110, after.H);
    expectScreenPixels(w.picture(), w.picture().size() / screenRatio());
    EXPECT_EQ(w.pictureView()->size(), QSize(after.W, after.H));
    ASSERT_TRUE(w.legend());
    savedShot(w, "figures-contours-resized");

    // The probe reads the new geometry.
    pointerTo(w.pictureView(), QPoint(after.deviceX(1.1), after.deviceY(-1.6)));
    ASSERT_TRUE(w.probe());
    EXPECT_NEAR(w.probe()->point.x, 1.1, 1.0 / after.s);
    EXPECT_NEAR(w.probe()->point.y, -1.6, 1.0 / after.s);

    // Saving the bitmap from the larger window: the designed picture.
    answers.paths["bmp"] = "large.bmp";
    s.state().flags.contoursRequested = true;
    s.state().flags.bmpRequested = true;
    const int drawn = w.drawingsRun();
    w.requestDrawing();
    ASSERT_TRUE(s.waitForDrawings(drawn + 1));
    EXPECT_EQ(bytesOf("large.bmp"), designedBitmap);
    // ... while the window's own picture keeps filling it, in one drawing.
    ASSERT_TRUE(s.waitForIdle());
    EXPECT_EQ(w.drawingsRun(), drawn + 1);
    EXPECT_EQ(w.shownGeometry().W, larger.width());
    expectScreenPixels(w.picture(), w.picture().size() / screenRatio());
    // The PDF is the figure as shown.
    answers.paths = {{"pdf", "large.pdf"}};
    w.saveFigure();
    answers.paths.clear();
    EXPECT_EQ(test_support::pdfPageSize("large.pdf"), QSizeF(w.shownGeometry().W, w.shownGeometry().H));

    // The mesh fills the window too.
    s.state().flags.contoursRequested = false;
    s.state().flags.bmpRequested = false;
    s.state().flags.meshRequested = true;
    const int beforeMesh = w.drawingsRun();
    w.requestDrawing();
    ASSERT_TRUE(s.waitForDrawings(beforeMesh + 1));
    EXPECT_EQ(w.shownGeometry().W, larger.width());
    savedShot(w, "figures-mesh-resized");
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.join("\n").toStdString();
}

TEST(ResizableViews, TablesShowMoreRowsWhenTaller)
{
    ResizeAnswers answers;
    ShownShell s;
    s.shell.SpeedButtonTablesClick();
    TTables& t = s.tables();
    ASSERT_TRUE(t.isVisible());
    const QSize designed = t.size();
    EXPECT_EQ(t.minimumSize(), designed);
    t.setOption(0);
    const int designedHeight = t.grid()->height();
    const auto rowsShown = [&] { return t.grid()->rowAt(t.grid()->viewport()->height() - 1) - t.grid()->rowAt(0) + 1; };
    const int designedRows = rowsShown();
    savedShot(t, "tables");
    resizeWindow(t, designed + QSize(200, 300));
    EXPECT_EQ(t.grid()->height(), designedHeight + 300);
    EXPECT_GE(rowsShown(), designedRows + 300 / 18 - 1);
    EXPECT_LE(t.grid()->geometry().bottom(), t.height());
    savedShot(t, "tables-resized");
    resizeWindow(t, designed);
    EXPECT_EQ(t.grid()->height(), designedHeight);
}

TEST(SharpPictures, MainWindowsFitTheirScreenAndDrawTheirSketchAtTheScreensRatio)
{
    for (const ProgramId id : allProgramIds) {
        ShownShell s(id);
        TFTun& m = s.shell.mainWindow();
        SCOPED_TRACE(m.windowTitle().toStdString());
        // 1280 x 1024 at ratio 1, 2560 x 1600 at ratio 2 (1280 x 800
        // logical): the window with room for its frame fits either, also
        // with the engineering rows.
        for (const bool engineering : {true, false}) {
            if (m.unitsBox()->isChecked() != engineering) QTest::mouseClick(m.unitsBox(), Qt::LeftButton);
            test_support::deliverPendingEvents();
            ASSERT_EQ(m.unitsBox()->isChecked(), engineering);
            EXPECT_LE(m.width(), 1280);
            EXPECT_LE(m.height() + 40, screenRatio() > 1.0 ? 800 : 1024) << engineering;
        }
        const QImage shown = m.grab().toImage();
        EXPECT_DOUBLE_EQ(shown.devicePixelRatio(), screenRatio());
        // The sketch's half (right of the grid) carries detail below a
        // logical pixel at ratio 2.
        QImage sketch = shown.copy(shown.width() / 2, 0, shown.width() / 2, shown.height());
        sketch.setDevicePixelRatio(shown.devicePixelRatio());
        EXPECT_EQ(hasDetailBelowLogicalPixels(sketch), screenRatio() > 1.0);
        if (id == ProgramId::Arvello) savedShot(m, "main");
    }
}
