#pragma once
// The 25 x 25 picture buttons of the windows' red title panels, with drawn
// glyphs and hints, placed from the right edge.

#include <QKeySequence>
#include <QToolButton>

#include <vector>

namespace halfplane {

enum class TitleGlyph { Exit, Help, Figures, Tables, Curves, Contours, Mesh, Abort, Print, TeX, Bitmap, TextFile, Csv, Save };

QToolButton* makeTitleButton(QWidget* parent, TitleGlyph glyph, const QString& hint);

// Gives a title button a key: its hint names the key ("Help (F1)"), and the
// key pressed anywhere in the button's window clicks it while the button is
// shown and enabled.
void setTitleButtonShortcut(QToolButton* button, const QKeySequence& key);
// The hint a button was made with, without the key it names ("Help").
QString plainHint(const QToolButton* button);

// Places the buttons right to left: the first at (client width - its width - 6),
// each next one 6 pixels left of the previous.
void placeTitleButtons(const std::vector<QToolButton*>& rightToLeft, int clientWidth, int top = 5);

} // namespace halfplane
