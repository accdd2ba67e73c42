#pragma once
// The 25 x 25 picture buttons of the windows' red title panels, with drawn
// glyphs and hints, placed from the right edge.

#include <QToolButton>

#include <vector>

namespace halfplane {

enum class TitleGlyph { Exit, Help, Figures, Tables, Curves, Contours, Mesh, Abort, Print, TeX, Bitmap, TextFile };

QToolButton* makeTitleButton(QWidget* parent, TitleGlyph glyph, const QString& hint);

// Places the buttons right to left: the first at (client width - its width - 6),
// each next one 6 pixels left of the previous.
void placeTitleButtons(const std::vector<QToolButton*>& rightToLeft, int clientWidth, int top = 5);

} // namespace halfplane
