/*
 * Each override packs its name and arguments into a Call and goes down one of two private paths,
 * read or write, which share one entry step. That step records the call in calls and record, runs
 * onCall, and throws error for a name in throwing. After it, a read throws for a name in failing,
 * then answers a new Recordset built from the given result, then asks the store behind, then falls
 * back to an empty set. A write answers false for a name in failing, then hands on to behind, else
 * answers true. Tests set results, failing, throwing, onCall and behind between calls, and read
 * calls, record and savedProfile afterwards.
 */
#pragma once

// A data store for window and shell tests. Every call is recorded with its
// arguments. A read answers the record set given for its name (an empty one
// when none is given); a write answers true. A name in `failing` makes its
// read throw and its write answer false; a name in `throwing` makes either
// throw `error`, as a component that cannot reach its database, or whose
// disk is full, does. Put in front of a real store (`behind`), the fake
// hands every other call on to it.
//
//     store->results.insert("GetLastInvoiceID", FakeDataStore::rows({"NewInvoiceID"}, {{41}}));
//     store->throwing.insert("SaveNewPrivateInvoice");
//     ...
//     const auto *save = store->lastCall("SaveNewPrivateInvoice");
//     QCOMPARE(save->texts.value(0), "P-042");

#include "datastore/clsDataStore.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <functional>

namespace tolvane::testing
{

class FakeDataStore : public clsDataStore
{
public:
    /** One call with the arguments it was given; the parts it has no argument for stay empty. */
    struct Call {
        // Every member has an initialiser, so calls can name only the parts they have.
        QString name{};
        TextArray texts{};
        AmountArray amounts{};
        QDate date{};
        Money money{};         // a single amount: a rate, a rental fee, a late fee
        QStringList strings{}; // single texts and keys, in argument order
        double rate = 0;       // a tax rate
        int number = 0;        // a whole number (late terms)
    };

    // The window tests look for FailureText inside a prompt to find the box that reports the
    // failure.
    static constexpr long FailureNumber = ErrorNumber::DatabaseError;
    static inline const QString FailureText = QStringLiteral("disk I/O error");

    /** What a failing read or a throwing call raises. */
    RuntimeError error{FailureNumber, FailureText, QStringLiteral("tolvex")};
    /** When set, answers every call that is given no result and is not made to fail. */
    std::shared_ptr<clsDataStore> behind;

    // The key is the full call name: a read of units by status appends the status, so status "3"
    // gives "GetUnitsByStatus3", and each status can have its own answer.
    QHash<QString, RecordsetPtr> results; // "GetPrivateAccounts", "GetUnitsByStatus3", ...
    // Checked after the entry step, so a name also in throwing throws there first; a failing write
    // never reaches behind.
    QSet<QString> failing;
    // Checked during the entry step, before failing, results or behind, so it wins over all of
    // them for reads and writes alike.
    QSet<QString> throwing;
    // Kept in step with record; count reads this list, and clearCalls empties both.
    QStringList calls;  // the names, in call order
    QList<Call> record; // the calls with their arguments, in call order
    /** Runs on every call before it answers; it may change results or throw. */
    std::function<void(const Call &)> onCall;

    // The rows go into results; the fake never answers with this object itself, but with a new
    // Recordset built from its field names and rows on each read.
    static RecordsetPtr rows(const QStringList &fields, const QList<QVariantList> &values)
    {
        return std::make_shared<Recordset>(fields, values);
    }

    /** The last call of that name, or null when there was none. */
    const Call *lastCall(const QString &name) const
    {
        // Walks from the end, so the latest call of that name wins; the pointer stays valid only
        // until record is next appended to or cleared.
        for (auto it = record.crbegin(); it != record.crend(); ++it) {
            if (it->name == name)
                return &*it;
        }
        return nullptr;
    }
    // Counts by the full recorded name, so units by status count separately per status.
    qsizetype count(const QString &name) const { return calls.count(name); }
    // Only the call log is emptied; results, failing, throwing, onCall, behind and savedProfile
    // stay as they were.
    void clearCalls()
    {
        calls.clear();
        record.clear();
    }

