#pragma once

#include "datastore/clsDataStore.h"
#include "datastore/database.h"

#include <functional>
#include <memory>
#include <optional>

namespace tolvane
{

/**
 * The data-access component over an SQLCipher database.
 *
 * Every write runs in one transaction, begun and ended within the call: the
 * document or account row, the unit's status, the account's balance and the
 * counter change together or not at all, and the components that share the
 * connection (every window makes its own) never see a write half done.
 *
 * Threads: the components one thread makes share its connection
 * (Database::openShared()); another thread's components open their own,
 * and so does a thread started after one that has ended. A component may
 * be called from any thread: its calls and those of every component on its
 * connection are taken one at a time, each whole, so a call from another
 * thread waits for the one under way. A
 * write the database or the component's own rules refuse returns false and
 * leaves every table and counter as it was; a write that cannot be carried
 * out at all (the file is gone, the disk is full) throws. Refused are:
 * - a text longer than its column, holding a NUL character anywhere, or
 *   not valid UTF-16 (half of a surrogate pair standing alone);
 * - an amount beyond Money::MaxCents either way (negative amounts are kept),
 *   a tax rate that is not a finite number from 0 to 1;
 * - a date that is not valid or outside the years 1 to 9999;
 * - an identifier that is not the next one of its counter;
 * - a statement or receipt whose account does not exist or is of the other
 *   kind;
 * - a unit number that another unit carries, letter case and surrounding
 *   blanks aside;
 * - a unit that is not free, a second business profile, a key in use.
 *
 * The component keeps:
 * - stored counters that grow by one with every save, so no number is ever
 *   issued twice;
 * - at most one business profile;
 * - each unit let to at most one account, with Vacant, Locked and Customer
 *   following the accounts;
 * - each account's BalanceDue and LastPayDate following its latest
 *   statement or receipt, or its opening when none is left.
 */
class SqlCipherDataStore : public clsDataStore
{
public:
    /** The component on the connection, which it may share with other components. */
    explicit SqlCipherDataStore(std::shared_ptr<Database> db);

    /**
     * Opens the database file with its password on the process's connection
     * to it (Database::openShared()); throws RuntimeError when it cannot.
     */
    static std::unique_ptr<SqlCipherDataStore> open(const QString &databasePath,
                                                    const QString &password);
    /**
     * Opens the installation of a program folder: its tolvane.ini for the
     * password and its tolv/tolv.tvx. Throws RuntimeError when it cannot.
     */
    static std::unique_ptr<SqlCipherDataStore> openInstallation(const QString &programFolder);

    Database &database() { return *m_db; }

    RecordsetPtr GetUnitsByStatus(const QString &status) override;
    bool UpdateUnit(const TextArray &texts, Money rate) override;
    bool ReopenUnit(const QString &unitId) override;
    bool AddUnit(const TextArray &texts, Money rate) override;
    RecordsetPtr FindUnitByNumber(const QString &unitNo) override;
    RecordsetPtr GetLastPrivateID() override;
    RecordsetPtr GetLastUnitID() override;
    RecordsetPtr GetLastCompanyID() override;
    RecordsetPtr GetLastInvoiceID() override;
    RecordsetPtr GetLastReceiptID() override;
    bool SaveNewPrivateAccount(const TextArray &texts, const QDate &startDate,
                               const AmountArray &amounts) override;
    bool UpdatePrivateAccount(const TextArray &texts, const QDate &startDate,
                              Money rentalFee) override;
    bool DeletePrivateAccount(const QString &account, const QString &unitNo) override;
    RecordsetPtr GetPrivateAccounts() override;
    RecordsetPtr GetPrivateCloseOutList() override;
    RecordsetPtr GetUnitList() override;
    RecordsetPtr GetOutOfServiceUnits() override;
    RecordsetPtr GetVacantUnits() override;
    RecordsetPtr GetPrivateInvoices() override;
    RecordsetPtr GetPrivateReceipts() override;
    RecordsetPtr GetPrivateBalanceDue() override;
    RecordsetPtr GetCommercialReceipts() override;
    RecordsetPtr GetCommercialInvoices() override;
    bool SaveNewCommercialAccount(const TextArray &texts, const QDate &startDate,
                                  const AmountArray &amounts) override;
    bool UpdateCommercialAccount(const TextArray &texts, const QDate &startDate,
                                 Money rentalFee) override;
    RecordsetPtr GetCommercialAccounts() override;
    RecordsetPtr GetCommercialCloseOutList() override;
    RecordsetPtr GetCommercialBalanceDue() override;
    bool DeleteCommercialAccount(const QString &account, const QString &unitNo) override;
    bool SaveNewCommercialInvoice(const TextArray &texts, const AmountArray &amounts,
                                  const QDate &invoiceDate) override;
    bool SaveNewPrivateInvoice(const TextArray &texts, const AmountArray &amounts,
                               const QDate &invoiceDate) override;
    bool DeletePrivateInvoice(const QString &invoiceId) override;
    bool DeleteCommercialInvoice(const QString &invoiceId) override;
    bool SaveNewCommercialReceipt(const TextArray &texts, const AmountArray &amounts,
                                  const QDate &receiptDate) override;
    bool SaveNewPrivateReceipt(const TextArray &texts, const AmountArray &amounts,
                               const QDate &receiptDate) override;
    bool DeleteReceipt(const QString &receiptId) override;
    bool AddBusinessProfile(const TextArray &texts, double taxRate, Money lateFee,
                            std::int16_t lateTerms) override;
    bool UpdateBusinessProfile(const TextArray &texts, double taxRate, Money lateFee,
                               std::int16_t lateTerms) override;
    RecordsetPtr GetBusinessProfile() override;
    RecordsetPtr GetBusinessRecord() override;

    struct AccountKind;
    struct DocumentKind;

private:
    bool write(const std::function<bool()> &work);
    RecordsetPtr counter(const char *name, const char *field);
    bool claimNumber(const QString &counterName, const QString &prefix, const QString &id);
    qint64 nextEntry();
    void refreshBalance(const AccountKind &kind, const QString &account);
    bool saveNewAccount(const AccountKind &kind, const TextArray &texts, const QDate &startDate,
                        const AmountArray &amounts);
    bool updateAccount(const AccountKind &kind, const TextArray &texts, const QDate &startDate,
                       Money rentalFee);
    bool deleteAccount(const AccountKind &kind, const QString &account);
    bool saveDocument(const DocumentKind &doc, bool isPrivate, const TextArray &texts,
                      const AmountArray &amounts, const QDate &date);
    bool deleteDocument(const DocumentKind &doc, std::optional<bool> isPrivate, const QString &id);
    bool writeProfile(bool add, const TextArray &texts, double taxRate, Money lateFee,
                      std::int16_t lateTerms);

    std::shared_ptr<Database> m_db;
};

} // namespace tolvane

/**
 * The component's exported factory (see CreateDataStoreFn): opens the
 * installation of the program folder; null with an error number and a
 * description when it cannot. Callable from any thread; the component it
 * makes shares that thread's connection.
 */
extern "C" TOLVEX_EXPORT tolvane::clsDataStore *tolvex_CreateDataStore(const char *programFolder,
                                                                       long *errorNumber,
                                                                       char *errorText,
                                                                       int errorTextSize);
