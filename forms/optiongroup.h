#pragma once

#include <QGroupBox>
#include <QList>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace tolvane
{

/**
 * A group of option buttons in a captioned frame, chosen and read by the
 * option's caption ("Monthly", "Check", "YES").
 */
class OptionGroup : public QGroupBox
{
    Q_OBJECT
public:
    OptionGroup(const QString &caption, const QStringList &options, QWidget *parent = nullptr,
                Qt::Orientation orientation = Qt::Vertical);

    /** Chooses the option with the caption; no option is chosen when none has it. */
    void setChosen(const QString &caption);
    /** The caption of the chosen option, or empty. */
    QString chosen() const;
    /** Clears every option. */
    void clearChoice();
    QRadioButton *option(int index) const;
    int count() const;

signals:
    void chosenChanged(const QString &caption);

private:
    QButtonGroup *m_group;
    QList<QRadioButton *> m_options;
};

} // namespace tolvane
