#pragma once

#include <QLabel>

namespace tolvane
{

/**
 * A label that shows a value: a stored or typed text such as a name, an
 * account number or a unit size. It shows the text as it stands, never as
 * markup, so that a name holding tags is read as the name it is and never
 * makes the label load a file. Assistive technology hears its caption as its
 * name and its whole text, however the text was set, as its description and
 * value.
 *
 * The label keeps the size its window gives it whatever its text, so that a
 * long name moves no other control: a text wider than the label is shown cut
 * at its end, with "…" where the rest would be. text() stays the whole text.
 *
 * Every window that shows a stored or typed text in a label makes the label
 * here; the looks (frame, font, colours) stay the window's.
 */
class ValueLabel : public QLabel
{
    Q_OBJECT
public:
    /**
     * A value label known to assistive technology by the caption (empty for
     * one that stays hidden).
     */
    explicit ValueLabel(const QString &caption, QWidget *parent = nullptr);

    /** The size of the label empty, one line of its font high, whatever it shows. */
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /** The text as the label shows it at its present width: whole, or cut with "…". */
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    /** Where the text goes: inside the frame, the margin and the indent on both sides. */
    QRect textRect() const;
};

} // namespace tolvane
