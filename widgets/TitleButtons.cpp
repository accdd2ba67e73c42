/*
 * Builds the small tool buttons of a window's title area. makeTitleButton draws one TitleGlyph on
 * a transparent 19 x 19 pixmap and keeps the plain hint in a dynamic property.
 * setTitleButtonShortcut adds a window-wide key and shows it in the tooltip, and placeTitleButtons
 * lines the buttons up from the right edge. plainHint reads the stored property, so a tooltip that
 * already carries a key is not taken as the hint.
 */
#include "widgets/TitleButtons.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QShortcut>

#include <cmath>

namespace halfplane {

namespace {

// Keeps the hint without the key text that setTitleButtonShortcut appends to the tooltip.
const char* const plainHintProperty = "plainHint";

// A word as a glyph: bold 9 pixels, narrowed (then smaller) until it fits
// the picture with two pixels to spare on either side; "BMP" at the plain face
// is wider than the 19 pixels and lost its ends.
void drawGlyphWord(QPainter& p, QFont f, const QString& word)
{
    f.setPixelSize(9);
    // Each size tries stretches from 100 down to 70 percent in steps of 5 before going one pixel
    // smaller; the first fit ends both loops. If nothing fits, the font is left at 7 pixels and 70
    // percent.
    for (int pixels = 9; pixels >= 7; --pixels) {
        f.setPixelSize(pixels);
        bool fits = false;
        for (int stretch = 100; stretch >= 70 && !fits; stretch -= 5) {
            f.setStretch(stretch);
            // 15 is the picture's 19 pixels less 2 on either side.
            fits = QFontMetrics(f).boundingRect(word).width() <= 15;
        }
        if (fits) break;
    }
    p.setFont(f);
    p.drawText(QRect(0, 0, 19, 19), Qt::AlignCenter, word);
}

// Simple black glyphs on a transparent 19 x 19 picture.
QPixmap glyphPixmap(TitleGlyph glyph)
{
    QPixmap pm(19, 19);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The shared pen and the bold 13-pixel font; several glyphs then set their own pens.
    QPen pen(Qt::black, 1.6);
    p.setPen(pen);
    QFont f;
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    switch (glyph) {
    case TitleGlyph::Exit: // a door with an arrow out
        p.drawRect(QRectF(3, 2.5, 8, 14));
        p.drawLine(QPointF(9, 9.5), QPointF(17, 9.5));
        p.drawLine(QPointF(14, 6.5), QPointF(17, 9.5));
        p.drawLine(QPointF(14, 12.5), QPointF(17, 9.5));
        break;
    case TitleGlyph::Help: p.drawText(QRect(0, 0, 19, 19), Qt::AlignCenter, "?"); break;
    case TitleGlyph::Figures: // contour lines around a cavity
        p.drawLine(QPointF(1, 4), QPointF(18, 4));
        p.drawEllipse(QPointF(9.5, 11), 2.5, 2.5);
        p.setPen(QPen(Qt::red, 1.2));
        p.drawEllipse(QPointF(9.5, 11), 5, 4.5);
        p.setPen(QPen(Qt::blue, 1.2));
        p.drawEllipse(QPointF(9.5, 11), 8, 7);
        break;
    case TitleGlyph::Tables:
        p.setPen(QPen(Qt::black, 1));
        for (int i = 0; i <= 4; ++i) p.drawLine(QPointF(2, 2.5 + 3.5 * i), QPointF(17, 2.5 + 3.5 * i));
        p.drawLine(QPointF(2, 2.5), QPointF(2, 16.5));
        p.drawLine(QPointF(7, 2.5), QPointF(7, 16.5));
        p.drawLine(QPointF(17, 2.5), QPointF(17, 16.5));
        break;
    case TitleGlyph::Curves: {
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(1, 10), QPointF(18, 10));
        QPainterPath path;
        for (int i = 0; i <= 34; ++i) {
            // A bell curve of height 6 centred at x = 9.5 above the axis y = 10, sampled every
            // half pixel from x = 1 to x = 18; at x = 9.5, y = 10 - 6 = 4.
            const double x = 1 + i * 0.5, y = 10 - 6 * std::exp(-(x - 9.5) * (x - 9.5) / 10.0);
            if (i == 0) path.moveTo(x, y);
            else path.lineTo(x, y);
        }
        p.setPen(QPen(Qt::blue, 1.6));
        p.drawPath(path);
        break;
    }
    case TitleGlyph::Contours:
        p.setPen(QPen(Qt::red, 1.2));
        p.drawEllipse(QPointF(9.5, 9.5), 3, 3);
        p.drawEllipse(QPointF(9.5, 9.5), 6, 6);
        p.setPen(QPen(Qt::blue, 1.2));
        p.drawEllipse(QPointF(9.5, 9.5), 8.5, 8.5);
        break;
    case TitleGlyph::Mesh:
        p.setPen(QPen(Qt::black, 1));
        for (int i = 0; i <= 3; ++i) {
            // The two inner lines of each direction end one pixel off, so the grid is slightly
            // skewed.
            p.drawLine(QPointF(2 + 5 * i, 2), QPointF(2 + 5 * i + (i == 1 || i == 2 ? 1 : 0), 17));
            p.drawLine(QPointF(2, 2 + 5 * i), QPointF(17, 2 + 5 * i + (i == 1 || i == 2 ? 1 : 0)));
        }
        break;
    case TitleGlyph::Abort:
        p.setPen(QPen(Qt::red, 2.2));
        p.drawLine(QPointF(4, 4), QPointF(15, 15));
        p.drawLine(QPointF(15, 4), QPointF(4, 15));
        break;
    case TitleGlyph::Print:
        p.drawRect(QRectF(5, 2.5, 9, 6));
        p.drawRect(QRectF(2.5, 8.5, 14, 6));
        p.drawRect(QRectF(5, 12.5, 9, 5));
        break;
    // Passes the bold font, which drawGlyphWord resizes from 9 pixels downward.
    case TitleGlyph::TeX: drawGlyphWord(p, f, "TeX"); break;
    case TitleGlyph::Bitmap: drawGlyphWord(p, f, "BMP"); break;
    case TitleGlyph::TextFile: drawGlyphWord(p, f, "TXT"); break;
    case TitleGlyph::Csv: drawGlyphWord(p, f, "CSV"); break;
    case TitleGlyph::Save: // a diskette: the body, its label and the shutter
        p.drawRect(QRectF(2.5, 2.5, 14, 14));
        p.drawRect(QRectF(5.5, 2.5, 8, 5));
        // Filled in the pen's colour, black here.
        p.fillRect(QRectF(10.5, 3.5, 2, 3), p.pen().color());
        p.drawRect(QRectF(4.5, 10.5, 10, 6));
        break;
    }
    return pm;
}

} // namespace

