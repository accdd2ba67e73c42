#pragma once
// The help texts of the view windows and the figure dialogs: each view's own
// text as it has always read, followed by the features added since (CSV,
// Save in today's formats, saved inputs, views that follow the inputs,
// engineering units, the keys). One place, so that the five programs and
// the three views say the same.

#include <QString>

#include <string>

namespace halfplane {

enum class HelpedView { Tables, Curves, Figures, ContourDialog, MeshDialog };

// `ownText` (the view's help as its record gives it) and, after a blank
// line, the later features that apply to `view`.
QString viewHelpText(const std::string& ownText, HelpedView view);

} // namespace halfplane
