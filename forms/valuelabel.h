#pragma once

#include <QLabel>

namespace tolvane
{

/**
 * A label that shows a value: a stored or typed text such as a name, an
 * account number or a unit size. It shows the text as it stands, never as
 * markup, so that a name holding tags is read as the name it is and never
 * makes the label load a file. Assistive technology hears its caption as its
 * name and what it shows, however the text was set, as its description and
 * value.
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
};

} // namespace tolvane
