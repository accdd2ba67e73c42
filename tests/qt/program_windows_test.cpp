// The five programs' main windows as they open: title, client size, title
// buttons and their hints, where the grids sit, the start values, the help
// text as shown, and the colours of the sketch read back from the window.

#include "apps/shell/ProgramShell.h"
#include "programs/Registry.h"
#include "shell/window/MainWindow.h"
#include "tests/qt/support/WindowTestSupport.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace halfplane;

namespace {

using DialogAnswers = test_support::DialogAnswers;
using enum ProgramId;

struct OpenWindow {
    explicit OpenWindow(ProgramId id) : shell(id)
    {
        TFTun& w = shell.mainWindow();
        w.show();
        w.activateWindow();
        EXPECT_TRUE(test_support::waitForActive(&w));
    }
    TFTun& main() { return shell.mainWindow(); }
    ProgramShell shell;
};

// "%12.6f" of a six-decimal value, "%6d" of a count.
QString value(const char* v) { return QString(v).rightJustified(12); }
QString count(const char* v) { return QString(v).rightJustified(6); }

struct Probe {
    QPoint at;
    QColor colour;
};

const QColor yellow(255, 255, 0), olive(128, 128, 0), white(255, 255, 255), grey(128, 128, 128);

struct WindowCase {
    ProgramId program;
    QString title;
    QSize client;
    QString curvesHint;
    QRect dataGrid;
    QPoint outputGridAt;
    int outputGridWidth;
    QStringList inputValues; // column 1, rows 1..
    QString uy;              // exact column, row 2
    QStringList helpLines;   // whole lines of the help text, the first one first
    bool textFileOutput;     // "(*.txt)" among the outputs of the help text
    std::vector<Probe> sketch;
};

const std::vector<WindowCase>& windowCases()
{
    static const std::vector<WindowCase> cases = {
        {Arvello,
         "Arvello",
         {677, 504},
         "Curves",
         {12, 48, 243, 156},
         {12, 280},
         272,
         {value("0.000000"), value("0.500000"), value("0.010000"), value("0.000000"), count("18"), value("0.000000"),
          value("0.000000")},
         value("-0.016858"),
         {"Arvello - Ground loss and Ovalization.",
          "   1. A uniform radial displacement of the tunnel boundary (ground loss),",
          "   2. An elliptical deformation of the tunnel boundary (ovalization).",
          "Input parameters are :", "      d/h  : amplitude of the ovalization, dividided by h,",
          "If e/h=0 there is no ground loss, if d/h=0 there is no ovalization."},
         true,
         // Soil, the cavity, its centre.
         {{{343, 247}, yellow}, {{516, 123}, white}, {{497, 123}, white}}},
        {Merrow,
         "Merrow",
         {677, 504},
         "Curves",
         {12, 48, 243, 137},
         {12, 304},
         272,
         {value("0.000000"), value("0.500000"), value("0.010000"), count("16"), value("0.000000"), value("0.000000")},
         value("-0.016858"),
         {"Merrow", "Input parameters are :"},
         true,
         // The cavity around the dashed circle of radius 17.
         {{{343, 247}, yellow}, {{516, 123}, white}, {{497, 123}, white}}},
        {Ovalization,
         "Ovalization",
         {677, 504},
         "Curves",
         {12, 48, 243, 137},
         {12, 304},
         272,
         {value("0.000000"), value("0.500000"), value("0.010000"), count("18"), value("0.000000"), value("0.000000")},
         value("-0.007023"),
         {"Ovalization", "Input parameters are :"},
         false,
         // The dashed curve lies on the cavity's outline at the default d/h.
         {{{343, 247}, yellow}, {{516, 123}, white}, {{497, 123}, white}}},
        {Tellurin,
         "Tellurin",
         {677, 504},
         "Curves",
         {12, 48, 243, 232},
         {12, 320},
         242,
         {value("0.000000"), value("0.000000"), value("0.500000"), value("5.000000"), value("0.010000"),
          value("0.000000"), value("50.000000"), value("1.000000"), count("18"), value("0.000000"), value("0.000000")},
         value("-0.016139"),
         {"Tellurin - Ground loss, Ovalization and Buoyancy.",
          "   1. A uniform radial displacement of the tunnel boundary (ground loss),",
          "   2. An elliptical deformation of the tunnel boundary (ovalization),",
          "   3. An upward force due to the weight loss of the soil in the cavity, compared to the weight of the "
          "tunnel.",
          "Input parameters are :", "  Ko   : coefficient of initial lateral stress,", "  nu   : Poisson's ratio,",
          "  r/h  : radius of circle, divided by h,",
          "  f/h  : horizontal coordinate of a vertically fixed point at the surface, divided by h,",
          "  e/h  : the radial displacement at the boundary of the cavity, divided by h,",
          "  d/h  : the amplitude of the ovalization at the boundary of the cavity, divided by h,",
          "  G/(ws*h) : shear modulus of the soil, divided by the initial stress at the center of the tunnel,",
          "  wt   : relative weight of the tunnel, compared to the weight of the excavated soil,",
          "  n     : number of terms in approximation (calculated by program),",
          "  x/h  : x-coordinate of output data point, divided by h,",
          "  y/h  : y-coordinate of output data point, divided by h.",
          "If wt=1 the weight of the tunnel equals the weight of the excavated soil. Then the problem reduces to "
          "ground loss and ovalization only.  If e/h=0 there is no ground loss, if d/h=0 there is no ovalization. If "
          "e/h=d/h=0 the problem reduces to buoyancy only."},
         true,
         // The grey cavity (radius 21) around the white tunnel (radius 17).
         {{{343, 247}, yellow}, {{516, 123}, grey}, {{497, 123}, white}}},
        {Ostrel,
         "Ostrel",
         {587, 424},
         "Show Curves",
         {12, 48, 243, 156},
         {12, 256},
         242,
         {value("0.000000"), value("0.000000"), value("0.500000"), value("10.000000"), count("32"), value("0.000000"),
          value("0.000000")},
         value("-0.239815"),
         {"Ostrel", "Input parameters are :"},
         false,
         // Olive soil, even just outside the cavity of radius 16 around (430, 113).
         {{{298, 207}, olive}, {{449, 113}, olive}, {{430, 113}, white}}},
    };
    return cases;
}

} // namespace

