// The Save button (Ctrl+S) of the curves and figures windows: one dialog,
// the format chosen by the file's extension, the files read back, a
// cancelled dialog, an unwritable file, and a figures window with nothing
// drawn yet.

#include "apps/shell/ProgramShell.h"
#include "output/qt/QtSurface.h"
#include "programs/Registry.h"
#include "shell/window/MainWindow.h"
#include "tests/qt/support/WindowTestSupport.h"
#include "views/curves/window/CurvesWindow.h"
#include "views/figures/window/FiguresWindow.h"
#include "widgets/Dialogs.h"
#include "widgets/FigureSaving.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace halfplane;
using test_support::fileContents;
using test_support::pdfPageSize;
namespace fs = std::filesystem;

namespace {

using Answers = test_support::DialogAnswers;
using TempDir = test_support::TemporaryWorkingDirectory;


// The viewBox of an SVG file and its number of line elements; "" when it is no SVG.
std::pair<QString, int> svgOf(const fs::path& p)
{
    QFile f(QString::fromStdString(p.string()));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&f);
    QString viewBox;
    int lines = 0;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            if (xml.name() == u"svg") viewBox = xml.attributes().value("viewBox").toString();
            lines += xml.name() == u"polyline" || xml.name() == u"path";
        }
    return {xml.hasError() ? QString() : viewBox, lines};
}

// Whether a saved picture is the one shown: the same pixels where the
// screen has a device pixel per logical one; at a higher ratio (the window
// holds the screen's finer pixels, the file the logical ones) the same
// logical size.
bool savedAsShown(const QImage& saved, const QImage& shown)
{
    const double ratio = shown.devicePixelRatio();
    if (ratio == 1.0) return saved == shown.convertToFormat(saved.format());
    return saved.size() == (QSizeF(shown.size()) / ratio).toSize();
}

// Saves through the window's key, the dialog answering `path`.
void saveAs(Answers& answers, QWidget& window, const fs::path& path)
{
    answers.answer = QString::fromStdString(path.string());
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
}

} // namespace

TEST(FigureSaving, FormatsFollowTheExtension)
{
    struct Case {
        const char* path;
        std::optional<FigureFileFormat> format;
    };
    const Case cases[] = {{"a.svg", FigureFileFormat::Svg},
                          {"dir.x/a.PDF", FigureFileFormat::Pdf},
                          {"a.png", FigureFileFormat::Png},
                          {"a.tex", FigureFileFormat::PicTex},
                          {"a.tikz", FigureFileFormat::Tikz},
                          {"a.Bmp", FigureFileFormat::Bitmap},
                          {"a", std::nullopt},
                          {"dir.svg/a", std::nullopt},
                          {"a.txt", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(figureFileFormatOf(c.path), c.format) << c.path;
}

TEST(FigureSaving, TheCurvesWindowSavesItsPictureInEveryFormat)
{
    Answers answers;
    TempDir dir;
    ProgramShell shell(ProgramId::Merrow);
    auto& curves = static_cast<TCurves&>(shell.curves());
    shell.SpeedButtonCurvesClick();
    ASSERT_TRUE(curves.isVisible());
    curves.activateWindow();
    ASSERT_TRUE(test_support::waitForActive(&curves));
    curves.setOption(2);
    ASSERT_NE(curves.button("Save figure"), nullptr);
    EXPECT_EQ(curves.button("Save figure")->toolTip(), "Save figure (Ctrl+S)");

    saveAs(answers, curves, dir.path / "c.png");
    EXPECT_EQ(answers.proposals.value(0), "merrow-curve2.svg");
    EXPECT_TRUE(savedAsShown(QImage(QString::fromStdString((dir.path / "c.png").string())), curves.picture()));
    saveAs(answers, curves, dir.path / "c.bmp");
    EXPECT_TRUE(savedAsShown(QImage(QString::fromStdString((dir.path / "c.bmp").string())), curves.picture()));
    saveAs(answers, curves, dir.path / "c"); // no extension: SVG
    const auto [viewBox, lines] = svgOf(dir.path / "c.svg");
    EXPECT_EQ(viewBox, "0 0 414 400");
    EXPECT_GT(lines, 20);
    saveAs(answers, curves, dir.path / "c.tex");
    EXPECT_EQ(fileContents(dir.path / "c.tex").rfind("\\begin{figure}[htb]\n", 0), 0u);
    EXPECT_NE(fileContents(dir.path / "c.tex").find("\\label{Fig:c}"), std::string::npos);
    saveAs(answers, curves, dir.path / "c.tikz");
    EXPECT_NE(fileContents(dir.path / "c.tikz").find("% \\label{Fig:c}\n\\begin{tikzpicture}"), std::string::npos);
    // PDF: the picture as shown, a point per pixel (the printed page is the
    // Print button's).
    saveAs(answers, curves, dir.path / "c.pdf");
    EXPECT_TRUE(isCompletePdf((dir.path / "c.pdf").string()));
    EXPECT_EQ(pdfPageSize(dir.path / "c.pdf"), QSizeF(414, 400));
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.join("\n").toStdString();

    // Cancelled: nothing written; unwritable: reported, nothing written.
    const auto before = std::distance(fs::directory_iterator(dir.path), {});
    saveAs(answers, curves, "");
    saveAs(answers, curves, dir.path / "missing" / "c.svg");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), {}), before);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].contains("could not be written"));
}

