#pragma once
// The warning line of the main window: the warnings of the last computation
// in the band below the output grid. What the band holds is shown whole;
// the rest is cut, with the count of the warnings not begun, and the whole
// text goes into the tooltip.

#include <QLabel>
#include <QRect>
#include <QStringList>

#include <functional>

namespace halfplane {

// The lines to show for a band `width` wide that holds `maxLines` lines, as
// measured by `advance` (the width of a text in the line's font). Each
// warning starts a line of its own and wraps at blanks; a word wider than
// the band is cut. When not everything fits, the last line kept ends with
// "…" where its text goes on and with "+N more" for the N warnings that
// have no line; `complete` is false then.
struct WarningLines {
    QStringList lines;
    bool complete = true;
};
WarningLines layoutWarnings(const QStringList& warnings, int width, int maxLines,
                            const std::function<int(const QString&)>& advance);

class WarningLine : public QLabel {
    Q_OBJECT
public:
    explicit WarningLine(QWidget* parent = nullptr);

    // Takes the band (in the parent's coordinates) and the largest font, up
    // to the parent's, in which one line fits it.
    void placeInBand(const QRect& band);
    void setWarnings(const QStringList& warnings);

private:
    void relayout();

    QStringList warnings_;
};

} // namespace halfplane
