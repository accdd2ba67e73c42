/*
 * Supplies the fixed data that tables are built from. It has per-style arrays of screen and print
 * headers, indexed by TableColumn, and the lists of TableOption records that give each menu entry
 * its title, row source, screen columns, file columns and file headers. It also has a composer
 * that assembles help text from a HelpPattern, and the shared credit and title strings. The header
 * arrays feed buildTable's column titles, and the options decide which sampler runs.
 */
#include "views/tables/logic/TableBuilders.h"

#include <utility>

namespace halfplane {

namespace {

using C = TableColumn;
using B = SampledBoundary;

void setHeader(std::array<ColumnHeader, tableColumnCount>& h, TableColumn c, std::string screen, std::string print)
{
    // Slots never passed to setHeader stay default-constructed, so they must not appear in any
    // option that uses this array.
    h[static_cast<std::size_t>(c)] = {std::move(screen), std::move(print)};
}

} // namespace

// ---- column headers ---------------------------------------------------------

std::array<ColumnHeader, tableColumnCount> unitsOfGHeaders()
{
    // Fills 15 slots, X through Ut including UyOverU0, and leaves the coefficient, Beta and
    // MeanStressByRh slots untouched.
    std::array<ColumnHeader, tableColumnCount> h;
    setHeader(h, C::X, "     x/h", "     x/h");
    setHeader(h, C::Y, "     y/h", "     y/h");
    setHeader(h, C::Sxx, "   sxx/G", "   sxx/G");
    setHeader(h, C::Syy, "   syy/G", "   syy/G");
    setHeader(h, C::Sxy, "   sxy/G", "   sxy/G");
    setHeader(h, C::Ux, "    ux/h", "    ux/h");
    setHeader(h, C::Uy, "    uy/h", "    uy/h");
    setHeader(h, C::UyOverU0, "    uy/u0", "    uy/u0");
    setHeader(h, C::Tx, "    tx/G", "    tx/G");
    setHeader(h, C::Ty, "    ty/G", "    ty/G");
    setHeader(h, C::Srr, "   srr/G", "   srr/G");
    setHeader(h, C::Stt, "   stt/G", "   stt/G");
    setHeader(h, C::Srt, "   srt/G", "   srt/G");
    setHeader(h, C::Ur, "    ur/h", "    ur/h");
    setHeader(h, C::Ut, "    ut/h", "    ut/h");
    return h;
}

std::array<ColumnHeader, tableColumnCount> singleSeriesHeaders()
{
    std::array<ColumnHeader, tableColumnCount> h;
    // Here the screen and print texts differ in padding, so the printed page can be narrower than
    // the grid.
    setHeader(h, C::X, "     x/h", "    x/h");
    setHeader(h, C::Y, "     y/h", "    y/h");
    setHeader(h, C::Sxx, "    sxx/G", "   sxx/G");
    setHeader(h, C::Syy, "    syy/G", "   syy/G");
    setHeader(h, C::Sxy, "    sxy/G", "   sxy/G");
    setHeader(h, C::Ux, "    ux/h", "   ux/h");
    setHeader(h, C::Uy, "    uy/h", "   uy/h");
    setHeader(h, C::Tx, "    tx/G", "   tx/G");
    setHeader(h, C::Ty, "    ty/G", "   ty/G");
    setHeader(h, C::Srr, "    srr/G", "   srr/G");
    setHeader(h, C::Stt, "    stt/G", "   stt/G");
    setHeader(h, C::Srt, "    srt/G", "   srt/G");
    setHeader(h, C::Ur, "    ur/h", "   ur/h");
    setHeader(h, C::Ut, "    ut/h", "   ut/h");
    // The coefficient headers are set only in this series style, and UyOverU0 is not set here.
    setHeader(h, C::P, "     p[i]", "   p[i]");
    setHeader(h, C::Q, "     q[i]", "   q[i]");
    setHeader(h, C::R, "     r[i]", "   r[i]");
    setHeader(h, C::S, "     s[i]", "   s[i]");
    return h;
}

std::array<ColumnHeader, tableColumnCount> unitsOfWeightHeaders()
{
    // The stresses are scaled by w*h and the displacements carry G/(w*h*h); the Tx, Ty, UyOverU0
    // and coefficient slots stay empty.
    std::array<ColumnHeader, tableColumnCount> h;
    setHeader(h, C::X, "     x/h", "     x/h");
    setHeader(h, C::Y, "     y/h", "     y/h");
    setHeader(h, C::Sxx, "   sxx/w*h", "   sxx/w*h");
    setHeader(h, C::Syy, "   syy/w*h", "   syy/w*h");
    setHeader(h, C::Sxy, "   sxy/w*h", "   sxy/w*h");
    setHeader(h, C::Ux, " ux*G/w*h*h", " ux*G/w*h*h");
    setHeader(h, C::Uy, " uy*G/w*h*h", " uy*G/w*h*h");
    setHeader(h, C::Srr, "   srr/w*h", "   srr/w*h");
    setHeader(h, C::Stt, "   stt/w*h", "   stt/w*h");
    setHeader(h, C::Srt, "   srt/w*h", "   srt/w*h");
    setHeader(h, C::Ur, " ur*G/w*h*h", " ur*G/w*h*h");
    setHeader(h, C::Ut, " ut*G/w*h*h", " ut*G/w*h*h");
    setHeader(h, C::Beta, "     beta", "     beta");
    // The comparison column shows the same text as stt on screen but carries extra padding in
    // print.
    setHeader(h, C::MeanStressByRh, "   stt/w*h", "     stt/w*h");
    return h;
}

// ---- options ----------------------------------------------------------------

const std::string tableFileX = "      x/h    ";
const std::string tableFileY = "      y/h    ";

std::vector<TableOption> unitsOfGOptions(const std::string& boundaryItem, const std::string& boundaryTitle)
{
    const std::string& fileX = tableFileX;
    const std::string& fileY = tableFileY;
    // Each record holds, in order, the menu item, the title, the row source, the screen columns,
    // the text-file columns and the text-file headers. The last file header of each record has no
    // trailing padding.
    return {
        {"Upper boundary : stresses", "Stresses at upper boundary.", B::Surface, {C::X, C::Y, C::Sxx, C::Syy, C::Sxy},
         {C::X, C::Y, C::Sxx, C::Syy, C::Sxy}, {fileX, fileY, "   sxx/G     ", "   syy/G     ", "   sxy/G "}},
        {"Upper boundary : displacements", "Displacements at upper boundary.", B::Surface,
         {C::X, C::Y, C::Ux, C::Uy, C::UyOverU0}, {C::X, C::Y, C::Ux, C::Uy, C::UyOverU0},
         {fileX, fileY, "   ux/h      ", "   uy/h      ", "   uy/u0 "}},
        {boundaryItem + " boundary : tractions", "Tractions at " + boundaryTitle + " boundary.", B::Cavity,
         {C::X, C::Y, C::Tx, C::Ty}, {C::X, C::Y, C::Tx, C::Ty}, {fileX, fileY, "   tx/G      ", "   ty/G  "}},
        {boundaryItem + " boundary : stresses", "Stresses at " + boundaryTitle + " boundary.", B::Cavity,
         {C::X, C::Y, C::Srr, C::Stt, C::Srt}, {C::X, C::Y, C::Srr, C::Stt, C::Srt},
         {fileX, fileY, "   srr/G     ", "   stt/G     ", "   srt/G "}},
        {boundaryItem + " boundary : displacements",
         "Displacements at tunnel boundary, with respect to center of cavity.", B::Cavity, {C::X, C::Y, C::Ur, C::Ut},
         {C::X, C::Y, C::Ur, C::Ut}, {fileX, fileY, "   ur/h      ", "   ut/h"}},
    };
}

TableOption coefficientOption()
{
    // The coefficient table is a single option built from the SeriesCoefficients source, which is
    // read through the definition's coefficientSeries.
    return {"Coefficients in series", "Coefficients in Laurent series expansions.", B::SeriesCoefficients,
            {C::P, C::Q, C::R, C::S}, {C::P, C::Q, C::R, C::S},
            {"      p[i]   ", "      q[i]   ", "      r[i]   ", "      s[i]"}};
}

// ---- help texts -------------------------------------------------------------

std::string helpTextOf(const HelpPattern& p)
{
    std::vector<std::string> lines{p.heading,
                                   "",
                                   "This part of the program shows some results of the computations in tabular form on the screen.",
                                   "This enables to verify that the solution satisfies the boundary conditions.",
                                   "",
                                   "The available options are :"};
    // One counter numbers every item, so skipped optional items leave no gaps. With tractions off
    // and coefficients on, the items run 1 to 5 and the coefficients become 5.
    int item = 0;
    auto addItem = [&](const std::string& text, const std::vector<std::string>& note) {
        lines.push_back("  " + std::to_string(++item) + ". " + text);
        // Note lines carry the pattern's own indent and no number.
        for (const std::string& n : note) lines.push_back(p.noteIndent + n);
    };
    addItem("The stresses " + p.itemVerb + " the upper boundary.", p.surfaceStressNote);
    addItem("The displacements " + p.itemVerb + " the upper boundary.", {});
    if (p.tractions) addItem("The tractions " + p.itemVerb + " the " + p.boundaryWord + " boundary.", {});
    addItem("The stresses " + p.itemVerb + " the " + p.boundaryWord + " boundary.", p.cavityStressNote);
    addItem("The displacements " + p.itemVerb + " the " + p.boundaryWord + " boundary.", p.cavityDisplacementNote);
    if (p.coefficients) addItem("The coefficients in the Laurent series expansion.", {});
    if (!p.comparisonItem.empty()) {
        // Only the first comparison line gets a number; the rest are appended as given.
        lines.push_back("  " + std::to_string(++item) + ". " + p.comparisonItem.front());
        lines.insert(lines.end(), p.comparisonItem.begin() + 1, p.comparisonItem.end());
    }
    if (p.solutionChoice) {
        lines.insert(lines.end(), {"", "The solution options are :", "  1. Show the exact complex variable solution.",
                                   "  2. Show an approximate solution."});
    }
    lines.insert(lines.end(), {"", "The tables can be printed by clicking the PRINT button, and they",
                               "can be saved in a textfile (*.txt)."});
    std::string text;
    // The lines are joined with "\n" between them, so the text ends without a trailing newline.
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    return text;
}

HelpPattern unitsOfGHelp(const std::string& programName, const std::string& boundaryWord)
{
    // The aggregate is filled by position, so any field added to or reordered in HelpPattern
    // shifts the meaning of these values.
    return {programName + " - Tables",
            "at",
            boundaryWord,
            "        ",
            {"(The stresses syy and sxy must be zero.)"},
            {},
            {"(The tangential displacement must be zero, and the", " radial displacement must confirm the prescribed values.)"},
            true,
            false,
            true,
            {}};
}

// ---- headings and credits ---------------------------------------------------

const std::string exactComplexVariableCredit =
    "Exact solution : complex variable method, with conformal mapping onto a circular ring.";
const std::string approximateMirrorImageCredit =
    "Approximate solution : closed form, from full plane solutions and their mirror images.";

// For example, program "P" and rest "Tables" give "P : Tables".
std::string tablesTitleOf(const std::string& programName, const std::string& rest) { return programName + " : " + rest; }

} // namespace halfplane
