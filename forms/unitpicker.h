#pragma once

#include "datastore/clsDataStore.h"
#include "datastore/money.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace tolvane
{

/** One unit of a unit picker. */
struct UnitEntry {
    QString unitNo;
    QString unitSize;
    Money rate;
};

/**
 * Reads the units of a unit picker from a read delivering UnitNo, UnitSize
 * and Rate, as the list windows do (gRecordset, CloseRecordset). An empty
 * read shows emptyMessage and gives no units. A read that fails throws its
 * error, for the window's load to fail the opening with.
 */
QList<UnitEntry> readUnits(const std::function<RecordsetPtr()> &read, const QString &emptyMessage);

class UnitListModel;

/**
 * The unit choice of the account windows: one pick-only list of unit
 * numbers, with each unit's size and rate kept in step (they stand in for
 * the two hidden lists beside the number list). Choosing a unit shows its
 * size in the size label and writes its rate ("###0.#0") into the fee box,
 * but only when the user chooses it, and another unit than the one shown;
 * showing an account's own unit (showUnit) writes nothing. In a list that
 * takes typing, a number typed by hand chooses no unit and empties the size
 * label and the fee box. A typed number never becomes an entry.
 *
 * The list shows the units through a model of its own, set whole, and
 * takes its width from the layout: however many units there are, none is
 * measured and none added one by one.
 */
class UnitPicker : public QObject
{
    Q_OBJECT
public:
    UnitPicker(QComboBox *numbers, QLabel *sizeLabel, QLineEdit *feeBox, QObject *parent = nullptr);

    void setUnits(const QList<UnitEntry> &units);
    /** Removes a unit (one just let) from the list. */
    void removeUnit(const QString &unitNo);
    /** Shows the unit as chosen without touching the fee box; a unit not in the list leaves none
     * chosen and shows the number as text. */
    void showUnit(const QString &unitNo);
    void clearChoice();

    bool hasChoice() const;
    QString unitNo() const;
    QString unitSize() const;
    Money rate() const;
    /** Whether the list holds a unit of that number. */
    bool contains(const QString &unitNo) const;
    QComboBox *numbers() const { return m_numbers; }

signals:
    /** The user chose a unit in the list. */
    void unitChosen(const QString &unitNo);

private:
    void userChose(int index);
    void userTyped();
    void showChoice(int index);

    const QList<UnitEntry> &units() const;

    QComboBox *m_numbers;
    QLabel *m_sizeLabel;
    QLineEdit *m_feeBox;
    UnitListModel *m_model;
    int m_chosen = -1;
};

} // namespace tolvane
