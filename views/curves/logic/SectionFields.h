#pragma once
// The texts of a window's section fields (the line's place, where it starts
// and where it ends) for each kind of line, a horizontal line (kind 0) and a
// vertical one (kind 1); each kind keeps its own while the other is shown.
// The texts are lengths in the unit system the window shows: in units of h,
// or in metres in engineering units. When the window changes to the other
// system, every text that reads as a number is converted (times H into
// metres, divided by H back), so that the line stays where it was. Qt-free:
// the curves and the tables windows hold one each.

#include <array>
#include <string>

namespace halfplane {

class SectionFieldTexts {
public:
    using Texts = std::array<std::string, 3>; // place, from, to

    // The default lines in units of h (times H in engineering units): at
    // depth z = 2 from x = -3 to 3, and at x = c = 1.5 from depth 0 to 3.
    SectionFieldTexts(bool engineering, double H);

    // The fields showed `shown` for the kind shown until now; returns what
    // they show for `kind` in the unit system now shown (`engineering`, with
    // the length scale H in metres).
    Texts show(const Texts& shown, int kind, bool engineering, double H);

    // The texts of a kind as last stored or converted.
    const Texts& texts(int kind) const { return texts_[kind == 1 ? 1 : 0]; }

private:
    std::array<Texts, 2> texts_;
    int shownKind_ = 0;
    bool engineering_;
};

} // namespace halfplane
