/*
 * Compiles figures with a LaTeX engine in a throwaway folder: each figure goes to its own file,
 * and a doc.tex with the given preamble \input's each one on its own page. The engine then runs in
 * that folder. A run counts as ok only when the engine exits 0 and the expected product file
 * exists, and the folder is removed either way. The three public functions differ only in engine,
 * preamble and file extension.
 */
#include "tests/support/LatexHarness.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace halfplane::testing {

const char* const setPlotLineDefinition =
    "\\def\\setplotline#1{\\setplotsymbol({\\rule{#1\\dimexpr.4pt\\relax}{#1\\dimexpr.4pt\\relax}})}";

namespace {

LatexResult runLatex(const std::vector<std::string>& figures, const std::string& preamble, const char* engine,
                     const char* product, const char* extension)
{
    namespace fs = std::filesystem;
    // The process id together with a counter that grows on each call keeps every call's folder
    // apart.
    static int counter = 0;
    const fs::path dir = fs::temp_directory_path() /
                         ("halfplane_latex_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::create_directories(dir);
    {
        std::ofstream doc(dir / "doc.tex");
        doc << "\\documentclass{article}\n" << preamble << "\\begin{document}\n";
        for (std::size_t i = 0; i < figures.size(); ++i) {
            const std::string name = "figure" + std::to_string(i) + extension;
            std::ofstream(dir / name) << figures[i];
            doc << "\\input{" << name << "}\n\\clearpage\n";
        }
        doc << "\\end{document}\n";
    }
    // Input from /dev/null and nonstop mode keep the engine from waiting at a prompt, and 2>&1
    // collects its errors with its output.
    const std::string cmd = "cd '" + dir.string() + "' && " + engine +
                            " -interaction=nonstopmode -halt-on-error doc.tex </dev/null 2>&1";
    std::string output;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) output.append(buf.data(), n);
        const int status = pclose(p);
        const bool ok = status == 0 && fs::exists(dir / product);
        fs::remove_all(dir);
        // Only the last 3000 characters are kept for the failure message.
        if (output.size() > 3000) output = output.substr(output.size() - 3000);
        return {ok, output};
    }
    // Reached only when popen fails.
    fs::remove_all(dir);
    return {false, "could not run latex"};
}

} // namespace

LatexResult compilePicTexFigure(const std::string& figureText)
{
    return runLatex({figureText}, std::string("\\usepackage{pictex}\n") + setPlotLineDefinition + "\n", "latex",
                    "doc.dvi", ".tex");
}

LatexResult compilePicTexFigureToPdf(const std::string& figureText)
{
    return runLatex({figureText}, std::string("\\usepackage{pictex}\n") + setPlotLineDefinition + "\n", "pdflatex",
                    "doc.pdf", ".tex");
}

LatexResult compileTikzFigures(const std::vector<std::string>& figureTexts)
{
    return runLatex(figureTexts, "\\usepackage{tikz}\n", "pdflatex", "doc.pdf", ".tikz");
}

} // namespace halfplane::testing
