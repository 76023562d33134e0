/*
 * Builds a captioned frame of radio buttons in one exclusive button group, and lets callers set
 * and read the choice by caption with any '&' mnemonic stripped before comparing or reporting.
 * Each option's id in the group is its index in m_options, and an option that turns on emits
 * chosenChanged with its bare caption.
 */
#include "optiongroup.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tolvane
{

namespace
{

// Removes every ampersand, so an option captioned "&Monthly" compares and reports as "Monthly".
QString withoutMnemonic(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

} // namespace

OptionGroup::OptionGroup(const QString &caption, const QStringList &options, QWidget *parent,
                         Qt::Orientation orientation)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this))
{
    setAccessibleName(caption);
    QBoxLayout *layout = orientation == Qt::Vertical
                             ? static_cast<QBoxLayout *>(new QVBoxLayout(this))
                             : new QHBoxLayout(this);
    for (const QString &text : options) {
        auto *option = new QRadioButton(text, this);
        m_group->addButton(option, int(m_options.size()));
        m_options.append(option);
        layout->addWidget(option);
        // Only the toggle that turns an option on emits, so a switch from one option to another
        // emits once, for the new one.
        connect(option, &QRadioButton::toggled, this, [this, option](bool on) {
            if (on)
                emit chosenChanged(withoutMnemonic(option->text()));
        });
    }
}

void OptionGroup::setChosen(const QString &caption)
{
    for (QRadioButton *option : std::as_const(m_options)) {
        if (withoutMnemonic(option->text()) == caption) {
            option->setChecked(true);
            return;
        }
    }
    // No option has the caption: every option is cleared rather than leaving the previous choice
    // on.
    clearChoice();
}

QString OptionGroup::chosen() const
{
    const QAbstractButton *option = m_group->checkedButton();
    return option ? withoutMnemonic(option->text()) : QString();
}

void OptionGroup::clearChoice()
{
    // An exclusive group keeps one option on; it lets go only while open.
    m_group->setExclusive(false);
    for (QRadioButton *option : std::as_const(m_options))
        option->setChecked(false);
    m_group->setExclusive(true);
}

QRadioButton *OptionGroup::option(int index) const
{
    return m_options.value(index);
}

int OptionGroup::count() const
{
    return int(m_options.size());
}

} // namespace tolvane