TEST(ProgramWindows, LayoutAndStartValues)
{
    DialogAnswers answers;
    for (const WindowCase& c : windowCases()) {
        SCOPED_TRACE(c.title.toStdString());
        OpenWindow w(c.program);
        EXPECT_EQ(w.main().windowTitle(), c.title);
        EXPECT_EQ(w.main().size(), c.client);
        // The title buttons from the right edge, 6 pixels apart.
        const QStringList hints = {"Exit", "Help", "Figures", "Tables", c.curvesHint};
        for (int i = 0; i < hints.size(); ++i) {
            QToolButton* b = w.main().button(hints[i]);
            ASSERT_NE(b, nullptr) << hints[i].toStdString();
            EXPECT_EQ(b->x(), c.client.width() - 31 * (i + 1)) << hints[i].toStdString();
        }
        EXPECT_EQ(w.main().dataGrid()->geometry(), c.dataGrid);
        EXPECT_EQ(w.main().outputGrid()->pos(), c.outputGridAt);
        EXPECT_EQ(w.main().outputGrid()->width(), c.outputGridWidth);
        const QRect outputGrid = w.main().outputGrid()->geometry();
        EXPECT_LE(outputGrid.bottom(), c.client.height());

        ASSERT_EQ(w.main().dataGrid()->rowCount(), c.inputValues.size() + 1);
        for (int r = 1; r <= c.inputValues.size(); ++r)
            EXPECT_EQ(w.main().dataGrid()->cellText(r, 1), c.inputValues[r - 1]) << r;
        EXPECT_EQ(w.main().outputGrid()->cellText(2, 1), c.uy);
    }
}

