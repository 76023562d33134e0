#pragma once

#include "runtimeerror.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace tolvane
{

/**
 * Rows read whole from one query, walked with a cursor.
 *
 * Fields are found by name without regard to case. A null field is an
 * invalid-typed null QVariant, apart from an empty text. Amount columns come
 * back as Money, date columns as QDate, other numbers as qlonglong or double,
 * texts as QString.
 *
 * A record set is positioned on its first row when it is opened; an empty
 * one is at EOF and BOF at once.
 */
class Recordset
{
public:
    enum State { adStateClosed = 0, adStateOpen = 1 };

    /** A closed record set with no rows. */
    Recordset() = default;
    Recordset(QStringList fieldNames, QList<QVariantList> rows);

    State state() const { return m_state; }
    bool isOpen() const { return m_state == adStateOpen; }
    void close();

    bool eof() const;
    bool bof() const;
    /** True when the set holds no row: EOF and BOF at once. */
    bool isEmpty() const { return eof() && bof(); }
    void moveFirst();
    void moveNext();

    int recordCount() const { return int(m_rows.size()); }
    QStringList fieldNames() const { return m_fieldNames; }
    bool hasField(const QString &name) const { return indexOf(name) >= 0; }

    /**
     * Returns the named field of the current row. Throws RuntimeError when
     * the set is closed, when there is no current row or no such field.
     */
    QVariant value(const QString &name) const;
    QVariant value(int index) const;
    /** The field as text; a null field gives an empty text. */
    QString text(const QString &name) const { return value(name).toString(); }
    bool isNull(const QString &name) const { return value(name).isNull(); }

    /** All rows, for callers that walk the set themselves (the report engine). */
    const QList<QVariantList> &rows() const { return m_rows; }
    int indexOf(const QString &name) const;

private:
    void requireOpen() const;

    QStringList m_fieldNames;
    QList<QVariantList> m_rows;
    int m_position = 0; // 0..size; size means EOF
    bool m_beforeFirst = false;
    State m_state = adStateClosed;
};

using RecordsetPtr = std::shared_ptr<Recordset>;

} // namespace tolvane
