/*
 * Builds the text and amount arrays that the data store tests pass to the clsDataStore save and
 * update calls, plus a dump of the database for comparisons. Each builder sizes its array from the
 * Count of its layout and fills the named slots, and slots it doesn't name keep their default.
 * Fixed addresses and phone numbers keep records alike across tests, so only the identifiers,
 * units and amounts a test cares about vary. privateUpdate and commercialUpdate start from a
 * new-account record, so an update repeats what was saved. snapshot lets a test compare the whole
 * database before and after a call.
 */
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

// Tests write every amount in cents, so cents(4500) is 45.00.
inline Money cents(qint64 c)
{
    return Money::fromCents(c);
}

/** A unit for AddUnit: number, size, identifier, the unset element. */
inline TextArray unitRecord(QAnyStringView unitNo, QAnyStringView unitId,
                            QAnyStringView size = u"10X10")
{
    // Fills only the number, size and identifier. Every other slot, including the unset one at the
    // top, keeps its default.
    TextArray t(AddUnitText::Count);
    t[AddUnitText::UnitNo] = unitNo.toString();
    t[AddUnitText::UnitSize] = size.toString();
    t[AddUnitText::UnitId] = unitId.toString();
    return t;
}

/** A unit for UpdateUnit: identifier, number, size, in service. */
inline TextArray unitUpdate(QAnyStringView unitId, QAnyStringView unitNo,
                            QAnyStringView inService = u"YES", QAnyStringView size = u"10X10")
{
    // Both defaults match unitRecord's size and an in-service unit, so a call with only an
    // identifier and a number changes just the number.
    TextArray t(UpdateUnitText::Count);
    t[UpdateUnitText::UnitId] = unitId.toString();
    t[UpdateUnitText::UnitNo] = unitNo.toString();
    t[UpdateUnitText::UnitSize] = size.toString();
    t[UpdateUnitText::InService] = inService.toString();
    return t;
}

/** A new private account, texts 0 to 17. */
inline TextArray privateAccount(QAnyStringView id, QAnyStringView unitNo,
                                QAnyStringView last = u"Doe", QAnyStringView first = u"Jane",
                                QAnyStringView employer = u"Acme Mills")
{
    namespace T = NewPrivateAccountText;
    // Only the account, unit, names and employer come from the arguments. The address, phones,
    // email, size, cycle and gate code are fixed.
    TextArray t(T::Count);
    t[T::Account] = id.toString();
    t[T::LastName] = last.toString();
    t[T::FirstName] = first.toString();
    t[T::Address1] = QStringLiteral("12 Elm Street");
    t[T::Address2] = QStringLiteral("Apt 4");
    t[T::City] = QStringLiteral("Dover");
    t[T::State] = QStringLiteral("NH");
    t[T::PostalCode] = QStringLiteral("03820");
    t[T::HomePhone] = QStringLiteral("603-555-0101");
    t[T::WorkPhone] = QStringLiteral("603-555-0102");
    t[T::Email] = QStringLiteral("jane@example.com");
    t[T::Employer] = employer.toString();
    t[T::UnitNo] = unitNo.toString();
    t[T::UnitSize] = QStringLiteral("10X10");
    t[T::Cycle] = QStringLiteral("Monthly");
    // Built from the two name slots, so the full name always agrees with them, for example "Jane
    // Doe" with the defaults.
    t[T::FullName] = t[T::FirstName] + QLatin1Char(' ') + t[T::LastName];
    t[T::GateCombo] = QStringLiteral("1234");
    return t;
}

/** A new commercial account, texts 0 to 16. */
inline TextArray commercialAccount(QAnyStringView id, QAnyStringView unitNo,
                                   QAnyStringView company = u"Harbor Freight Co")
{
    namespace T = NewCommercialAccountText;
    TextArray t(T::Count);
    t[T::Account] = id.toString();
    t[T::Company] = company.toString();
    t[T::Address1] = QStringLiteral("1 Dock Road");
    // The second address line is set explicitly empty for commercial accounts.
    t[T::Address2] = QString();
    t[T::City] = QStringLiteral("Portsmouth");
    t[T::State] = QStringLiteral("NH");
    t[T::PostalCode] = QStringLiteral("03801");
    t[T::Phone] = QStringLiteral("603-555-0200");
    t[T::Fax] = QStringLiteral("603-555-0299");
    t[T::Agent] = QStringLiteral("Sam Agent");
    t[T::Email] = QStringLiteral("office@harbor.example");
    t[T::PONumber] = QStringLiteral("po-77");
    t[T::UnitNo] = unitNo.toString();
    t[T::UnitSize] = QStringLiteral("10X20");
    t[T::Cycle] = QStringLiteral("Quarterly");
    t[T::GateCombo] = QStringLiteral("gate9");
    return t;
}

/** The amounts of a new account, 0 to 7: fees, totals, amount paid. */
inline AmountArray openingAmounts(qint64 totalDue = 0, qint64 paid = 0)
{
    // The fees add up: 10.00 + 45.00 + 5.00 gives the 60.00 subtotal. TotalDue and AmountPaid come
    // from the arguments and are not derived from the subtotal, so a test picks the opening
    // balance freely, for example 100.00 due less 40.00 paid.
    AmountArray a(NewAccountAmount::Count);
    a[NewAccountAmount::AdminFee] = cents(1000);
    a[NewAccountAmount::RentalFee] = cents(4500);
    a[NewAccountAmount::Accessories] = cents(500);
    a[NewAccountAmount::SubTotal] = cents(6000);
    a[NewAccountAmount::TotalDue] = cents(totalDue);
    a[NewAccountAmount::AmountPaid] = cents(paid);
    return a;
}

