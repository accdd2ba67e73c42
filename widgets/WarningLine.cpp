#include "widgets/WarningLine.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>
#include <vector>

namespace halfplane {

namespace {

const QString ellipsis = QStringLiteral("\u2026");

// `text` shortened at its end until it fits `width` together with `tail`.
QString cutToFit(QString text, const QString& tail, int width, const std::function<int(const QString&)>& advance)
{
    while (!text.isEmpty() && advance(text + tail) > width) text.chop(1);
    while (text.endsWith(' ')) text.chop(1);
    return text + tail;
}

struct WrappedLine {
    QString text;
    qsizetype warning;   // index of the warning it belongs to
    bool endsTheWarning; // its warning has no further line
};

} // namespace

WarningLines layoutWarnings(const QStringList& warnings, int width, int maxLines,
                            const std::function<int(const QString&)>& advance)
{
    std::vector<WrappedLine> wrapped;
    for (qsizetype i = 0; i < warnings.size(); ++i) {
        QString line;
        for (const QString& word : warnings[i].split(' ', Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + ' ' + word;
            if (line.isEmpty() || advance(longer) <= width) {
                line = longer;
            } else {
                wrapped.push_back({line, i, false});
                line = word;
            }
        }
        if (!line.isEmpty()) wrapped.push_back({line, i, true});
    }

    WarningLines out;
    const std::size_t kept = std::min(wrapped.size(), static_cast<std::size_t>(std::max(maxLines, 0)));
    out.complete = kept == wrapped.size();
    for (std::size_t k = 0; k < kept; ++k) {
        const WrappedLine& w = wrapped[k];
        QString text = w.text;
        if (!out.complete && k + 1 == kept) {
            // The last line kept: where its text goes on, and how many
            // warnings have no line at all.
            const qsizetype notBegun = warnings.size() - 1 - w.warning;
            QString tail = w.endsTheWarning ? QString() : ellipsis;
            if (notBegun > 0) tail += QStringLiteral("  +%1 more").arg(notBegun);
            text = cutToFit(text, tail, width, advance);
        } else if (advance(text) > width) { // one word wider than the band
            text = cutToFit(text, ellipsis, width, advance);
            out.complete = false;
        }
        out.lines << text;
    }
    return out;
}

WarningLine::WarningLine(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setContentsMargins(0, 0, 0, 0);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(128, 0, 0));
    setPalette(p);
}

void WarningLine::placeInBand(const QRect& band)
{
    setGeometry(band);
    // The parent's font, or a smaller one where the band is lower than one
    // of its lines (not below 8 pixels).
    QFont f = parentWidget() ? parentWidget()->font() : font();
    int pixels = f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
    f.setPixelSize(pixels);
    while (pixels > 8 && QFontMetrics(f).lineSpacing() > band.height()) f.setPixelSize(--pixels);
    setFont(f);
    relayout();
}

void WarningLine::setWarnings(const QStringList& warnings)
{
    if (warnings == warnings_) return;
    warnings_ = warnings;
    relayout();
}

void WarningLine::relayout()
{
    const QFontMetrics metrics(font());
    const QRect room = contentsRect();
    const WarningLines layout = layoutWarnings(warnings_, room.width(), room.height() / metrics.lineSpacing(),
                                               [&metrics](const QString& s) { return metrics.horizontalAdvance(s); });
    setText(layout.lines.join('\n'));
    setToolTip(layout.complete ? QString() : warnings_.join('\n'));
}

} // namespace halfplane
