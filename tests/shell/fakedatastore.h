/*
 * A fake clsDataStore that answers each call by the name it stands for. The shared `results`,
 * `failing` and `calls` members decide every answer. Reads go through `read` and writes through
 * `write`, and the overrides ignore their arguments except for the status in `GetUnitsByStatus`
 * and the texts of the two profile writes. A test fills `results` and `failing` before the shell
 * runs, then checks `calls` and `savedProfile` afterwards.
 */
#pragma once

// A data store for the shell's tests: every read answers the record set
// given for its name (empty when none is given) or throws when the name is
// marked failing; every write is recorded and answers true.

#include "datastore/clsDataStore.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace tolvane::testing
{

class FakeDataStore : public clsDataStore
{
public:
    // Keyed by the overridden method's name, plus the status for `GetUnitsByStatus`. A stored
    // entry is never handed out itself: each read builds a new Recordset from its field names and
    // rows.
    QHash<QString, RecordsetPtr> results; // "GetPrivateAccounts", "GetUnitsByStatus3", ...
    // A name here makes `read` throw a DatabaseError and makes `write` answer false. It covers
    // reads and writes alike.
    QSet<QString> failing;
    // Every read and write appends its name in call order, duplicates included. The append comes
    // before the `failing` check, so failed calls are logged too.
    QStringList calls;

    // Shorthand for building a stored answer: one field list, and one value list per row.
    static RecordsetPtr rows(const QStringList &fields, const QList<QVariantList> &values)
    {
        return std::make_shared<Recordset>(fields, values);
    }

    // Both fake paths log first, then fail or answer. A read either throws or returns a Recordset;
    // it never returns null.
    RecordsetPtr read(const QString &name)
    {
        calls.append(name);
        if (failing.contains(name))
            throw RuntimeError(ErrorNumber::DatabaseError, QStringLiteral("disk I/O error"),
                               QStringLiteral("tolvex"));
        // `QHash::value` gives a null pointer for a missing name, so this branch is skipped and
        // the default answer below is used.
        if (const RecordsetPtr r = results.value(name))
            return std::make_shared<Recordset>(r->fieldNames(), r->rows());
        // The default answer has a single "ID" field and no rows. Code that reads its field list
        // still finds a column.
        return std::make_shared<Recordset>(QStringList{QStringLiteral("ID")},
                                           QList<QVariantList>{});
    }
    bool write(const QString &name)
    {
        calls.append(name);
        return !failing.contains(name);
    }

    // The status is part of the key. For example, s = "3" looks up "GetUnitsByStatus3", so each
    // status can get its own rows.
    RecordsetPtr GetUnitsByStatus(const QString &s) override
    {
        return read(QStringLiteral("GetUnitsByStatus") + s);
    }
    bool UpdateUnit(const TextArray &, Money) override
    {
        return write(QStringLiteral("UpdateUnit"));
    }
    bool ReopenUnit(const QString &) override { return write(QStringLiteral("ReopenUnit")); }
    bool AddUnit(const TextArray &, Money) override { return write(QStringLiteral("AddUnit")); }
    // The unit number is ignored, so every number gets the same stored answer.
    RecordsetPtr FindUnitByNumber(const QString &) override
    {
        return read(QStringLiteral("FindUnitByNumber"));
    }
    RecordsetPtr GetLastPrivateID() override { return read(QStringLiteral("GetLastPrivateID")); }
    RecordsetPtr GetLastUnitID() override { return read(QStringLiteral("GetLastUnitID")); }
    RecordsetPtr GetLastCompanyID() override { return read(QStringLiteral("GetLastCompanyID")); }
    RecordsetPtr GetLastInvoiceID() override { return read(QStringLiteral("GetLastInvoiceID")); }
    RecordsetPtr GetLastReceiptID() override { return read(QStringLiteral("GetLastReceiptID")); }
    bool SaveNewPrivateAccount(const TextArray &, const QDate &, const AmountArray &) override
    {
        return write(QStringLiteral("SaveNewPrivateAccount"));
    }
    bool UpdatePrivateAccount(const TextArray &, const QDate &, Money) override
    {
        return write(QStringLiteral("UpdatePrivateAccount"));
    }
    // Both keys are ignored; only the call's name is logged.
    bool DeletePrivateAccount(const QString &, const QString &) override
    {
        return write(QStringLiteral("DeletePrivateAccount"));
    }
    RecordsetPtr GetPrivateAccounts() override
    {
        return read(QStringLiteral("GetPrivateAccounts"));
    }
    RecordsetPtr GetPrivateCloseOutList() override
    {
        return read(QStringLiteral("GetPrivateCloseOutList"));
    }
    RecordsetPtr GetUnitList() override { return read(QStringLiteral("GetUnitList")); }
    RecordsetPtr GetOutOfServiceUnits() override
    {
        return read(QStringLiteral("GetOutOfServiceUnits"));
    }
    RecordsetPtr GetVacantUnits() override { return read(QStringLiteral("GetVacantUnits")); }
    RecordsetPtr GetPrivateInvoices() override
    {
        return read(QStringLiteral("GetPrivateInvoices"));
    }
    RecordsetPtr GetPrivateReceipts() override
    {
        return read(QStringLiteral("GetPrivateReceipts"));
    }
    RecordsetPtr GetPrivateBalanceDue() override
    {
        return read(QStringLiteral("GetPrivateBalanceDue"));
    }
    RecordsetPtr GetCommercialReceipts() override
    {
        return read(QStringLiteral("GetCommercialReceipts"));
    }
    RecordsetPtr GetCommercialInvoices() override
    {
        return read(QStringLiteral("GetCommercialInvoices"));
    }
    bool SaveNewCommercialAccount(const TextArray &, const QDate &, const AmountArray &) override
    {
        return write(QStringLiteral("SaveNewCommercialAccount"));
    }
    bool UpdateCommercialAccount(const TextArray &, const QDate &, Money) override
    {
        return write(QStringLiteral("UpdateCommercialAccount"));
    }
    RecordsetPtr GetCommercialAccounts() override
    {
        return read(QStringLiteral("GetCommercialAccounts"));
    }
    RecordsetPtr GetCommercialCloseOutList() override
    {
        return read(QStringLiteral("GetCommercialCloseOutList"));
    }
    RecordsetPtr GetCommercialBalanceDue() override
    {
        return read(QStringLiteral("GetCommercialBalanceDue"));
    }
    bool DeleteCommercialAccount(const QString &, const QString &) override
    {
        return write(QStringLiteral("DeleteCommercialAccount"));
    }
    bool SaveNewCommercialInvoice(const TextArray &, const AmountArray &, const QDate &) override
    {
        return write(QStringLiteral("SaveNewCommercialInvoice"));
    }
    bool SaveNewPrivateInvoice(const TextArray &, const AmountArray &, const QDate &) override
    {
        return write(QStringLiteral("SaveNewPrivateInvoice"));
    }
    bool DeletePrivateInvoice(const QString &) override
    {
        return write(QStringLiteral("DeletePrivateInvoice"));
    }
    bool DeleteCommercialInvoice(const QString &) override
    {
        return write(QStringLiteral("DeleteCommercialInvoice"));
    }
    bool SaveNewCommercialReceipt(const TextArray &, const AmountArray &, const QDate &) override
    {
        return write(QStringLiteral("SaveNewCommercialReceipt"));
    }
    bool SaveNewPrivateReceipt(const TextArray &, const AmountArray &, const QDate &) override
    {
        return write(QStringLiteral("SaveNewPrivateReceipt"));
    }
    bool DeleteReceipt(const QString &) override { return write(QStringLiteral("DeleteReceipt")); }
    // The texts are kept before `write` runs, so they are saved even when the name is in
    // `failing`.
    bool AddBusinessProfile(const TextArray &texts, double, Money, std::int16_t) override
    {
        savedProfile = texts;
        return write(QStringLiteral("AddBusinessProfile"));
    }
    bool UpdateBusinessProfile(const TextArray &texts, double, Money, std::int16_t) override
    {
        savedProfile = texts;
        return write(QStringLiteral("UpdateBusinessProfile"));
    }
    RecordsetPtr GetBusinessProfile() override
    {
        return read(QStringLiteral("GetBusinessProfile"));
    }
    RecordsetPtr GetBusinessRecord() override { return read(QStringLiteral("GetBusinessRecord")); }

    // Holds the texts from the latest `AddBusinessProfile` or `UpdateBusinessProfile` call. The
    // rate, amount and count arguments are not kept.
    TextArray savedProfile;
};

} // namespace tolvane::testing
