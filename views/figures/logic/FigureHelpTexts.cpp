/*
 * Builds the help texts of the figures window and of its contour and mesh dialogs as plain
 * strings. Each text begins with the program's name from the style. The style's help layout flags
 * choose the form of the figures help and where empty lines fall. The mesh help also asks the
 * style whether the program has a mesh text file.
 */
#include "views/figures/logic/FigureHelpTexts.h"

namespace halfplane {

std::string figuresHelpText(const FigureStyle& style)
{
    // This heading is shared by both forms of the figures help.
    const std::string head = style.programName + " - Figures\n\n"
                                                 "This part of the program shows the results of the computations in\n"
                                                 "graphical form on the screen.\n\n";
    // The short form gives each option a single line and explains the colours after the list. The
    // long form puts the colour rule under option 1 and adds the numerical values to option 2.
    if (style.help.shortFiguresHelp)
        return head + "The available options are :\n\n"
                      "   1. Contours of a displacement or a stress component.\n"
                      "   2. Deformations of a rectangular mesh.\n\n"
                      "An option can be selected by pressing the corresponding button.\n\n"
                      "A red contour indicates a positive value, a blue contour a negative\n"
                      "value, and a black contour indicates a zero value of the variable.\n\n";
    return head + "The available options are :\n"
                  "   1. Contours of a displacement or a stress component.\n"
                  "      A red contour indicates a positive value, a blue contour a negative\n"
                  "      value, and a black contour indicates that the variable is zero.\n\n"
                  "   2. Deformations of a rectangular mesh, and numerical values in the\n"
                  "      mesh points.\n\n"
                  "An option can be selected by pressing the corresponding button.\n\n";
}

std::string contourDialogHelpText(const FigureStyle& style)
{
    // This is either one newline or nothing, and it is placed after both list headings so that the
    // two lists are laid out alike.
    const std::string blank = style.help.blankAfterListHeadings ? "\n" : "";
    // Joining the literal to programName makes a std::string; the adjacent literals after it merge
    // at compile time, and each + blank adds the optional empty line.
    return style.programName + " - Contours\n\n"
                               "This part of the program can be used to select a variable for "
                               "which contours will be shown, and to select some graphics parameters.\n\n"
                               "The available contour options are :\n" +
           blank +
           "   1. ux  : horizontal displacement.\n"
           "   2. uy  : vertical displacement.\n"
           "   3. sxx : horizontal normal stress.\n"
           "   4. syy : vertical normal stress.\n"
           "   5. sxy : shear stress.\n"
           "   6. s   : isotropic stress.\n"
           "   7. t   : deviatoric stress.\n\n"
           "The graphics parameters are :\n" +
           blank +
           "   Blocks : the width and the depth of the figure.\n"
           "   Resolution : the resolution of the contours; 10 : low, 100 : high.\n"
           "   Contour Interval : the interval between two contours.\n\n"
           "The figure can be printed by selecting the PRINT option.\n"
           "A Bitmap-file will be created if the BMP option is selected.\n"
           "A PiCTeX-file will be created if the TeX option is selected.\n\n";
}

std::string meshDialogHelpText(const FigureStyle& style)
{
    std::string text = style.programName + " - Mesh\n\n"
                                           "This part of the program can be used to select parameters for "
                                           "the graphical presentation of a deformed mesh.\n\n"
                                           "The graphics parameters are :\n";
    // This is the same optional empty line as in the contour help, placed after the only list
    // heading here.
    if (style.help.blankAfterListHeadings) text += "\n";
    text += "   Blocks : the width and the depth of the figure.\n"
            "   Squares : the number of squares per block.\n"
            "   Multiplication Factor : a multiplication factor for the displacements.\n\n"
            "The figure can be printed by selecting the PRINT option.\n";
    // A separate flag adds an empty line after the PRINT line, independent of the list headings.
    if (style.help.blankAfterMeshPrintLine) text += "\n";
    text += "A Bitmap-file will be created if the BMP option is selected.\n"
            "A PiCTeX-file will be created if the TeX option is selected.\n";
    // Only this line ends with an empty line. Without a mesh text file the text ends on the TeX
    // line with a single newline.
    if (style.hasMeshTextFile()) text += "A Textfile will be created if the TXT option is selected.\n\n";
    return text;
}

} // namespace halfplane
