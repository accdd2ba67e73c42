#pragma once
// The keyboard path through a window: every control is reached with Tab and
// left with Tab (Shift+Tab back), an option list is one stop whose option
// the arrow keys change, and a grid hands the focus on from its last cell
// (or from any cell with Ctrl+Tab).

#include <QButtonGroup>
#include <QWidget>

#include <vector>

namespace halfplane {

// Chains the widgets' Tab order as listed; the window's other widgets follow.
// A widget whose focus policy takes no Tab focus at the moment is passed by.
void chainTabOrder(const std::vector<QWidget*>& widgets);

// The focus to the next (previous) control of `from`'s window that takes Tab
// focus, passing over `from` and everything inside it (a grid's editor).
// Returns false when there is none.
bool moveFocusPast(QWidget* from, bool forward);

// An option list as one stop of the Tab path: only its checked option takes
// Tab focus, and the arrow keys (the buttons' own keys) check the next or the
// previous option. Mouse clicks leave the focus where it is.
void makeOptionListKeyboardStop(QButtonGroup* group);

// Whether the focus is on one of the group's options: a change of option made
// with the arrow keys keeps the focus there.
bool focusInOptionList(const QButtonGroup* group);

} // namespace halfplane