/**
 * An account update, texts 0 to 18, from the new-account record: the names,
 * the unit, the lock-out flag and the unit held when the account was picked.
 */
inline TextArray privateUpdate(const TextArray &account, QAnyStringView unitNo,
                               QAnyStringView locked, QAnyStringView heldUnit)
{
    namespace T = PrivateUpdateText;
    TextArray t(T::Count);
    // Copies Account through Cycle index for index, which requires the update layout and the
    // new-account layout to share those indices.
    for (int i = T::Account; i <= T::Cycle; ++i)
        t[i] = account.at(i);
    t[T::UnitNo] = unitNo.toString();
    // The gate code is read at the new-account layout's own GateCombo index, not through the loop.
    t[T::GateCombo] = account.at(NewPrivateAccountText::GateCombo);
    // The caller supplies the lock-out flag and the held unit. The balance tests pass "NO" and the
    // unit the account already has.
    t[T::Locked] = locked.toString();
    t[T::HeldUnitNo] = heldUnit.toString();
    return t;
}

inline TextArray commercialUpdate(const TextArray &account, QAnyStringView unitNo,
                                  QAnyStringView locked, QAnyStringView heldUnit)
{
    namespace T = CommercialUpdateText;
    // Same steps as privateUpdate, using the commercial layouts, with the same requirement that
    // indices Account to Cycle match.
    TextArray t(T::Count);
    for (int i = T::Account; i <= T::Cycle; ++i)
        t[i] = account.at(i);
    t[T::UnitNo] = unitNo.toString();
    t[T::GateCombo] = account.at(NewCommercialAccountText::GateCombo);
    t[T::Locked] = locked.toString();
    t[T::HeldUnitNo] = heldUnit.toString();
    return t;
}

/** A statement, texts 0 to 12 (the commercial layout; a private one leaves 10 and 11 empty). */
inline TextArray statement(QAnyStringView id, QAnyStringView account, QAnyStringView name)
{
    // Sized by the commercial count but filled through the shared DocumentText indices, so one
    // array serves both private and commercial saves.
    TextArray t(CommercialStatementText::Count);
    t[DocumentText::Number] = id.toString();
    t[DocumentText::Account] = account.toString();
    t[DocumentText::Name] = name.toString();
    t[DocumentText::Address1] = QStringLiteral("12 Elm Street");
    t[DocumentText::City] = QStringLiteral("Dover");
    t[DocumentText::State] = QStringLiteral("NH");
    t[DocumentText::PostalCode] = QStringLiteral("03820");
    t[DocumentText::UnitNo] = QStringLiteral("A1");
    t[DocumentText::UnitSize] = QStringLiteral("10X10");
    return t;
}

/** Statement amounts 0 to 9 with the given total due. */
inline AmountArray statementAmounts(qint64 totalDue)
{
    // The rental fee, subtotal and total due all equal the given total, so the statement agrees
    // with itself. The other amounts keep their default.
    AmountArray a(StatementAmount::Count);
    a[StatementAmount::RentalFee] = cents(totalDue);
    a[StatementAmount::SubTotal] = cents(totalDue);
    a[StatementAmount::TotalDue] = cents(totalDue);
    return a;
}

/** A receipt, texts 0 to 14. */
inline TextArray receipt(QAnyStringView id, QAnyStringView account, QAnyStringView name,
                         QAnyStringView paidBy = u"Check")
{
    TextArray t(ReceiptText::Count);
    t[ReceiptText::Number] = id.toString();
    t[ReceiptText::Account] = account.toString();
    t[ReceiptText::Name] = name.toString();
    t[ReceiptText::Address1] = QStringLiteral("12 Elm Street");
    t[ReceiptText::City] = QStringLiteral("Dover");
    t[ReceiptText::State] = QStringLiteral("NH");
    t[ReceiptText::PostalCode] = QStringLiteral("03820");
    t[ReceiptText::UnitNo] = QStringLiteral("A1");
    t[ReceiptText::UnitSize] = QStringLiteral("10X10");
    t[ReceiptText::PaidBy] = paidBy.toString();
    return t;
}

/** Receipt amounts 0 to 11: total due, amount paid and the balance after it. */
inline AmountArray receiptAmounts(qint64 totalDue, qint64 paid)
{
    AmountArray a(ReceiptAmount::Count);
    a[ReceiptAmount::RentalFee] = cents(totalDue);
    a[ReceiptAmount::SubTotal] = cents(totalDue);
    a[ReceiptAmount::TotalDue] = cents(totalDue);
    a[ReceiptAmount::AmountPaid] = cents(paid);
    // The balance is derived here: 150.00 due with 100.00 paid gives 50.00, and 100.00 due with
    // 105.00 paid gives -5.00.
    a[ReceiptAmount::BalanceDue] = cents(totalDue - paid);
    return a;
}

/** The business profile, texts 0 to 11. */
inline TextArray profile(QAnyStringView business = u"Seacoast Storage")
{
    // Returns the twelve texts in profile order. The second address line and the last text are
    // empty.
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
    // The tables are visited in a fixed order and rows are taken by rowid, so two snapshots of the
    // same data give the same text.
    for (const char *table : {"tblBusiness", "tblUnit", "tblPrivate", "tblCommercial",
                              "tblInvoices", "tblReceipts", "tblCounter"}) {
        const RecordsetPtr rs =
            db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)));
        out += QLatin1String(table) + QLatin1Char('\n');
        // Each row becomes one line of cells joined by '|'. Null shows as "<null>", so it differs
        // from an empty string.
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
