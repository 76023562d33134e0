/*
 * Helpers the program's windows call while building themselves: fonts, palette colours, plain-text
 * boxed labels, buttons in a centred row, the tab order and Enter on buttons. Each works only on
 * the widget it is given and keeps no state.
 */
#include "windowstyle.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace tolvane
{

QFont windowFont(const QString &family, double points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void setBackgroundColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without auto-fill a plain widget does not paint its Window colour, so the palette change
    // alone would show nothing.
    widget->setAutoFillBackground(true);
}

void setWhiteBackground(QWidget *widget)
{
    setBackgroundColour(widget, Qt::white);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QLabel *bordered(QLabel *label)
{
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    return label;
}

QLabel *borderedLabel(const QString &text, QWidget *window)
{
    // Captions and the figures the program formats: never markup.
    auto *label = new QLabel(text, window);
    label->setTextFormat(Qt::PlainText);
    return bordered(label);
}

void nameTextPart(QComboBox *list, const QString &caption)
{
    // Only an editable drop-down has a line edit; for any other this does nothing. The caption is
    // trimmed, so " Name " names the box "Name".
    if (QLineEdit *text = list->lineEdit())
        text->setAccessibleName(caption.trimmed());
}

QPushButton *makeButton(QWidget *window, const QString &caption, const QFont &font,
                        int minimumWidth)
{
    auto *button = new QPushButton(caption, window);
    button->setFont(font);
    button->setMinimumWidth(minimumWidth);
    return button;
}

QHBoxLayout *makeButtonRow(const QList<QPushButton *> &buttons)
{
    auto *row = new QHBoxLayout;
    // The stretches on both sides keep the buttons together in the middle. The layout has no
    // parent; the caller adds it to a window's layout.
    row->addStretch();
    for (QPushButton *button : buttons)
        row->addWidget(button);
    row->addStretch();
    return row;
}

void setTabChain(const QList<QWidget *> &widgets)
{
    // Each widget is linked to the next: three widgets make two links, and a list of one or none
    // makes none.
    for (qsizetype i = 0; i + 1 < widgets.size(); ++i)
        QWidget::setTabOrder(widgets.at(i), widgets.at(i + 1));
}

void pressButtonsOnEnter(QWidget *window)
{
    // Only buttons that exist now are changed, so this belongs after the window is built.
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        button->setAutoDefault(true);
}

} // namespace tolvane
