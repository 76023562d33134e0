#pragma once

// Records laid out as the windows hand them to the component, for the data
// store tests. Every array carries the unset element at its top, as the
// windows' arrays do.

#include "datastore/clsDataStore.h"
#include "datastore/database.h"

#include <QDate>
#include <QStringList>

namespace tolvane::testing
{

inline Money cents(qint64 c)
{
    return Money::fromCents(c);
}

/** A unit for AddUnit: number, size, identifier, the unset element. */
inline TextArray unitRecord(const QString &unitNo, const QString &unitId,
                            const QString &size = QStringLiteral("10X10"))
{
    return {unitNo, size, unitId, QString()};
}

/** A unit for UpdateUnit: identifier, number, size, in service. */
inline TextArray unitUpdate(const QString &unitId, const QString &unitNo,
                            const QString &inService = QStringLiteral("YES"),
                            const QString &size = QStringLiteral("10X10"))
{
    return {unitId, unitNo, size, inService, QString()};
}

/** A new private account, texts 0 to 17. */
inline TextArray privateAccount(const QString &id, const QString &unitNo,
                                const QString &last = QStringLiteral("Doe"),
                                const QString &first = QStringLiteral("Jane"),
                                const QString &employer = QStringLiteral("Acme Mills"))
{
    TextArray t(18);
    t[0] = id;
    t[1] = last;
    t[2] = first;
    t[3] = QStringLiteral("12 Elm Street");
    t[4] = QStringLiteral("Apt 4");
    t[5] = QStringLiteral("Dover");
    t[6] = QStringLiteral("NH");
    t[7] = QStringLiteral("03820");
    t[8] = QStringLiteral("603-555-0101");
    t[9] = QStringLiteral("603-555-0102");
    t[10] = QStringLiteral("jane@example.com");
    t[11] = employer;
    t[12] = unitNo;
    t[13] = QStringLiteral("10X10");
    t[14] = QStringLiteral("Monthly");
    t[15] = first + QLatin1Char(' ') + last;
    t[16] = QStringLiteral("1234");
    return t;
}

/** A new commercial account, texts 0 to 16. */
inline TextArray commercialAccount(const QString &id, const QString &unitNo,
                                   const QString &company = QStringLiteral("Harbor Freight Co"))
{
    TextArray t(17);
    t[0] = id;
    t[1] = company;
    t[2] = QStringLiteral("1 Dock Road");
    t[3] = QString();
    t[4] = QStringLiteral("Portsmouth");
    t[5] = QStringLiteral("NH");
    t[6] = QStringLiteral("03801");
    t[7] = QStringLiteral("603-555-0200");
    t[8] = QStringLiteral("603-555-0299");
    t[9] = QStringLiteral("Sam Agent");
    t[10] = QStringLiteral("office@harbor.example");
    t[11] = QStringLiteral("po-77");
    t[12] = unitNo;
    t[13] = QStringLiteral("10X20");
    t[14] = QStringLiteral("Quarterly");
    t[15] = QStringLiteral("gate9");
    return t;
}

/** The amounts of a new account, 0 to 7: fees, totals, amount paid. */
inline AmountArray openingAmounts(qint64 totalDue = 0, qint64 paid = 0)
{
    AmountArray a(8);
    a[0] = cents(1000);
    a[1] = cents(4500);
    a[2] = cents(500);
    a[3] = cents(6000);
    a[5] = cents(totalDue);
    a[6] = cents(paid);
    return a;
}

/**
 * An account update, texts 0 to 18, from the new-account record: the names,
 * the unit, the lock-out flag and the unit held when the account was picked.
 */
inline TextArray privateUpdate(const TextArray &account, const QString &unitNo,
                               const QString &locked, const QString &heldUnit)
{
    TextArray t(19);
    for (int i = 0; i <= 14; ++i)
        t[i] = account.at(i);
    t[12] = unitNo;
    t[15] = account.at(16);
    t[16] = locked;
    t[17] = heldUnit;
    return t;
}

inline TextArray commercialUpdate(const TextArray &account, const QString &unitNo,
                                  const QString &locked, const QString &heldUnit)
{
    TextArray t(19);
    for (int i = 0; i <= 15; ++i)
        t[i] = account.at(i);
    t[12] = unitNo;
    t[16] = locked;
    t[17] = heldUnit;
    return t;
}

/** A statement, texts 0 to 12 (the commercial layout; a private one leaves 10 and 11 empty). */
inline TextArray statement(const QString &id, const QString &account, const QString &name)
{
    TextArray t(13);
    t[0] = id;
    t[1] = account;
    t[2] = name;
    t[3] = QStringLiteral("12 Elm Street");
    t[5] = QStringLiteral("Dover");
    t[6] = QStringLiteral("NH");
    t[7] = QStringLiteral("03820");
    t[8] = QStringLiteral("A1");
    t[9] = QStringLiteral("10X10");
    return t;
}

/** Statement amounts 0 to 9 with the given total due. */
inline AmountArray statementAmounts(qint64 totalDue)
{
    AmountArray a(10);
    a[1] = cents(totalDue);
    a[5] = cents(totalDue);
    a[8] = cents(totalDue);
    return a;
}

/** A receipt, texts 0 to 14. */
inline TextArray receipt(const QString &id, const QString &account, const QString &name,
                         const QString &paidBy = QStringLiteral("Check"))
{
    TextArray t(15);
    t[0] = id;
    t[1] = account;
    t[2] = name;
    t[3] = QStringLiteral("12 Elm Street");
    t[5] = QStringLiteral("Dover");
    t[6] = QStringLiteral("NH");
    t[7] = QStringLiteral("03820");
    t[8] = QStringLiteral("A1");
    t[9] = QStringLiteral("10X10");
    t[13] = paidBy;
    return t;
}

/** Receipt amounts 0 to 11: total due, amount paid and the balance after it. */
inline AmountArray receiptAmounts(qint64 totalDue, qint64 paid)
{
    AmountArray a(12);
    a[1] = cents(totalDue);
    a[5] = cents(totalDue);
    a[8] = cents(totalDue);
    a[9] = cents(paid);
    a[10] = cents(totalDue - paid);
    return a;
}

/** The business profile, texts 0 to 11. */
inline TextArray profile(const QString &business = QStringLiteral("Seacoast Storage"))
{
    return {business,
            QStringLiteral("Pat Owner"),
            QStringLiteral("400 Route 1"),
            QString(),
            QStringLiteral("Rye"),
            QStringLiteral("NH"),
            QStringLiteral("03870"),
            QStringLiteral("603-555-0300"),
            QStringLiteral("603-555-0301"),
            QStringLiteral("desk@seacoast.example"),
            QStringLiteral("www.seacoast.example"),
            QString()};
}

/** Every row of every table as text, to show that a refused write changed nothing. */
inline QString snapshot(Database &db)
{
    QString out;
    for (const char *table : {"tblBusiness", "tblUnit", "tblPrivate", "tblCommercial",
                              "tblInvoices", "tblReceipts", "tblCounter"}) {
        const RecordsetPtr rs =
            db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)));
        out += QLatin1String(table) + QLatin1Char('\n');
        for (const QVariantList &row : rs->rows()) {
            QStringList cells;
            for (const QVariant &v : row)
                cells.append(v.isNull() ? QStringLiteral("<null>")
                             : v.canConvert<Money>() && v.typeId() == qMetaTypeId<Money>()
                                 ? v.value<Money>().toPlainString()
                                 : v.toString());
            out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return out;
}

} // namespace tolvane::testing
