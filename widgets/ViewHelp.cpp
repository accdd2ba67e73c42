/*
 * Builds the help text of the view windows and figure dialogs. viewHelpText takes a view's own
 * text, trims its trailing newlines, and appends a blank line and an "Added features" section that
 * addendum composes for the view. addendum switches on HelpedView. Tables, Curves and Figures get
 * their own feature paragraphs, then the shared paragraphs on following inputs, engineering units
 * and saved inputs, and the key line from viewKeys. The two dialogs return right after their own
 * paragraph, without the shared ones.
 */
#include "widgets/ViewHelp.h"

namespace halfplane {

namespace {

// What every view shares: the inputs it shows and the units it shows them in.
const char* const followsInputs =
    "The window follows the inputs: every change in the main window's input grid, of a check\n"
    "box or of the unit system, and every inputs file opened there (Ctrl+O), shows here at once.\n";
const char* const savedInputs =
    "The inputs can be saved to a file with Ctrl+S in the main window and opened again with "
    "Ctrl+O.\n";
// In every view's addendum this paragraph comes after followsInputs and before savedInputs. The
// contour dialog instead explains the unit of its interval in its own paragraph.
const char* const engineeringUnits =
    "With the main window's \"Engineering units\" box the inputs are the physical case (depth H and\n"
    "diameter D in m, G in MPa, volume loss V_L in %), and the results are shown in m, mm and kPa.\n";
// The keys of the view's buttons (the Exit, Print and Save glyphs bring theirs).
std::string viewKeys(HelpedView view)
{
    // Every view's line starts with Esc, and each condition below appends one view's clauses. For
    // Tables it reads "Esc closes this window, Ctrl+P prints, Ctrl+D writes the text file,
    // Ctrl+Shift+S the CSV file", then the closing sentence.
    std::string keys = "Keys: Esc closes this window";
    // Figures is the only view that gets no Ctrl+P clause here.
    if (view != HelpedView::Figures) keys += ", Ctrl+P prints";
    if (view == HelpedView::Tables) keys += ", Ctrl+D writes the text file, Ctrl+Shift+S the CSV file";
    if (view == HelpedView::Curves) keys += ", Ctrl+E writes the PiCTeX file, Ctrl+B the bitmap";
    if (view == HelpedView::Figures) keys += ", Ctrl+K opens the contours, Ctrl+M the mesh, Ctrl+A aborts a drawing";
    // Tables is the only view without the Ctrl+S clause; it writes its files through the Ctrl+D
    // and Ctrl+Shift+S clauses above.
    if (view != HelpedView::Tables) keys += ", Ctrl+S saves the figure";
    // Whatever clauses came before, each view's line ends with F1, Ctrl+Q and the notes on Tab,
    // Ctrl+Tab and the arrow keys.
    return keys + ", F1 shows this help\nand Ctrl+Q ends the program. Tab and Shift+Tab go round the controls "
                  "(Ctrl+Tab leaves\n"
                  "a grid from any cell), the arrow keys change the option of a list. The hint of each button names "
                  "its key.\n";
}
// Used by both the Curves and the Figures cases, always first in their paragraphs; Tables writes
// CSV and text files instead.
const char* const saveFormats =
    "The Save button writes the figure in the format of the file name's extension: SVG (*.svg),\n"
    "PNG (*.png), PDF (*.pdf), PiCTeX (*.tex), TikZ (*.tikz, for \\input in a document that loads\n"
    "tikz) or Bitmap (*.bmp).\n";

// The views' feature paragraphs end in "\n\n", so a blank line parts them from the shared
// paragraphs. The dialogs' texts end in a single newline, since nothing follows them.
std::string addendum(HelpedView view)
{
    // This heading opens every addendum, the dialogs' short ones included.
    std::string text = "Added features\n\n";
    switch (view) {
    case HelpedView::Tables:
        text += "The CSV button saves the table as a CSV file (*.csv): every value with full precision,\n"
                "the unit of each column in its header and an empty field where a value cannot be formed.\n"
                "The option \"Surface trough\" gives the figures of the settlement trough at the surface:\n"
                "maximum settlement, trough width i, volume, maximum slope and horizontal strain, and the\n"
                "Gaussian trough of the same settlement and volume.\n"
                "The options \"Horizontal line at depth z\" and \"Vertical line at x = c\" give the values along\n"
                "a line through the soil, with its place, range and samples typed under the options; points\n"
                "inside the cavity or above the surface are left out and counted.\n"
                "Printing without a printer asks for the PDF file the page is written to.\n"
                "The window can be made larger (not smaller): the grid shows more rows.\n\n";
        // break rather than return: the views go on to the shared paragraphs after the switch.
        break;
    case HelpedView::Curves:
        text += saveFormats;
        text += "The surface settlement carries the Gaussian trough of the same maximum and volume (dashed,\n"
                "with a legend); the box \"Gaussian, K =\" adds the Gaussian of a typed K (i = K h).\n"
                "The options \"Horizontal line at depth z\" and \"Vertical line at x = c\" draw a quantity along\n"
                "a line through the soil (exact solid, approximation dashed), with the quantity, the line's\n"
                "place and its range typed under the options; points inside the cavity are left out.\n";
        text += "Printing without a printer asks for the PDF file the page is written to.\n";
        text += "The line under the picture shows the point under the pointer (the surface position x/h,\n"
                "the boundary point in the direction phi, or the point of a section's line) and the values\n"
                "computed there.\n"
                "The window can be made larger (not smaller): the picture fills it with its scales fitted\n"
                "(a polar diagram stays round), and SVG, PNG and PDF files follow it; the bitmap, PiCTeX and\n"
                "TikZ files keep the 414 x 400 picture.\n\n";
        break;
    case HelpedView::Figures:
        text += saveFormats;
        text += "A figure changed by the inputs is drawn again on the screen only (no file, no printing),\n"
                "with its progress shown; the Abort button stops it. Contours keep their colours on paper\n"
                "and in PDF files: red above zero, blue below, black at zero, whatever the interval's sign.\n"
                "A PiCTeX file too dense for TeX's default memory is reported when it is written.\n"
                "The line at the foot of the window shows the point under the pointer (x/h, y/h, or x, y\n"
                "in m in engineering units) and the values computed there, not read from the drawing. A\n"
                "click in the contour plot makes that point the output point, as if typed in the main\n"
                "window, whose sketch marks it with a red cross; the contour plot marks it with a green ring.\n"
                "A contour plot carries a legend on the screen, in SVG, PNG and PDF files and on paper: the\n"
                "colours of the levels, the interval, and the largest and smallest values of the plot with\n"
                "their points (marked by a red and a blue triangle). The bitmap file keeps the plot alone.\n"
                "The window can be made larger (not smaller): the figure is drawn again to fill it once the\n"
                "size has settled, with its progress and Abort. SVG, PNG and PDF files follow the figure as\n"
                "shown; the bitmap, PiCTeX and TikZ files keep the window's first size.\n\n";
        break;
    // The dialog cases return at once. Their paragraph carries its own key line, so the shared
    // paragraphs and viewKeys' line, which name view buttons and Ctrl+Q, are left out.
    case HelpedView::ContourDialog:
        text += "In engineering units the contour interval is given in the unit of the variable (mm for a\n"
                "displacement, kPa for a stress). An interval of 0 draws only the zero contour.\n"
                "LABELS puts the level values on the contour lines as small labels (on the screen, in the\n"
                "picture files and on paper; in TikZ files too) and the legend under the figure in PiCTeX\n"
                "and TikZ files. It is a setting: it stays as it is until the box is cleared.\n"
                "Keys: Enter confirms the current cell, Tab and Shift+Tab move between the controls,\n"
                "Ctrl+Return is OK, Esc cancels, F1 shows this help.\n";
        return text;
    case HelpedView::MeshDialog:
        text += "Keys: Enter confirms the current cell, Tab and Shift+Tab move between the controls,\n"
                "Ctrl+Return is OK, Esc cancels, F1 shows this help.\n";
        return text;
    }
    // Reached only by Tables, Curves and Figures. Each shared paragraph already ends with a
    // newline, so the added "\n" leaves one blank line between paragraphs.
    text += followsInputs;
    text += "\n";
    text += engineeringUnits;
    text += "\n";
    text += savedInputs;
    text += "\n";
    text += viewKeys(view);
    return text;
}

} // namespace

QString viewHelpText(const std::string& ownText, HelpedView view)
{
    // Every trailing newline is stripped before exactly "\n\n" is added, so one blank line parts
    // the view's own text from the addendum whether ownText ends with none, one or several
    // newlines. An empty ownText gives a text that starts with two newlines.
    std::string text = ownText;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // The std::string is built whole first and converted to QString once, as UTF-8, by
    // fromStdString.
    return QString::fromStdString(text + "\n\n" + addendum(view));
}

} // namespace halfplane
