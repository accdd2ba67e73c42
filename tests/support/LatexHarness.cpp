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

LatexResult compilePicTexFigure(const std::string& figureText)
{
    namespace fs = std::filesystem;
    static int counter = 0;
    const fs::path dir = fs::temp_directory_path() /
                         ("halfplane_latex_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::create_directories(dir);
    {
        std::ofstream(dir / "figure.tex") << figureText;
        std::ofstream doc(dir / "doc.tex");
        doc << "\\documentclass{article}\n\\usepackage{pictex}\n" << setPlotLineDefinition << "\n"
            << "\\begin{document}\n\\input{figure}\n\\end{document}\n";
    }
    const std::string cmd = "cd '" + dir.string() +
                            "' && latex -interaction=nonstopmode -halt-on-error doc.tex </dev/null 2>&1";
    std::string output;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) output.append(buf.data(), n);
        const int status = pclose(p);
        const bool ok = status == 0 && fs::exists(dir / "doc.dvi");
        fs::remove_all(dir);
        if (output.size() > 3000) output = output.substr(output.size() - 3000);
        return {ok, output};
    }
    fs::remove_all(dir);
    return {false, "could not run latex"};
}

} // namespace halfplane::testing