TEST(ProgramWindows, HelpTexts)
{
    for (const WindowCase& c : windowCases()) {
        SCOPED_TRACE(c.title.toStdString());
        DialogAnswers answers;
        OpenWindow w(c.program);
        w.main().button("Help")->click();
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.titles[0], c.title);
        const QString& text = answers.messages[0];
        const QStringList lines = text.split('\n');
        EXPECT_EQ(lines.first(), c.helpLines.first());
        EXPECT_TRUE(lines.size() > 1 && lines[1].isEmpty());
        for (const QString& line : c.helpLines) EXPECT_TRUE(lines.contains(line)) << line.toStdString();
        EXPECT_LE(text.size(), 5040);
        EXPECT_TRUE(text.endsWith('\n'));
        EXPECT_EQ(text.contains("(*.txt)"), c.textFileOutput);
        EXPECT_TRUE(text.contains("(*.bmp)") && text.contains("(*.tex)"));
        // The dashes, then a credit and distribution notice in the program's own name.
        const int dashes = lines.indexOf(QString(118, '-'));
        ASSERT_GT(dashes, 0);
        EXPECT_TRUE(lines.mid(dashes + 1).join('\n').contains(c.title));
        // Every text carries the program's own name and no other program's
        // (Arvello's and Tellurin's titles name the ovalization).
        const QString body = lines.mid(1).join('\n');
        for (const WindowCase& other : windowCases()) {
            if (other.program != c.program) {
                EXPECT_FALSE(body.contains(other.title)) << other.title.toStdString();
            }
        }
    }
}

namespace {

// The colour of logical pixel `at` of a grab, which holds the screen's
// device pixels: the first device pixel of it.
QColor logicalPixel(const QImage& grab, QPoint at) { return grab.pixelColor(at * grab.devicePixelRatio()); }

} // namespace

// The sketch as the window paints it: a few pixels of the soil, the cavity
// and the tunnel.
TEST(ProgramWindows, SketchColours)
{
    DialogAnswers answers;
    for (const WindowCase& c : windowCases()) {
        SCOPED_TRACE(c.title.toStdString());
        OpenWindow w(c.program);
        const QImage image = w.main().grab().toImage();
        for (const Probe& p : c.sketch)
            EXPECT_EQ(logicalPixel(image, p.at).name(), p.colour.name()) << p.at.x() << "," << p.at.y();
    }

    // The black pixels within 1.5 of radius 17 around the cavity centre
    // (497, 123): none in the plain cavity, Merrow's thirty dashes (about
    // half a circle), Tellurin's whole outlined tunnel circle.
    struct Ring {
        ProgramId program;
        int least, most;
    };
    for (const Ring& r : {Ring{Arvello, 0, 0}, Ring{Merrow, 30, 70}, Ring{Tellurin, 80, 130}}) {
        OpenWindow w(r.program);
        const QImage image = w.main().grab().toImage();
        int black = 0;
        for (int y = 123 - 19; y <= 123 + 19; ++y)
            for (int x = 497 - 19; x <= 497 + 19; ++x)
                if (std::abs(std::hypot(x - 497, y - 123) - 17) <= 1.5 && logicalPixel(image, QPoint(x, y)) == Qt::black)
                    ++black;
        EXPECT_GE(black, r.least) << w.main().windowTitle().toStdString();
        EXPECT_LE(black, r.most) << w.main().windowTitle().toStdString();
    }
}

// Ostrel with d/h = 1, the cavity centre: the shown result is referred to the
// cavity boundary below it; the paint moves the fixed point to (0, -10), and
// the next activation shows the results of the defaults again.
TEST(ProgramWindows, OstrelFixedPointInTheCavity)
{
    DialogAnswers answers;
    OpenWindow w(Ostrel);
    StringGrid& input = *w.main().dataGrid();
    input.setCurrentCell(4, 1);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "1");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(input.cellText(4, 1), value("1.000000"));
    EXPECT_NE(w.main().outputGrid()->cellText(2, 1), value("-0.239815"));
    EXPECT_EQ(w.shell.session().state().params.ostrel.fixedPointY, -10.0);
    w.main().FormActivate();
    EXPECT_EQ(w.main().outputGrid()->cellText(2, 1), value("-0.239815"));
    EXPECT_EQ(w.main().outputGrid()->cellText(3, 1), value("-0.774888"));
}
