// The probe and the legend with real pointer events: the figures window (contour plot and
// mesh) and the curves window show the values at the point under the
// pointer, equal to the point list's at that point; a click in the contour
// plot makes the point the main window's output point as if typed (rules
// applied), marked on the main window's sketch and on the contour plot.

#include "apps/shell/ProgramShell.h"
#include "model/NumberText.h"
#include "programs/common/TunnelSketch.h"
#include "shell/logic/PointProbe.h"
#include "shell/window/MainWindow.h"
#include "tests/qt/support/WindowTestSupport.h"
#include "tests/support/PointListValues.h"
#include "views/curves/logic/CurveDrawing.h"
#include "views/curves/window/CurvesWindow.h"
#include "views/figures/window/ContourDialog.h"
#include "views/figures/window/FiguresWindow.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace halfplane;

namespace {

void expectListedValues(const ProgramSession& session, const ProbeValues& probed)
{
    const std::vector<double> listed =
        test_support::pointListValues(session.solver(), probed.point.shownX, probed.point.shownY);
    ASSERT_GE(listed.size(), 7u);
    EXPECT_EQ(listed[0], probed.point.shownX);
    EXPECT_EQ(listed[1], probed.point.shownY);
    for (std::size_t i = 0; i < 5; ++i) {
        const double v = listed[i + 2];
        ASSERT_EQ(probed.exact[i].defined, !std::isnan(v)) << probed.exact[i].key;
        if (probed.exact[i].defined) {
            EXPECT_NEAR(probed.exact[i].value, v, 1e-12 * std::max(1.0, std::fabs(v))) << probed.exact[i].key;
        }
    }
}

// A pointer moved over `w` to `at` with no button held: the event the
// window system delivers to a widget that tracks the mouse.
void movePointer(QWidget* w, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

struct ProbedShell {
    ProbedShell() : shell(ProgramId::Arvello)
    {
        main().show();
        main().activateWindow();
        EXPECT_TRUE(test_support::waitForActive(&main()));
        figures().screenSize = [] { return QSize(1280, 1024); };
    }
    TFTun& main() { return shell.mainWindow(); }
    TFigures& figures() { return static_cast<TFigures&>(shell.figures()); }
    ProgramState& state() { return shell.session().state(); }
    bool waitForDrawings(int count)
    {
        return test_support::waitUntil([&] { return figures().drawingsRun() >= count && !figures().drawing(); });
    }
    // The picture pixel of model point (x, y).
    QPoint pixelOf(double x, double y)
    {
        const FigureGeometry& g = figures().shownGeometry();
        return {g.deviceX(x), g.deviceY(y)};
    }
    void drawContours()
    {
        const int before = figures().drawingsRun();
        QTest::mouseClick(figures().button("Contours"), Qt::LeftButton);
        auto& dialog = static_cast<TGrafPars&>(shell.contourDialog());
        ASSERT_TRUE(dialog.isVisible());
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        ASSERT_TRUE(waitForDrawings(before + 1));
    }
    ProgramShell shell;
};

} // namespace

TEST(ProbeWindow, ContourProbeShowsListValuesAndAClickSetsTheMarkedOutputPoint)
{
    test_support::DialogAnswers answers;
    ProbedShell s;
    s.state().view.contourResolution = 10; // quick drawings
    QTest::mouseClick(s.main().button("Figures"), Qt::LeftButton);
    ASSERT_TRUE(s.waitForDrawings(1));
    TFigures& w = s.figures();
    movePointer(w.pictureView(), QPoint(2, 2));
    EXPECT_FALSE(w.probe()); // no figure yet
    s.drawContours();
    // The legend is painted over the plot: levels, interval and both
    // extremes; the picture itself (what a bitmap file holds) is left as drawn.
    ASSERT_TRUE(w.legend());
    EXPECT_EQ(w.legend()->lines.size(), 4u);
    const QImage shownPlot = w.pictureView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawnPlot = w.picture().copy(0, 0, shownPlot.width(), shownPlot.height());
    EXPECT_FALSE(shownPlot == drawnPlot.convertToFormat(QImage::Format_RGB32));

    // Over the soil beside the cavity, in the ratios and in engineering units.
    for (const bool engineering : {false, true}) {
        SCOPED_TRACE(engineering ? "engineering units" : "ratios");
        s.shell.session().setEngineeringUnits(engineering);
        const QPoint at = s.pixelOf(0.9, -1.4);
        movePointer(w.pictureView(), at);
        ASSERT_TRUE(w.probe());
        EXPECT_NEAR(w.probe()->point.x, 0.9, 0.02);
        EXPECT_NEAR(w.probe()->point.y, -1.4, 0.02);
        expectListedValues(s.shell.session(), *w.probe());
        EXPECT_TRUE(w.probeLine()->isVisible());
        const std::string shown = w.probeLine()->text().toStdString();
        EXPECT_NE(shown.find(probePositionText(s.state(), w.probe()->point)), std::string::npos) << shown;
        EXPECT_EQ(shown.find("nan"), std::string::npos) << shown;
    }
    s.shell.session().setEngineeringUnits(false);
    // Above the ground surface and out of the frame: nothing.
    movePointer(w.pictureView(), s.pixelOf(0.5, 0.2));
    EXPECT_FALSE(w.probe());
    EXPECT_FALSE(w.probeLine()->isVisible());

    // A click makes the probed point the output point, as if typed: the
    // main window's rows show it and the contour plot is drawn again.
    const int drawn = w.drawingsRun();
    const QPoint at = s.pixelOf(-1.25, -2.1);
    movePointer(w.pictureView(), at);
    ASSERT_TRUE(w.probe());
    const ProbePoint p = w.probe()->point;
    QTest::mouseClick(w.pictureView(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(s.state().params.xh, p.x);
    EXPECT_EQ(s.state().params.yh, p.y);
    const int xRow = s.shell.session().definition().rowOfName("xh");
    EXPECT_EQ(s.main().dataGrid()->cellText(xRow, 1).trimmed().toStdString(), formatFixed(p.x, 0, 6));
    ASSERT_TRUE(s.waitForDrawings(drawn + 1));

    // The mark: a green ring around the output point on the plot, a red
    // cross on the main window's sketch.
    // The grabs hold device pixels: ratio r of them a logical pixel.
    const QImage plot = w.pictureView()->grab().toImage();
    const double r = plot.devicePixelRatio();
    const QColor ring = plot.pixelColor((at + QPoint(5, 0)) * r);
    EXPECT_GT(ring.green(), 60);
    EXPECT_LT(ring.red(), 160);
    const QImage window = s.main().grab().toImage();
    const TunnelSketch sketch =
        tunnelSketch(s.main().width(), s.shell.session().definition().window.clientHeight, s.state().params.rh);
    const QPoint cross(toDevice(sketch.cx + sketch.depth * p.x), toDevice(sketch.soil.y1 - sketch.depth * p.y));
    EXPECT_EQ(window.pixelColor(cross * r), QColor(Qt::red));

    // A click in the cavity is corrected by the rows' rules: the point stays
    // in the soil.
    QTest::mouseClick(w.pictureView(), Qt::LeftButton, Qt::NoModifier, s.pixelOf(0.0, -1.0));
    EXPECT_TRUE(s.shell.session().solver().isInElasticRegion(s.state().params.xh, s.state().params.yh));
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST(ProbeWindow, CurvesProbeReadsTheSurfaceAndTheCavityBoundary)
{
    test_support::DialogAnswers answers;
    ProgramShell shell(ProgramId::Arvello);
    shell.mainWindow().show();
    shell.SpeedButtonCurvesClick();
    auto& curves = static_cast<TCurves&>(shell.curves());
    ASSERT_TRUE(curves.isVisible());
    const ProgramSession& session = shell.session();
    const CurveProgram program = shell.program().curves.program(session.state());
    for (int option = 0; option < static_cast<int>(program.options.size()); ++option) {
        SCOPED_TRACE(program.options[static_cast<std::size_t>(option)].item);
        curves.setOption(option);
        const bool polar = program.options[static_cast<std::size_t>(option)].kind == CurveKind::Polar;
        // Right of the axis, above it on a polar diagram (phi near 45 degrees).
        const QPoint at = polar ? QPoint(207 + 80, 200 - 80) : QPoint(207 + 45, 150);
        movePointer(curves.pictureLabel(), at);
        ASSERT_TRUE(curves.probe());
        const ProbePoint& p = curves.probe()->point;
        if (polar) {
            const double rh = session.state().params.rh;
            EXPECT_NEAR(std::hypot(p.x, p.y + 1.0), rh, 2e-3);
            // The direction of the pixel's centre from the diagram's centre.
            EXPECT_NEAR(std::atan2(p.y + 1.0, p.x), std::atan2(79.5, 80.5), 1e-2);
        } else {
            EXPECT_NEAR(p.x, 45.5 / program.profileAxis.screenPixelsPerH, 1e-3);
            EXPECT_EQ(p.y, 0.0);
        }
        expectListedValues(session, *curves.probe());
        EXPECT_FALSE(curves.probeLine()->text().isEmpty());
    }
    // A section (the vertical line x = 1.5 from the surface to y = -3, drawn
    // with y up the box of +-120 pixels about row 200): the point of the
    // line at the pointer's height.
    curves.setOption(static_cast<int>(program.options.size()) + 1);
    movePointer(curves.pictureLabel(), QPoint(217, 140));
    ASSERT_TRUE(curves.probe());
    EXPECT_EQ(curves.probe()->point.x, 1.5);
    EXPECT_NEAR(curves.probe()->point.y, -3.0 + 3.0 * (120.0 + 59.5) / 240.0, 1e-3);
    expectListedValues(session, *curves.probe());
    EXPECT_TRUE(curves.probeLine()->text().startsWith("Section: "));
    movePointer(curves.pictureLabel(), QPoint(20, 20)); // outside the plot's box
    EXPECT_FALSE(curves.probe());

    curves.setOption(0);
    movePointer(curves.pictureLabel(), QPoint(207, 200)); // the centre of a polar diagram, or on the axis
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(curves.pictureLabel(), &leave);
    EXPECT_FALSE(curves.probe());
    EXPECT_TRUE(curves.probeLine()->text().isEmpty());
}
