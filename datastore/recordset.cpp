/*
 * Holds the rows of a query and walks them with a position index running from 0 to the row count,
 * where the row count means EOF. A separate before-first flag gives BOF; it is set only for an
 * empty set, on opening or on moveFirst, and moveNext clears it. Every cursor move and field read
 * calls requireOpen first, so after close each of them throws ObjectClosed. value(name) finds the
 * column without regard to case and hands the index to value(int).
 */
#include "recordset.h"

namespace tolvane
{

Recordset::Recordset(QStringList fieldNames, QList<QVariantList> rows)
    : m_fieldNames(std::move(fieldNames)), m_rows(std::move(rows)), m_state(adStateOpen)
{
    // An empty set starts at BOF and EOF at once; a non-empty one starts on row 0 with BOF false.
    m_beforeFirst = m_rows.isEmpty();
}

void Recordset::close()
{
    // Closing an already closed set throws rather than being ignored.
    if (m_state == adStateClosed)
        throw RuntimeError(ErrorNumber::ObjectClosed,
                           QStringLiteral("Operation is not allowed when the object is closed."));
    m_state = adStateClosed;
    // The rows are dropped but the field names are kept, so hasField and fieldNames still answer
    // after close.
    m_rows.clear();
    m_position = 0;
}

void Recordset::requireOpen() const
{
    if (m_state != adStateOpen)
        throw RuntimeError(ErrorNumber::ObjectClosed,
                           QStringLiteral("Operation is not allowed when the object is closed."));
}

bool Recordset::eof() const
{
    requireOpen();
    return m_position >= m_rows.size();
}

bool Recordset::bof() const
{
    requireOpen();
    return m_rows.isEmpty() || m_beforeFirst;
}

void Recordset::moveFirst()
{
    requireOpen();
    m_position = 0;
    m_beforeFirst = m_rows.isEmpty();
}

void Recordset::moveNext()
{
    requireOpen();
    // Moving from the last row reaches EOF without error. Moving again from EOF throws
    // NoCurrentRecord.
    if (m_position >= m_rows.size())
        throw RuntimeError(ErrorNumber::NoCurrentRecord,
                           QStringLiteral("Either BOF or EOF is True, or the current record has "
                                          "been deleted. Requested operation requires a current "
                                          "record."));
    ++m_position;
    m_beforeFirst = false;
}

int Recordset::indexOf(const QString &name) const
{
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        // The first name that matches wins. -1 means no field by that name.
        if (m_fieldNames.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant Recordset::value(int index) const
{
    requireOpen();
    // The -1 that indexOf returns for an unknown name ends here as ItemNotFound.
    if (index < 0 || index >= m_fieldNames.size())
        throw RuntimeError(ErrorNumber::ItemNotFound,
                           QStringLiteral("Item cannot be found in the collection corresponding "
                                          "to the requested name or ordinal."));
    if (m_position >= m_rows.size())
        throw RuntimeError(ErrorNumber::NoCurrentRecord,
                           QStringLiteral("Either BOF or EOF is True, or the current record has "
                                          "been deleted. Requested operation requires a current "
                                          "record."));
    // QList::value returns a null QVariant when a row is shorter than the field list, rather than
    // reading past its end.
    return m_rows.at(m_position).value(index);
}

QVariant Recordset::value(const QString &name) const
{
    requireOpen();
    return value(indexOf(name));
}

} // namespace tolvane
