#pragma once

// Records laid out as the windows hand them to the component, for the data
// store tests. Every array carries the unset element at its top, as the
// windows' arrays do.

#include "datastore/clsDataStore.h"
#include "datastore/database.h"

#include <QAnyStringView>
#include <QDate>
#include <QStringList>

namespace tolvane::testing
{

inline Money cents(qint64 c)
{
    return Money::fromCents(c);
}

/** A unit for AddUnit: number, size, identifier, the unset element. */
inline TextArray unitRecord(QAnyStringView unitNo, QAnyStringView unitId,
                            QAnyStringView size = u"10X10")
{
    return {unitNo.toString(), size.toString(), unitId.toString(), QString()};
}

/** A unit for UpdateUnit: identifier, number, size, in service. */
inline TextArray unitUpdate(QAnyStringView unitId, QAnyStringView unitNo,
                            QAnyStringView inService = u"YES", QAnyStringView size = u"10X10")
{
    return {unitId.toString(), unitNo.toString(), size.toString(), inService.toString(), QString()};
}

/** A new private account, texts 0 to 17. */
inline TextArray privateAccount(QAnyStringView id, QAnyStringView unitNo,
                                QAnyStringView last = u"Doe", QAnyStringView first = u"Jane",
                                QAnyStringView employer = u"Acme Mills")
{
    TextArray t(18);
    t[0] = id.toString();
    t[1] = last.toString();
    t[2] = first.toString();
    t[3] = QStringLiteral("12 Elm Street");
    t[4] = QStringLiteral("Apt 4");
    t[5] = QStringLiteral("Dover");
    t[6] = QStringLiteral("NH");
    t[7] = QStringLiteral("03820");
    t[8] = QStringLiteral("603-555-0101");
    t[9] = QStringLiteral("603-555-0102");
    t[10] = QStringLiteral("jane@example.com");
    t[11] = employer.toString();
    t[12] = unitNo.toString();
    t[13] = QStringLiteral("10X10");
    t[14] = QStringLiteral("Monthly");
    t[15] = t[2] + QLatin1Char(' ') + t[1];
    t[16] = QStringLiteral("1234");
    return t;
}

/** A new commercial account, texts 0 to 16. */
inline TextArray commercialAccount(QAnyStringView id, QAnyStringView unitNo,
                                   QAnyStringView company = u"Harbor Freight Co")
{
    TextArray t(17);
    t[0] = id.toString();
    t[1] = company.toString();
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
    t[12] = unitNo.toString();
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
inline TextArray privateUpdate(const TextArray &account, QAnyStringView unitNo,
                               QAnyStringView locked, QAnyStringView heldUnit)
{
    TextArray t(19);
    for (int i = 0; i <= 14; ++i)
        t[i] = account.at(i);
    t[12] = unitNo.toString();
    t[15] = account.at(16);
    t[16] = locked.toString();
    t[17] = heldUnit.toString();
    return t;
}

inline TextArray commercialUpdate(const TextArray &account, QAnyStringView unitNo,
                                  QAnyStringView locked, QAnyStringView heldUnit)
{
    TextArray t(19);
    for (int i = 0; i <= 15; ++i)
        t[i] = account.at(i);
    t[12] = unitNo.toString();
    t[16] = locked.toString();
    t[17] = heldUnit.toString();
    return t;
}

/** A statement, texts 0 to 12 (the commercial layout; a private one leaves 10 and 11 empty). */
inline TextArray statement(QAnyStringView id, QAnyStringView account, QAnyStringView name)
{
    TextArray t(13);
    t[0] = id.toString();
    t[1] = account.toString();
    t[2] = name.toString();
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
inline TextArray receipt(QAnyStringView id, QAnyStringView account, QAnyStringView name,
                         QAnyStringView paidBy = u"Check")
{
    TextArray t(15);
    t[0] = id.toString();
    t[1] = account.toString();
    t[2] = name.toString();
    t[3] = QStringLiteral("12 Elm Street");
    t[5] = QStringLiteral("Dover");
    t[6] = QStringLiteral("NH");
    t[7] = QStringLiteral("03820");
    t[8] = QStringLiteral("A1");
    t[9] = QStringLiteral("10X10");
    t[13] = paidBy.toString();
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
inline TextArray profile(QAnyStringView business = u"Seacoast Storage")
{
    return {business.toString(),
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