QToolButton* makeTitleButton(QWidget* parent, TitleGlyph glyph, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setFixedSize(25, 25);
    // The icon is 19 pixels, matching the pixmap, inside a 25-pixel button.
    b->setIcon(QIcon(glyphPixmap(glyph)));
    b->setIconSize(QSize(19, 19));
    b->setToolTip(hint);
    // The accessible name carries the plain hint, without any key text.
    b->setAccessibleName(hint);
    b->setProperty(plainHintProperty, hint);
    // Reached with Tab and pressed with Space; a mouse click leaves the focus
    // where it is (the grid's open cell).
    b->setFocusPolicy(Qt::TabFocus);
    b->setAutoRaise(false);
    return b;
}

void setTitleButtonShortcut(QToolButton* button, const QKeySequence& key)
{
    // A hint "Print" with Ctrl+P becomes "Print (Ctrl+P)"; because the hint is read from the
    // property, a second shortcut replaces the first key in the tooltip instead of adding to it.
    button->setToolTip(QStringLiteral("%1 (%2)").arg(plainHint(button), key.toString(QKeySequence::PortableText)));
    auto* shortcut = new QShortcut(key, button);
    // With window context the key works anywhere in the button's window, not only while the button
    // has focus.
    shortcut->setContext(Qt::WindowShortcut);
    // click() acts as the button would, and does nothing while the button is disabled.
    QObject::connect(shortcut, &QShortcut::activated, button, &QToolButton::click);
}

QString plainHint(const QToolButton* button)
{
    const QVariant hint = button->property(plainHintProperty);
    // A button without the property falls back to its tooltip up to " (", the form that
    // setTitleButtonShortcut writes.
    return hint.isValid() ? hint.toString() : button->toolTip().section(QStringLiteral(" ("), 0, 0);
}

void placeTitleButtons(const std::vector<QToolButton*>& rightToLeft, int clientWidth, int top)
{
    int left = clientWidth;
    for (QToolButton* b : rightToLeft) {
        // Each button moves left by its width plus a 6-pixel gap, the first given at the right;
        // with width 400 and 25-pixel buttons they land at x = 369, 338 and 307.
        left = left - b->width() - 6;
        b->move(left, top);
    }
}

} // namespace halfplane