    // The status is both part of the name, for results, failing and throwing, and kept in strings.
    RecordsetPtr GetUnitsByStatus(const QString &status) override
    {
        return read({.name = QStringLiteral("GetUnitsByStatus") + status, .strings = {status}},
                    [&](clsDataStore &s) { return s.GetUnitsByStatus(status); });
    }
    // The rate goes into money, the Call's one single-amount field.
    bool UpdateUnit(const TextArray &texts, Money rate) override
    {
        return write({.name = QStringLiteral("UpdateUnit"), .texts = texts, .money = rate},
                     [&](clsDataStore &s) { return s.UpdateUnit(texts, rate); });
    }
    bool ReopenUnit(const QString &unitId) override
    {
        return write({.name = QStringLiteral("ReopenUnit"), .strings = {unitId}},
                     [&](clsDataStore &s) { return s.ReopenUnit(unitId); });
    }
    bool AddUnit(const TextArray &texts, Money rate) override
    {
        return write({.name = QStringLiteral("AddUnit"), .texts = texts, .money = rate},
                     [&](clsDataStore &s) { return s.AddUnit(texts, rate); });
    }
    RecordsetPtr FindUnitByNumber(const QString &unitNo) override
    {
        return read({.name = QStringLiteral("FindUnitByNumber"), .strings = {unitNo}},
                    [&](clsDataStore &s) { return s.FindUnitByNumber(unitNo); });
    }
    // Reads without arguments record a Call holding just the name, through the overload further
    // down.
    RecordsetPtr GetLastPrivateID() override
    {
        return read(QStringLiteral("GetLastPrivateID"),
                    [&](clsDataStore &s) { return s.GetLastPrivateID(); });
    }
    RecordsetPtr GetLastUnitID() override
    {
        return read(QStringLiteral("GetLastUnitID"),
                    [&](clsDataStore &s) { return s.GetLastUnitID(); });
    }
    RecordsetPtr GetLastCompanyID() override
    {
        return read(QStringLiteral("GetLastCompanyID"),
                    [&](clsDataStore &s) { return s.GetLastCompanyID(); });
    }
    RecordsetPtr GetLastInvoiceID() override
    {
        return read(QStringLiteral("GetLastInvoiceID"),
                    [&](clsDataStore &s) { return s.GetLastInvoiceID(); });
    }
    RecordsetPtr GetLastReceiptID() override
    {
        return read(QStringLiteral("GetLastReceiptID"),
                    [&](clsDataStore &s) { return s.GetLastReceiptID(); });
    }
    // A write records its texts, amounts and date even when it then fails or throws, so a test can
    // still check what the window tried to save.
    bool SaveNewPrivateAccount(const TextArray &texts, const QDate &startDate,
                               const AmountArray &amounts) override
    {
        return write(
            {.name = QStringLiteral("SaveNewPrivateAccount"),
             .texts = texts,
             .amounts = amounts,
             .date = startDate},
            [&](clsDataStore &s) { return s.SaveNewPrivateAccount(texts, startDate, amounts); });
    }
    bool UpdatePrivateAccount(const TextArray &texts, const QDate &startDate,
                              Money rentalFee) override
    {
        return write(
            {.name = QStringLiteral("UpdatePrivateAccount"),
             .texts = texts,
             .date = startDate,
             .money = rentalFee},
            [&](clsDataStore &s) { return s.UpdatePrivateAccount(texts, startDate, rentalFee); });
    }
    // The account and unit number are recorded in strings in argument order: the account first,
    // then the unit.
    bool DeletePrivateAccount(const QString &account, const QString &unitNo) override
    {
        return write({.name = QStringLiteral("DeletePrivateAccount"), .strings = {account, unitNo}},
                     [&](clsDataStore &s) { return s.DeletePrivateAccount(account, unitNo); });
    }
    RecordsetPtr GetPrivateAccounts() override
    {
        return read(QStringLiteral("GetPrivateAccounts"),
                    [&](clsDataStore &s) { return s.GetPrivateAccounts(); });
    }
    RecordsetPtr GetPrivateCloseOutList() override
    {
        return read(QStringLiteral("GetPrivateCloseOutList"),
                    [&](clsDataStore &s) { return s.GetPrivateCloseOutList(); });
    }
    RecordsetPtr GetUnitList() override
    {
        return read(QStringLiteral("GetUnitList"),
                    [&](clsDataStore &s) { return s.GetUnitList(); });
    }
    RecordsetPtr GetOutOfServiceUnits() override
    {
        return read(QStringLiteral("GetOutOfServiceUnits"),
                    [&](clsDataStore &s) { return s.GetOutOfServiceUnits(); });
    }
    RecordsetPtr GetVacantUnits() override
    {
        return read(QStringLiteral("GetVacantUnits"),
                    [&](clsDataStore &s) { return s.GetVacantUnits(); });
    }
    RecordsetPtr GetPrivateInvoices() override
    {
        return read(QStringLiteral("GetPrivateInvoices"),
                    [&](clsDataStore &s) { return s.GetPrivateInvoices(); });
    }
    RecordsetPtr GetPrivateReceipts() override
    {
        return read(QStringLiteral("GetPrivateReceipts"),
                    [&](clsDataStore &s) { return s.GetPrivateReceipts(); });
    }
    RecordsetPtr GetPrivateBalanceDue() override
    {
        return read(QStringLiteral("GetPrivateBalanceDue"),
                    [&](clsDataStore &s) { return s.GetPrivateBalanceDue(); });
    }
    RecordsetPtr GetCommercialReceipts() override
    {
        return read(QStringLiteral("GetCommercialReceipts"),
                    [&](clsDataStore &s) { return s.GetCommercialReceipts(); });
    }
    RecordsetPtr GetCommercialInvoices() override
    {
        return read(QStringLiteral("GetCommercialInvoices"),
                    [&](clsDataStore &s) { return s.GetCommercialInvoices(); });
    }
    bool SaveNewCommercialAccount(const TextArray &texts, const QDate &startDate,
                                  const AmountArray &amounts) override
    {
        return write(
            {.name = QStringLiteral("SaveNewCommercialAccount"),
             .texts = texts,
             .amounts = amounts,
             .date = startDate},
            [&](clsDataStore &s) { return s.SaveNewCommercialAccount(texts, startDate, amounts); });
    }
    bool UpdateCommercialAccount(const TextArray &texts, const QDate &startDate,
                                 Money rentalFee) override
    {
        return write({.name = QStringLiteral("UpdateCommercialAccount"),
                      .texts = texts,
                      .date = startDate,
                      .money = rentalFee},
                     [&](clsDataStore &s) {
                         return s.UpdateCommercialAccount(texts, startDate, rentalFee);
                     });
    }
    RecordsetPtr GetCommercialAccounts() override
    {
        return read(QStringLiteral("GetCommercialAccounts"),
                    [&](clsDataStore &s) { return s.GetCommercialAccounts(); });
    }
    RecordsetPtr GetCommercialCloseOutList() override
    {
        return read(QStringLiteral("GetCommercialCloseOutList"),
                    [&](clsDataStore &s) { return s.GetCommercialCloseOutList(); });
    }
    RecordsetPtr GetCommercialBalanceDue() override
    {
        return read(QStringLiteral("GetCommercialBalanceDue"),
                    [&](clsDataStore &s) { return s.GetCommercialBalanceDue(); });
    }
    bool DeleteCommercialAccount(const QString &account, const QString &unitNo) override
    {
        return write(
            {.name = QStringLiteral("DeleteCommercialAccount"), .strings = {account, unitNo}},
            [&](clsDataStore &s) { return s.DeleteCommercialAccount(account, unitNo); });
    }
    bool SaveNewCommercialInvoice(const TextArray &texts, const AmountArray &amounts,
                                  const QDate &invoiceDate) override
    {
        return write({.name = QStringLiteral("SaveNewCommercialInvoice"),
                      .texts = texts,
                      .amounts = amounts,
                      .date = invoiceDate},
                     [&](clsDataStore &s) {
                         return s.SaveNewCommercialInvoice(texts, amounts, invoiceDate);
                     });
    }
    bool SaveNewPrivateInvoice(const TextArray &texts, const AmountArray &amounts,
                               const QDate &invoiceDate) override
    {
        return write(
            {.name = QStringLiteral("SaveNewPrivateInvoice"),
             .texts = texts,
             .amounts = amounts,
             .date = invoiceDate},
            [&](clsDataStore &s) { return s.SaveNewPrivateInvoice(texts, amounts, invoiceDate); });
    }
    bool DeletePrivateInvoice(const QString &invoiceId) override
    {
        return write({.name = QStringLiteral("DeletePrivateInvoice"), .strings = {invoiceId}},
                     [&](clsDataStore &s) { return s.DeletePrivateInvoice(invoiceId); });
    }
    bool DeleteCommercialInvoice(const QString &invoiceId) override
    {
        return write({.name = QStringLiteral("DeleteCommercialInvoice"), .strings = {invoiceId}},
                     [&](clsDataStore &s) { return s.DeleteCommercialInvoice(invoiceId); });
    }
    bool SaveNewCommercialReceipt(const TextArray &texts, const AmountArray &amounts,
                                  const QDate &receiptDate) override
    {
        return write({.name = QStringLiteral("SaveNewCommercialReceipt"),
                      .texts = texts,
                      .amounts = amounts,
                      .date = receiptDate},
                     [&](clsDataStore &s) {
                         return s.SaveNewCommercialReceipt(texts, amounts, receiptDate);
                     });
    }
    bool SaveNewPrivateReceipt(const TextArray &texts, const AmountArray &amounts,
                               const QDate &receiptDate) override
    {
        return write(
            {.name = QStringLiteral("SaveNewPrivateReceipt"),
             .texts = texts,
             .amounts = amounts,
             .date = receiptDate},
            [&](clsDataStore &s) { return s.SaveNewPrivateReceipt(texts, amounts, receiptDate); });
    }
    bool DeleteReceipt(const QString &receiptId) override
    {
        return write({.name = QStringLiteral("DeleteReceipt"), .strings = {receiptId}},
                     [&](clsDataStore &s) { return s.DeleteReceipt(receiptId); });
    }
    // savedProfile is set before the write, so it holds these texts even when the write then
    // throws or answers false.
    bool AddBusinessProfile(const TextArray &texts, double taxRate, Money lateFee,
                            std::int16_t lateTerms) override
    {
        savedProfile = texts;
        return write({.name = QStringLiteral("AddBusinessProfile"),
                      .texts = texts,
                      .money = lateFee,
                      .rate = taxRate,
                      .number = lateTerms},
                     [&](clsDataStore &s) {
                         return s.AddBusinessProfile(texts, taxRate, lateFee, lateTerms);
                     });
    }
    // As with the new profile, savedProfile takes the texts first, whatever the write then does.
    bool UpdateBusinessProfile(const TextArray &texts, double taxRate, Money lateFee,
                               std::int16_t lateTerms) override
    {
        savedProfile = texts;
        return write({.name = QStringLiteral("UpdateBusinessProfile"),
                      .texts = texts,
                      .money = lateFee,
                      .rate = taxRate,
                      .number = lateTerms},
                     [&](clsDataStore &s) {
                         return s.UpdateBusinessProfile(texts, taxRate, lateFee, lateTerms);
                     });
    }
    RecordsetPtr GetBusinessProfile() override
    {
        return read(QStringLiteral("GetBusinessProfile"),
                    [&](clsDataStore &s) { return s.GetBusinessProfile(); });
    }
    RecordsetPtr GetBusinessRecord() override
    {
        return read(QStringLiteral("GetBusinessRecord"),
                    [&](clsDataStore &s) { return s.GetBusinessRecord(); });
    }