TEST(FigureSaving, TheFiguresWindowSavesTheFigureItShows)
{
    Answers answers;
    TempDir dir;
    ProgramShell shell(ProgramId::Ostrel);
    TFTun& main = shell.mainWindow();
    main.show();
    main.activateWindow();
    ASSERT_TRUE(test_support::waitForActive(&main));
    auto& figures = static_cast<TFigures&>(shell.figures());
    figures.screenSize = [] { return QSize(800, 600); };
    shell.session().state().view.blocks = 2;

    // Nothing drawn yet: nothing to save.
    main.button("Figures")->click();
    ASSERT_TRUE(test_support::waitUntil([&] { return figures.drawingsRun() >= 1 && !figures.drawing(); }));
    figures.activateWindow();
    ASSERT_TRUE(test_support::waitForActive(&figures));
    saveAs(answers, figures, dir.path / "none.svg");
    EXPECT_FALSE(fs::exists(dir.path / "none.svg"));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].contains("no figure"));

    shell.session().state().flags.meshRequested = true;
    figures.hide();
    figures.show();
    ASSERT_TRUE(test_support::waitUntil([&] { return figures.drawingsRun() >= 2 && !figures.drawing(); }));
    figures.activateWindow();
    ASSERT_TRUE(test_support::waitForActive(&figures));
    saveAs(answers, figures, dir.path / "mesh.png");
    EXPECT_EQ(answers.proposals.value(0), "ostrel-mesh.svg");
    const QImage png(QString::fromStdString((dir.path / "mesh.png").string()));
    // The drawing area the window shows, at the top left of its picture.
    EXPECT_EQ(png.width(), figures.width());
    EXPECT_LE(png.height(), figures.height());
    EXPECT_LT(png.height(), figures.picture().height());
    const QImage& shown = figures.picture();
    QImage area = shown.copy(QRect(QPoint(0, 0), png.size() * static_cast<int>(std::lround(shown.devicePixelRatio()))));
    area.setDevicePixelRatio(shown.devicePixelRatio());
    EXPECT_TRUE(savedAsShown(png, area));
    saveAs(answers, figures, dir.path / "mesh.svg");
    EXPECT_EQ(svgOf(dir.path / "mesh.svg").first, QString("0 0 %1 %2").arg(png.width()).arg(png.height()));
    saveAs(answers, figures, dir.path / "mesh.tikz");
    EXPECT_NE(fileContents(dir.path / "mesh.tikz").find("Deformations of rectangular mesh"), std::string::npos);
    saveAs(answers, figures, dir.path / "mesh.pdf");
    EXPECT_TRUE(isCompletePdf((dir.path / "mesh.pdf").string()));
    EXPECT_EQ(pdfPageSize(dir.path / "mesh.pdf"), QSizeF(png.size()));
    EXPECT_EQ(answers.messages.size(), 1);
}

TEST(FigureSaving, AFilterChosenInTheRealDialogGivesItsExtension)
{
    // The toolkit's own save dialog: the user picks "TikZ (*.tikz)" and types
    // a name without an extension.
    TempDir dir;
    QString chosen;
    bool answered = false;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || answered) return;
        answered = true;
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        const int tikz = types->findText("TikZ (*.tikz)");
        ASSERT_GE(tikz, 0);
        types->setCurrentIndex(tikz);
        // What a click on the entry sends.
        emit types->activated(tikz);
        emit types->textActivated(types->itemText(tikz));
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        edit->setText("picture");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    timer.start();
    chosen = dialogs().getSaveFileName(nullptr, "Save figure", QString::fromStdString(dir.path.string()), "fig.svg",
                                       figureFileFilter());
    timer.stop();
    EXPECT_TRUE(answered);
    EXPECT_EQ(chosen, QString::fromStdString((dir.path / "picture.tikz").string()));
    EXPECT_EQ(figureFileFormatOf(chosen.toStdString()), FigureFileFormat::Tikz);
}
