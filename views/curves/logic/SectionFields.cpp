#include "views/curves/logic/SectionFields.h"

#include "model/NumberText.h"

#include <cmath>
#include <string_view>

namespace halfplane {

namespace {

// A length typed in one unit system, in the other: its number times `factor`,
// to 12 significant digits (more than anyone types, and no rounding residue
// shows). A text that is not wholly a number stays as it is, for the user to
// mend.
std::string converted(const std::string& text, double factor)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return text;
    const std::string_view number = std::string_view(text).substr(first, text.find_last_not_of(" \t") - first + 1);
    if (!isCellNumber(number)) return text;
    const double v = readCellNumber(number) * factor;
    return std::isfinite(v) ? formatGeneral(v + 0.0, 12) : text;
}

} // namespace

SectionFieldTexts::SectionFieldTexts(bool engineering, double H) : engineering_(engineering)
{
    const double scale = engineering && std::isfinite(H) && H > 0.0 ? H : 1.0;
    const auto text = [scale](double v) { return formatGeneral(v * scale); };
    texts_ = {{{text(2.0), text(-3.0), text(3.0)}, {text(1.5), text(0.0), text(3.0)}}};
}

SectionFieldTexts::Texts SectionFieldTexts::show(const Texts& shown, int kind, bool engineering, double H)
{
    texts_[static_cast<std::size_t>(shownKind_)] = shown;
    shownKind_ = kind == 1 ? 1 : 0;
    // (Without a usable H the texts wait, in their own system, for one.)
    if (engineering != engineering_ && std::isfinite(H) && H > 0.0) {
        const double factor = engineering ? H : 1.0 / H;
        for (Texts& texts : texts_)
            for (std::string& t : texts) t = converted(t, factor);
        engineering_ = engineering;
    }
    return texts_[static_cast<std::size_t>(shownKind_)];
}

} // namespace halfplane
