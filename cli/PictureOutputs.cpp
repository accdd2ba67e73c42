// The figure files shared by the curve, contour and mesh commands: SVG, PNG
// and TikZ.

#include "cli/ViewCommands.h"

#include "model/NumberText.h"
#include "output/NumberedFileName.h"

#include <cmath>

namespace halfplane {

namespace {

// A number as the inputs read it ("2", "1.5", "1e1", "+0.25"), from the
// smallest to the largest scale.
bool readScale(const std::string& text, double& value)
{
    const std::optional<double> v = parseFiniteNumber(text);
    if (!v || *v < smallestPngScale || *v > largestPngScale) return false;
    value = *v;
    return true;
}

} // namespace

// Takes --svg, --png or --tikz with the following file name, or --scale with its number, and moves
// i onto the consumed value. Any other word returns false with i unchanged, so the caller can try
// its own options on it. A repeated option or a missing value throws.
bool readPictureOption(const std::vector<std::string>& args, std::size_t& i, PictureOutputs& out)
{
    const std::string& w = args[i];
    std::optional<std::string>* slot = w == "--svg"    ? &out.svg
                                       : w == "--png"  ? &out.png
                                       : w == "--tikz" ? &out.tikz
                                                       : nullptr;
    if (slot) {
        if (*slot) throw CommandError{w + " given twice"};
        // An empty next argument counts as a missing file name.
        if (i + 1 >= args.size() || args[i + 1].empty()) throw CommandError{w + " needs a file name"};
        *slot = args[++i];
        return true;
    }
    if (w != "--scale") return false;
    if (out.scale) throw CommandError{"--scale given twice"};
    if (i + 1 >= args.size()) throw CommandError{"--scale needs a number"};
    double k = 0.0;
    // The number must be finite and lie between smallestPngScale and largestPngScale.
    if (!readScale(args[++i], k))
        throw CommandError{"--scale takes a number from 0.1 to 30, not '" + shownWord(args[i]) + "'"};
    out.scale = k;
    return true;
}

void namePictureOutputs(PictureOutputs& out, std::vector<NamedOutput>& outputs)
{
    // This runs after all arguments are read, so --scale may come before or after --png.
    if (out.scale && !out.png) throw CommandError{"--scale is for --png"};
    auto named = [&](const char* option, std::optional<std::string>& path, const char* extension) {
        if (!path) return;
        const std::string given = *path;
        // The name as typed is kept beside the extended one, so a message can show both.
        path = withDefaultExtension(*path, extension);
        outputs.push_back({option, given, *path});
    };
    named("--tikz", out.tikz, ".tikz");
    named("--svg", out.svg, ".svg");
    named("--png", out.png, ".png");
}

void checkPictureSize(const char* option, int width, int height, double scale)
{
    // The scaled sides are rounded up and multiplied in double, so large sides cannot overflow an
    // int. For example, 1000 x 800 at scale 2.5 gives 2500 x 2000 pixels, which is 20,000,000
    // bytes at 4 bytes each.
    const double w = std::ceil(width * scale), h = std::ceil(height * scale);
    if (w * h * 4 <= static_cast<double>(largestPixelBuffer)) return;
    char size[64];
    std::snprintf(size, sizeof size, "%.0f x %.0f pixels (%.1f GiB)", w, h, w * h * 4 / (1024.0 * 1024 * 1024));
    throw CommandError{std::string(option) + ": the picture would be " + size +
                       ", more than the limit of 1 GiB of pixels (4 bytes each)"};
}

void writePictureOutput(const CliIo& io, PictureFormat format, const std::string& path, int width, int height,
                        double scale, const std::function<void(PlotSurface&)>& draw)
{
    std::unique_ptr<PictureFile> file =
        io.canvases ? io.canvases->makePictureFile(format, width, height, scale) : nullptr;
    if (!file) throw CommandError{"--svg/--png not available in this build"};
    draw(file->surface());
    const std::string bytes = file->finish();
    // An empty result from finish() is reported as a failed write, the same way as a failed file
    // write.
    if (bytes.empty() || !writeTextFile(path, bytes)) throw CommandError{cannotWrite(path)};
}

} // namespace halfplane
