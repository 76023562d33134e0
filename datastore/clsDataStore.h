#pragma once

#include "arraylayouts.h"
#include "crossing.h"
#include "money.h"
#include "recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace tolvane
{

using TextArray = QStringList;    // zero-based; a trailing unset element is allowed
using AmountArray = QList<Money>; // zero-based; a trailing unset element is allowed

/**
 * The data-access component: every read and write the windows make.
 *
 * Getters return a record set positioned on its first row (an empty result
 * is EOF and BOF at once). Savers and deleters return true when done and
 * false when the database refused the write, which then leaves every table
 * as it was. A call that cannot be carried out at all (the database is gone,
 * a read fails) throws RuntimeError, which callers tell apart from an empty
 * result. The component never changes its arguments.
 *
 * Threads: a component may be called from any thread, also after the thread
 * that made it has ended. The components one thread makes on one database
 * share that thread's connection to it, which takes their calls one at a
 * time, each whole: called from two threads at once, they wait for each
 * other. A component made on another thread has a connection of its own,
 * and the two work on one database side by side (the database takes their
 * writes one after the other). For calls side by side, make a component on
 * each thread.
 *
 * The positions of the text and amount arrays are named in arraylayouts.h:
 * AddUnitText, UpdateUnitText; NewPrivateAccountText,
 * NewCommercialAccountText and NewAccountAmount; PrivateUpdateText,
 * CommercialUpdateText; PrivateStatementText, CommercialStatementText and
 * StatementAmount; ReceiptText and ReceiptAmount; ProfileText.
 */
class TOLVEX_EXPORT clsDataStore
{
public:
    virtual ~clsDataStore() = default;

    /** status "0" vacant, "1" occupied, "2" locked out, "3" all, "4" out of service. */
    virtual RecordsetPtr GetUnitsByStatus(const QString &status) = 0;
    virtual bool UpdateUnit(const TextArray &texts, Money rate) = 0;
    virtual bool ReopenUnit(const QString &unitId) = 0;
    virtual bool AddUnit(const TextArray &texts, Money rate) = 0;
    virtual RecordsetPtr FindUnitByNumber(const QString &unitNo) = 0;
    virtual RecordsetPtr GetLastPrivateID() = 0;
    virtual RecordsetPtr GetLastUnitID() = 0;
    virtual RecordsetPtr GetLastCompanyID() = 0;
    virtual RecordsetPtr GetLastInvoiceID() = 0;
    virtual RecordsetPtr GetLastReceiptID() = 0;
    virtual bool SaveNewPrivateAccount(const TextArray &texts, const QDate &startDate,
                                       const AmountArray &amounts) = 0;
    virtual bool UpdatePrivateAccount(const TextArray &texts, const QDate &startDate,
                                      Money rentalFee) = 0;
    virtual bool DeletePrivateAccount(const QString &account, const QString &unitNo) = 0;
    virtual RecordsetPtr GetPrivateAccounts() = 0;
    virtual RecordsetPtr GetPrivateCloseOutList() = 0;
    virtual RecordsetPtr GetUnitList() = 0;
    virtual RecordsetPtr GetOutOfServiceUnits() = 0;
    virtual RecordsetPtr GetVacantUnits() = 0;
    virtual RecordsetPtr GetPrivateInvoices() = 0;
    virtual RecordsetPtr GetPrivateReceipts() = 0;
    virtual RecordsetPtr GetPrivateBalanceDue() = 0;
    virtual RecordsetPtr GetCommercialReceipts() = 0;
    virtual RecordsetPtr GetCommercialInvoices() = 0;
    virtual bool SaveNewCommercialAccount(const TextArray &texts, const QDate &startDate,
                                          const AmountArray &amounts) = 0;
    virtual bool UpdateCommercialAccount(const TextArray &texts, const QDate &startDate,
                                         Money rentalFee) = 0;
    virtual RecordsetPtr GetCommercialAccounts() = 0;
    virtual RecordsetPtr GetCommercialCloseOutList() = 0;
    virtual RecordsetPtr GetCommercialBalanceDue() = 0;
    virtual bool DeleteCommercialAccount(const QString &account, const QString &unitNo) = 0;
    virtual bool SaveNewCommercialInvoice(const TextArray &texts, const AmountArray &amounts,
                                          const QDate &invoiceDate) = 0;
    virtual bool SaveNewPrivateInvoice(const TextArray &texts, const AmountArray &amounts,
                                       const QDate &invoiceDate) = 0;
    virtual bool DeletePrivateInvoice(const QString &invoiceId) = 0;
    virtual bool DeleteCommercialInvoice(const QString &invoiceId) = 0;
    virtual bool SaveNewCommercialReceipt(const TextArray &texts, const AmountArray &amounts,
                                          const QDate &receiptDate) = 0;
    virtual bool SaveNewPrivateReceipt(const TextArray &texts, const AmountArray &amounts,
                                       const QDate &receiptDate) = 0;
    virtual bool DeleteReceipt(const QString &receiptId) = 0;
    /** texts as ProfileText names them; the rate is a fraction (0.0525). */
    virtual bool AddBusinessProfile(const TextArray &texts, double taxRate, Money lateFee,
                                    std::int16_t lateTerms) = 0;
    virtual bool UpdateBusinessProfile(const TextArray &texts, double taxRate, Money lateFee,
                                       std::int16_t lateTerms) = 0;
    virtual RecordsetPtr GetBusinessProfile() = 0;
    virtual RecordsetPtr GetBusinessRecord() = 0;
};

/**
 * The entry point every component library exports under the name
 * TOLVEX_FACTORY_SYMBOL. It opens the installation whose program folder is
 * given (its settings and database). On failure it returns null and fills
 * the error number and a zero-terminated description. It may be called
 * from any thread; the component it returns shares that thread's
 * connection (see clsDataStore).
 */
extern "C" {
typedef clsDataStore *(*CreateDataStoreFn)(const char *programFolder, long *errorNumber,
                                           char *errorText, int errorTextSize);
}
inline constexpr const char *TOLVEX_FACTORY_SYMBOL = "tolvex_CreateDataStore";
/** The class name the component registers under. */
inline constexpr const char *TOLVEX_CLASS_NAME = "tolvex.clsDataStore";

} // namespace tolvane
