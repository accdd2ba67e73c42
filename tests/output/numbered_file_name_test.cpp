// Numbered default file names and base names of paths.

#include "output/NumberedFileName.h"
#include "programs/Registry.h"

#include <gtest/gtest.h>

using namespace halfplane;

// Each defaultFileName call proposes the next number for its kind and moves it on, as the two
// back-to-back bitmap calls show. adoptChosenName takes the chosen name's trailing digits as the
// new number and the text before them as the new stem, and returns the base name.
TEST(NumberedFileName, ProposalsFollowTheUsersNumbering)
{
    ProgramState s(programOf(ProgramId::Arvello).main.start);
    FileNaming& n = s.files;
    EXPECT_EQ(defaultFileName(n, FigureFileKind::PicTex), "Wex001.tex");
    EXPECT_EQ(adoptChosenName(n, FigureFileKind::PicTex, "/tmp/Wex001.tex"), "Wex001");
    EXPECT_EQ(defaultFileName(n, FigureFileKind::PicTex), "Wex002.tex");
    // Backslashes count as directory separators too, so the stem becomes fig and the number 17,
    // and the next proposal is 18.
    adoptChosenName(n, FigureFileKind::PicTex, "C:\\work\\fig017.tex");
    EXPECT_EQ(defaultFileName(n, FigureFileKind::PicTex), "fig018.tex");
    EXPECT_EQ(adoptChosenName(n, FigureFileKind::PicTex, "sketch.tex"), "sketch"); // keeps stem and number
    EXPECT_EQ(defaultFileName(n, FigureFileKind::PicTex), "fig019.tex");
    // A name made only of digits leaves an empty stem, so the proposal is the bare number.
    adoptChosenName(n, FigureFileKind::PicTex, "042.tex");
    EXPECT_EQ(defaultFileName(n, FigureFileKind::PicTex), "043.tex");
    adoptChosenName(n, FigureFileKind::PicTex, "7.tex"); // padded to "007": empty stem
    EXPECT_EQ(defaultFileName(n, FigureFileKind::PicTex), "008.tex");
    // The bitmap kind has its own number; 999 wraps to 000.
    EXPECT_EQ(defaultFileName(n, FigureFileKind::Bitmap), "Wex001.bmp");
    adoptChosenName(n, FigureFileKind::Bitmap, "a998.bmp");
    EXPECT_EQ(defaultFileName(n, FigureFileKind::Bitmap), "a999.bmp");
    EXPECT_EQ(defaultFileName(n, FigureFileKind::Bitmap), "a000.bmp");
}

// Before any name is adopted, each program's start state supplies its own stem, numbered 001.
TEST(NumberedFileName, DefaultStemsPerProgram)
{
    const std::pair<ProgramId, const char*> cases[] = {{ProgramId::Arvello, "Wex001.tex"},
                                                       {ProgramId::Merrow, "Mer001.tex"},
                                                       {ProgramId::Ovalization, "Oval001.tex"},
                                                       {ProgramId::Tellurin, "Wy001.tex"},
                                                       {ProgramId::Ostrel, "Ost001.tex"}};
    for (const auto& [id, name] : cases) {
        ProgramState s(programOf(id).main.start);
        EXPECT_EQ(defaultFileName(s.files, FigureFileKind::PicTex), name);
    }
}

TEST(NumberedFileName, BaseNames)
{
    // The base name drops the directory at either separator and drops the last extension. It then
    // keeps only what follows any remaining dot in the file name, so a.b.tex gives b. Dots in
    // directory names are ignored.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\work\\Wex007.tex", "Wex007"}, {"plots/a.b.tex", "b"},   {"/home/j.doe/fig", "fig"},
        {"C:\\work\\run7.txt", "run7"},     {"name.tex", "name"},     {"/a/b/.tex", ""},
        {"noext", "noext"},                 {"dir.d/x.y.z.tex", "z"}};
    for (const auto& [path, base] : cases) EXPECT_EQ(baseNameOf(path), base) << path;
    // An extension is added only when the file name itself has none. A dot in a directory does not
    // count, and an existing different extension is kept as it is.
    EXPECT_EQ(withDefaultExtension("/home/j.doe/fig", ".tex"), "/home/j.doe/fig.tex");
    EXPECT_EQ(withDefaultExtension("fig.tex", ".tex"), "fig.tex");
    EXPECT_EQ(withDefaultExtension("fig.old", ".tex"), "fig.old");
}
