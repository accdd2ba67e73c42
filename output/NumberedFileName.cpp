/*
 * Keeps one numbered default name per figure kind in the shared FileNaming. defaultFileName
 * advances the kind's number and proposes stem, three digits and extension; adoptChosenName takes
 * the label of a path the user confirmed and, when it ends in three digits, resets stem and number
 * from it. baseNameOf yields that label, and withDefaultExtension appends an extension only where
 * the last component has none.
 */
#include "output/NumberedFileName.h"

#include "output/FileOutput.h"

#include <cctype>

namespace halfplane {

namespace {

struct Fields {
    int& number;
    std::string& stem;
    const char* extension;
};

// Returns references into `n`, so changes made through the Fields land in the program state.
Fields fieldsOf(FileNaming& n, FigureFileKind kind)
{
    if (kind == FigureFileKind::PicTex) return {n.texFileNumber, n.texFileStem, ".tex"};
    return {n.bmpFileNumber, n.bmpFileStem, ".bmp"};
}

constexpr std::size_t maxStemLength = 200;

} // namespace

std::string defaultFileName(FileNaming& naming, FigureFileKind kind)
{
    Fields f = fieldsOf(naming, kind);
    ++f.number;
    // Number 41 becomes 42 and gives "042"; 999 becomes 1000 and wraps to "000".
    int last3 = (1000 + f.number) % 1000;
    // The remainder of a negative number is negative, so it is moved back into 0..999.
    if (last3 < 0) last3 += 1000;
    std::string digits = std::to_string(last3);
    digits.insert(0, 3 - digits.size(), '0');
    return f.stem + digits + f.extension;
}

std::string adoptChosenName(FileNaming& naming, FigureFileKind kind, std::string_view path)
{
    Fields f = fieldsOf(naming, kind);
    const std::string label = baseNameOf(path);
    std::string padded = label;
    // Label "7" becomes "007": the stem turns empty and the number 7.
    if (padded.size() < 3) padded.insert(0, 3 - padded.size(), '0');
    const std::string tail = padded.substr(padded.size() - 3);
    if (std::isdigit(static_cast<unsigned char>(tail[0])) && std::isdigit(static_cast<unsigned char>(tail[1])) &&
        std::isdigit(static_cast<unsigned char>(tail[2]))) {
        f.stem = padded.substr(0, padded.size() - 3);
        if (f.stem.size() > maxStemLength) f.stem.resize(maxStemLength);
        // The tail holds three checked digits, so std::stoi cannot fail here.
        f.number = std::stoi(tail);
    }
    return label;
}

std::string baseNameOf(std::string_view path)
{
    // Only the last path component counts: a dot in a directory name
    // ("/home/j.doe/fig") is not an extension.
    const std::size_t sep = path.find_last_of("/\\");
    const std::string_view name = sep == std::string_view::npos ? path : path.substr(sep + 1);
    const std::size_t lastDot = name.rfind('.');
    if (lastDot == std::string_view::npos) return std::string(name);
    // When the last dot starts the name, there is no earlier dot; ".tex" gives "".
    const std::size_t prevDot = lastDot == 0 ? std::string_view::npos : name.rfind('.', lastDot - 1);
    const std::size_t start = prevDot == std::string_view::npos ? 0 : prevDot + 1;
    return std::string(name.substr(start, lastDot - start));
}

std::string withDefaultExtension(std::string path, std::string_view extension)
{
    // A device, a FIFO, /dev/stdout or "-" is written as it is named.
    if (isWrittenThrough(path)) return path;
    const std::size_t sep = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    // A dot before the last separator lies in a directory name, so "a.b/fig" still gets the
    // extension.
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) path += extension;
    return path;
}

} // namespace halfplane