    // The texts of the last profile write of either kind; clearCalls leaves it as it is.
    TextArray savedProfile;

private:
    // The call is recorded before onCall runs, so a call that throws is still counted; onCall sees
    // it recorded and may change results or failing before the caller consults them; throwing is
    // checked last.
    void enter(const Call &call)
    {
        calls.append(call.name);
        record.append(call);
        if (onCall)
            onCall(call);
        if (throwing.contains(call.name))
            throw error;
    }
    // Example: a name in both failing and results throws, because failing is checked first; a name
    // in neither, with behind set, gets the real store's answer.
    RecordsetPtr read(const Call &call, const std::function<RecordsetPtr(clsDataStore &)> &real)
    {
        enter(call);
        if (failing.contains(call.name))
            throw error;
        // The answer is a new Recordset made from the stored one's field names and rows, so the
        // same result can answer read after read.
        if (const RecordsetPtr r = results.value(call.name))
            return std::make_shared<Recordset>(r->fieldNames(), r->rows());
        // The store behind is asked only when no result was given for the name.
        if (behind)
            return real(*behind);
        // With neither a result nor a store behind, a read gets a set with one "ID" field and no
        // rows.
        return std::make_shared<Recordset>(QStringList{QStringLiteral("ID")},
                                           QList<QVariantList>{});
    }
    // Lets the argument-free reads pass just their name.
    RecordsetPtr read(const QString &name, const std::function<RecordsetPtr(clsDataStore &)> &real)
    {
        return read(Call{.name = name}, real);
    }
    // A failing write answers false without reaching behind; with no store behind, every write
    // that is not made to fail answers true.
    bool write(const Call &call, const std::function<bool(clsDataStore &)> &real)
    {
        enter(call);
        if (failing.contains(call.name))
            return false;
        return behind ? real(*behind) : true;
    }
};

} // namespace tolvane::testing
