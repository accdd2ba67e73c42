#pragma once
// What the view windows (tables, figures, curves and the figure dialogs)
// share: the caption "<Program> - <role>", the red title panel with its
// caption and picture buttons placed from the right, the exit callback
// that hides the window through the program's flags, and the keys: Esc does
// what the Exit button does, F1 what Help does, Ctrl+P what a Print button
// does, Ctrl+S what a Save button does (and so on for every title button),
// Ctrl+Q ends the program as the main window's Exit does. A button's hint
// names its key. The views can be made larger than designed (never smaller),
// the title panel following the width; the dialogs keep their size.

#include "shell/logic/ProgramSession.h"
#include "widgets/TitleButtons.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <vector>

namespace halfplane {

class ViewWindow : public QWidget {
    Q_OBJECT
public:
    // A view window (`resizable`) starts at `clientSize`, which is also its
    // smallest size, and grows without limit; a dialog keeps `clientSize`.
    enum class Sizing { Fixed, Resizable };
    ViewWindow(ProgramSession& session, const QString& role, QSize clientSize, std::function<void()> exitWindow,
               QWidget* parent = nullptr, Sizing sizing = Sizing::Fixed);

    // The button whose hint is `hint`, with or without its key ("Print" finds
    // "Print (Ctrl+P)").
    QToolButton* button(const QString& hint) const;
    ProgramSession& session() { return session_; }
    // The inputs changed in the main window: a view on the screen (in front
    // or behind another window) shows the new state at once, on the screen
    // only; a hidden one draws when it is shown again.
    virtual void showCurrentInputs() {}

    // The window a shown view is centred over: the main window for the
    // views, the figures window for its parameter dialogs. Without one (or
    // while it is hidden) the view is centred on its screen. A window larger
    // than the room around the anchor is kept on the screen.
    void setCentredOver(QWidget* anchor) { anchor_ = anchor; }
    void setVisible(bool visible) override;
    QString programTitle() const { return QString::fromStdString(session_.definition().start.name); }

protected:
    // Adds a picture button; buttons are placed right to left in the order
    // added. The Exit, Print and Save glyphs bring their keys.
    QToolButton* addTitleButton(TitleGlyph glyph, const QString& hint, std::function<void()> onClick);
    // The Tab path: the window's controls in the order given, then the title
    // buttons from left to right, and round again.
    void setKeyboardPath(std::vector<QWidget*> controls);
    // Called on show and on every activation, like a form's activation handler.
    virtual void activated() {}
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // The title panel and its buttons follow the width; then resized() lays
    // out the window's own contents (also when the window moved to another
    // screen, whose pixel ratio may differ).
    void resizeEvent(QResizeEvent* e) override;
    virtual void resized() {}
    // The smallest size of a resizable window (its designed size); a fixed
    // one is resized with it. A window at its former designed size takes
    // the new one; a window the user made larger keeps its size.
    void setDesignedSize(QSize size);
    QSize designedSize() const { return designedSize_; }
    // Places the window over its anchor (done each time it is shown, whether
    // the window system has a manager that would place it or not).
    void centreOverAnchor();

    ProgramSession& session_;
    std::function<void()> exit_;
    QWidget* titlePanel_ = nullptr;

private:
    std::vector<QToolButton*> buttons_;
    QWidget* anchor_ = nullptr;
    QLabel* caption_ = nullptr;
    Sizing sizing_;
    QSize designedSize_;
};

} // namespace halfplane
