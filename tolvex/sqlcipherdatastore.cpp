#include "sqlcipherdatastore.h"

#include "datastore/installation.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvane
{

namespace
{

const QString Yes = QStringLiteral("YES");
const QString No = QStringLiteral("NO");

// Arrays may be shorter than their layout (the unset top element, or a
// caller that leaves trailing elements out): a missing text is empty and a
// missing amount 0.
QString at(const TextArray &texts, int i)
{
    // A null text (an array made with a size and not filled) is stored empty.
    if (i >= texts.size() || texts.at(i).isNull())
        return QString(QLatin1String(""));
    return texts.at(i);
}

Money at(const AmountArray &amounts, int i)
{
    return i < amounts.size() ? amounts.at(i) : Money();
}

// ---- what no write stores ------------------------------------------------------

// SQLite counts a text's length only up to a NUL, so a text holding one would
// pass every length limit; no field of the program holds one. A text that is
// not valid UTF-16 (half of a surrogate pair standing alone) has no UTF-8
// form: it would be stored with "?" in its place, and two different such
// texts would then be one.
bool storable(const QString &text)
{
    return !text.contains(QChar(u'\0')) && text.isValidUtf16();
}

bool storable(const TextArray &texts)
{
    return std::all_of(texts.begin(), texts.end(), [](const QString &t) { return storable(t); });
}

// Negative amounts are kept (a credit, a negative fee the windows let
// through); only what no amount field can hold is refused.
bool storable(Money amount)
{
    return amount.cents() >= -Money::MaxCents && amount.cents() <= Money::MaxCents;
}

bool storable(const AmountArray &amounts)
{
    return std::all_of(amounts.begin(), amounts.end(), [](Money m) { return storable(m); });
}

// Dates are kept as yyyy-mm-dd texts, which hold the years 1 to 9999; any
// other date would be stored as a null or an empty text.
bool storable(const QDate &date)
{
    return date.isValid() && date.year() >= 1 && date.year() <= 9999;
}

template <typename... Values> bool allStorable(const Values &...values)
{
    return (storable(values) && ...);
}

/** A tax rate is a fraction of the taxed amount: a finite number from 0 to 1. */
bool storableRate(double rate)
{
    return std::isfinite(rate) && rate >= 0.0 && rate <= 1.0;
}

QString joinColumns(const QStringList &columns)
{
    return columns.join(QStringLiteral(", "));
}

QString placeholders(int n)
{
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks.append(QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

} // namespace

/** What tells the private and the commercial accounts apart. */
struct SqlCipherDataStore::AccountKind {
    QString table;
    QString idColumn;
    QString nameColumn; // FullName or Company: the unit's Customer
    QString counterName;
    QString prefix;
    QString privateFlag; // the documents' Private value
    // The new-account texts and the columns they go into.
    QList<std::pair<int, QString>> newColumns;
    // The update texts after the account number; the update passes no full name.
    QList<std::pair<int, QString>> updateColumns;
    int unitElement;   // the unit number, in both layouts
    int lockedElement; // in the update layout
    bool buildsFullName;
};

/** What tells statements and receipts apart. */
struct SqlCipherDataStore::DocumentKind {
    QString table;
    QString idColumn;
    QString dateColumn;
    QString counterName;
    // The texts and the columns they go into; DocumentText::Name goes into
    // the name column of the account's kind, put in front of these.
    QList<std::pair<int, QString>> texts;
    QList<std::pair<int, QString>> amounts;
};

namespace
{

const SqlCipherDataStore::AccountKind &privateKind()
{
    static const SqlCipherDataStore::AccountKind k{
        QStringLiteral("tblPrivate"),
        QStringLiteral("PrivateID"),
        QStringLiteral("FullName"),
        QStringLiteral("Private"),
        QStringLiteral("P-"),
        QStringLiteral("YES"),
        {{NewPrivateAccountText::Account, QStringLiteral("PrivateID")},
         {NewPrivateAccountText::LastName, QStringLiteral("LName")},
         {NewPrivateAccountText::FirstName, QStringLiteral("FName")},
         {NewPrivateAccountText::Address1, QStringLiteral("Add1")},
         {NewPrivateAccountText::Address2, QStringLiteral("Add2")},
         {NewPrivateAccountText::City, QStringLiteral("City")},
         {NewPrivateAccountText::State, QStringLiteral("State")},
         {NewPrivateAccountText::PostalCode, QStringLiteral("Zip")},
         {NewPrivateAccountText::HomePhone, QStringLiteral("Phone1")},
         {NewPrivateAccountText::WorkPhone, QStringLiteral("Phone2")},
         {NewPrivateAccountText::Email, QStringLiteral("Email")},
         {NewPrivateAccountText::Employer, QStringLiteral("Employer")},
         {NewPrivateAccountText::UnitNo, QStringLiteral("UnitID")},
         {NewPrivateAccountText::UnitSize, QStringLiteral("UnitSize")},
         {NewPrivateAccountText::Cycle, QStringLiteral("Cycle")},
         {NewPrivateAccountText::FullName, QStringLiteral("FullName")},
         {NewPrivateAccountText::GateCombo, QStringLiteral("GateCombo")}},
        {{PrivateUpdateText::LastName, QStringLiteral("LName")},
         {PrivateUpdateText::FirstName, QStringLiteral("FName")},
         {PrivateUpdateText::Address1, QStringLiteral("Add1")},
         {PrivateUpdateText::Address2, QStringLiteral("Add2")},
         {PrivateUpdateText::City, QStringLiteral("City")},
         {PrivateUpdateText::State, QStringLiteral("State")},
         {PrivateUpdateText::PostalCode, QStringLiteral("Zip")},
         {PrivateUpdateText::HomePhone, QStringLiteral("Phone1")},
         {PrivateUpdateText::WorkPhone, QStringLiteral("Phone2")},
         {PrivateUpdateText::Email, QStringLiteral("Email")},
         {PrivateUpdateText::Employer, QStringLiteral("Employer")},
         {PrivateUpdateText::UnitNo, QStringLiteral("UnitID")},
         {PrivateUpdateText::UnitSize, QStringLiteral("UnitSize")},
         {PrivateUpdateText::Cycle, QStringLiteral("Cycle")},
         {PrivateUpdateText::GateCombo, QStringLiteral("GateCombo")},
         {PrivateUpdateText::Locked, QStringLiteral("Locked")}},
        AccountText::UnitNo,
        AccountUpdateText::Locked,
        true};
    return k;
}

const SqlCipherDataStore::AccountKind &commercialKind()
{
    static const SqlCipherDataStore::AccountKind k{
        QStringLiteral("tblCommercial"),
        QStringLiteral("CompanyID"),
        QStringLiteral("Company"),
        QStringLiteral("Company"),
        QStringLiteral("C-"),
        QStringLiteral("NO"),
        {{NewCommercialAccountText::Account, QStringLiteral("CompanyID")},
         {NewCommercialAccountText::Company, QStringLiteral("Company")},
         {NewCommercialAccountText::Address1, QStringLiteral("Add1")},
         {NewCommercialAccountText::Address2, QStringLiteral("Add2")},
         {NewCommercialAccountText::City, QStringLiteral("City")},
         {NewCommercialAccountText::State, QStringLiteral("State")},
         {NewCommercialAccountText::PostalCode, QStringLiteral("Zip")},
         {NewCommercialAccountText::Phone, QStringLiteral("Phone1")},
         {NewCommercialAccountText::Fax, QStringLiteral("Phone2")},
         {NewCommercialAccountText::Agent, QStringLiteral("Agent")},
         {NewCommercialAccountText::Email, QStringLiteral("Email")},
         {NewCommercialAccountText::PONumber, QStringLiteral("PONo")},
         {NewCommercialAccountText::UnitNo, QStringLiteral("UnitID")},
         {NewCommercialAccountText::UnitSize, QStringLiteral("UnitSize")},
         {NewCommercialAccountText::Cycle, QStringLiteral("Cycle")},
         {NewCommercialAccountText::GateCombo, QStringLiteral("GateCombo")}},
        {{CommercialUpdateText::Company, QStringLiteral("Company")},
         {CommercialUpdateText::Address1, QStringLiteral("Add1")},
         {CommercialUpdateText::Address2, QStringLiteral("Add2")},
         {CommercialUpdateText::City, QStringLiteral("City")},
         {CommercialUpdateText::State, QStringLiteral("State")},
         {CommercialUpdateText::PostalCode, QStringLiteral("Zip")},
         {CommercialUpdateText::Phone, QStringLiteral("Phone1")},
         {CommercialUpdateText::Fax, QStringLiteral("Phone2")},
         {CommercialUpdateText::Agent, QStringLiteral("Agent")},
         {CommercialUpdateText::Email, QStringLiteral("Email")},
         {CommercialUpdateText::PONumber, QStringLiteral("PONo")},
         {CommercialUpdateText::UnitNo, QStringLiteral("UnitID")},
         {CommercialUpdateText::UnitSize, QStringLiteral("UnitSize")},
         {CommercialUpdateText::Cycle, QStringLiteral("Cycle")},
         {CommercialUpdateText::GateCombo, QStringLiteral("GateCombo")},
         {CommercialUpdateText::Locked, QStringLiteral("Locked")}},
        AccountText::UnitNo,
        AccountUpdateText::Locked,
        false};
    return k;
}

const SqlCipherDataStore::AccountKind &kindOf(bool isPrivate)
{
    return isPrivate ? privateKind() : commercialKind();
}

QList<std::pair<int, QString>> documentTexts()
{
    return {{DocumentText::Number, QString()}, // the id column, filled in per kind
            {DocumentText::Account, QStringLiteral("AcctID")},
            {DocumentText::Address1, QStringLiteral("Add1")},
            {DocumentText::Address2, QStringLiteral("Add2")},
            {DocumentText::City, QStringLiteral("City")},
            {DocumentText::State, QStringLiteral("State")},
            {DocumentText::PostalCode, QStringLiteral("Zip")},
            {DocumentText::UnitNo, QStringLiteral("UnitID")},
            {DocumentText::UnitSize, QStringLiteral("UnitSize")},
            {DocumentText::PONumber, QStringLiteral("PONo")},
            {DocumentText::Agent, QStringLiteral("Agent")}};
}

QList<std::pair<int, QString>> documentAmounts()
{
    // The taxable base has no column: it is the sub total less the past-due
    // amount and can be had from those two.
    return {{DocumentAmount::AdminFee, QStringLiteral("AdminFee")},
            {DocumentAmount::RentalFee, QStringLiteral("RentalFee")},
            {DocumentAmount::Accessories, QStringLiteral("Accessory")},
            {DocumentAmount::LateFee, QStringLiteral("LateFee")},
            {DocumentAmount::PastDue, QStringLiteral("PastDue")},
            {DocumentAmount::SubTotal, QStringLiteral("SubTotal")},
            {DocumentAmount::Tax, QStringLiteral("TaxAmt")},
            {DocumentAmount::TotalDue, QStringLiteral("TotalDue")}};
}

const SqlCipherDataStore::DocumentKind &invoiceKind()
{
    static const SqlCipherDataStore::DocumentKind k = [] {
        SqlCipherDataStore::DocumentKind d{QStringLiteral("tblInvoices"),
                                           QStringLiteral("InvoiceID"),
                                           QStringLiteral("InvoiceDate"),
                                           QStringLiteral("Invoice"),
                                           documentTexts(),
                                           documentAmounts()};
        d.texts[0].second = d.idColumn;
        return d;
    }();
    return k;
}

const SqlCipherDataStore::DocumentKind &receiptKind()
{
    static const SqlCipherDataStore::DocumentKind k = [] {
        SqlCipherDataStore::DocumentKind d{QStringLiteral("tblReceipts"),
                                           QStringLiteral("ReceiptID"),
                                           QStringLiteral("ReceiptDate"),
                                           QStringLiteral("Receipt"),
                                           documentTexts(),
                                           documentAmounts()};
        d.texts[0].second = d.idColumn;
        // Whether a balance remains (ReceiptText::BalanceRemains) follows from BalanceDue.
        d.texts.append({ReceiptText::PaidBy, QStringLiteral("PaidBy")});
        d.amounts.append({ReceiptAmount::AmountPaid, QStringLiteral("PaidAmt")});
        d.amounts.append({ReceiptAmount::BalanceDue, QStringLiteral("BalanceDue")});
        return d;
    }();
    return k;
}

struct UnitState {
    QString unitId;
    QString vacant;
};

} // namespace

namespace
{

QString unitNumberKey(sqlite3_value *value)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value)),
                             sqlite3_value_bytes(value))
        .trimmed();
}

// tolvex_same_unit_number(a, b): 1 when two unit numbers are one, letter
// case and surrounding blanks aside (Unicode case folding, which SQLite's
// own NOCASE lacks). b is the same throughout a query and read once.
void sameUnitNumber(sqlite3_context *context, int, sqlite3_value **values)
{
    QString fresh;
    const auto *wanted = static_cast<const QString *>(sqlite3_get_auxdata(context, 1));
    if (!wanted) {
        fresh = unitNumberKey(values[1]);
        wanted = &fresh;
        sqlite3_set_auxdata(context, 1, new QString(fresh),
                            [](void *key) { delete static_cast<QString *>(key); });
    }
    sqlite3_result_int(context,
                       unitNumberKey(values[0]).compare(*wanted, Qt::CaseInsensitive) == 0);
}

} // namespace

SqlCipherDataStore::SqlCipherDataStore(std::shared_ptr<Database> db) : m_db(std::move(db))
{
    // Not while another thread's statement runs on the connection.
    const Database::Hold hold(*m_db);
    sqlite3_create_function_v2(m_db->handle(), "tolvex_same_unit_number", 2,
                               SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &sameUnitNumber,
                               nullptr, nullptr, nullptr);
}

std::unique_ptr<SqlCipherDataStore> SqlCipherDataStore::open(const QString &databasePath,
                                                             const QString &password)
{
    std::shared_ptr<Database> db = Database::openShared(databasePath, password);
    db->addSchemaIndexes();
    return std::make_unique<SqlCipherDataStore>(std::move(db));
}

namespace
{

// The database password from the settings file, or an error that says what
// the file lacks; the message never shows the password itself.
QString databasePassword(const QString &programFolder)
{
    const QFileInfo ini(QDir(programFolder).filePath(InstallPath::Settings));
    if (!ini.isFile())
        throw RuntimeError(ErrorNumber::DatabaseError, QStringLiteral("tolvane.ini was not found"));
    if (!ini.isReadable())
        throw RuntimeError(ErrorNumber::DatabaseError,
                           QStringLiteral("tolvane.ini could not be read"));
    const QString password = InstallationSettings::load(programFolder).databasePassword;
    if (password.isEmpty())
        throw RuntimeError(ErrorNumber::DatabaseError,
                           QStringLiteral("tolvane.ini has no database password"));
    return password;
}

} // namespace

std::unique_ptr<SqlCipherDataStore>
SqlCipherDataStore::openInstallation(const QString &programFolder)
{
    const QString database = QDir(programFolder).filePath(InstallPath::Database);
    // A missing database is told as such (file not found) whatever the
    // settings hold, so that start-up goes on to its own message.
    if (!QFileInfo(database).isFile())
        return open(database, QString());
    return open(database, databasePassword(programFolder));
}

bool SqlCipherDataStore::write(const std::function<bool()> &work)
{
    // The write, its failure and the reading of its code are one thread's.
    const Database::Hold hold(*m_db);
    m_db->clearLastError();
    try {
        Database::Transaction transaction(*m_db);
        if (!work())
            return false; // the transaction rolls back
        transaction.commit();
        return true;
    } catch (const RuntimeError &) {
        // A refusal of the database is an answer; anything else is a failure
        // of the call and reaches the caller as such.
        if ((m_db->lastErrorCode() & 0xff) == SQLITE_CONSTRAINT)
            return false;
        throw;
    }
}

// ---- counters ---------------------------------------------------------------

RecordsetPtr SqlCipherDataStore::counter(const char *name, const char *field)
{
    return m_db->query(QStringLiteral("SELECT (SELECT Value FROM tblCounter WHERE Name = ?) AS %1")
                           .arg(QLatin1String(field)),
                       QVariantList{QString::fromLatin1(name)});
}

/**
 * Raises a counter by one for the identifier being saved. Refuses every
 * identifier but the next one of its counter (the prefix and one more than
 * the counter, without leading zeros) and a counter that cannot be read: a
 * number issued before, perhaps to a row since deleted, is never issued
 * again, and no caller can move a counter out of the windows' reach.
 */
bool SqlCipherDataStore::claimNumber(const QString &counterName, const QString &prefix,
                                     const QString &id)
{
    const RecordsetPtr rs = m_db->query(
        QStringLiteral("SELECT Value FROM tblCounter WHERE Name = ?"), QVariantList{counterName});
    if (rs->isEmpty() || rs->isNull(QStringLiteral("Value")))
        return false;
    const qint64 last = rs->value(QStringLiteral("Value")).toLongLong();
    if (last < 0 || last == std::numeric_limits<qint64>::max())
        return false;
    if (id != prefix + QString::number(last + 1))
        return false;
    m_db->execute(QStringLiteral("UPDATE tblCounter SET Value = ? WHERE Name = ?"),
                  {qlonglong(last + 1), counterName});
    return true;
}

qint64 SqlCipherDataStore::nextEntry()
{
    if (m_db->execute(
            QStringLiteral("UPDATE tblCounter SET Value = Value + 1 WHERE Name = 'Entry'")) != 1)
        throw RuntimeError(ErrorNumber::DatabaseError,
                           QStringLiteral("The document counter is missing."));
    const RecordsetPtr rs =
        m_db->query(QStringLiteral("SELECT Value FROM tblCounter WHERE Name = 'Entry'"));
    return rs->value(QStringLiteral("Value")).toLongLong();
}

RecordsetPtr SqlCipherDataStore::GetLastPrivateID()
{
    return counter("Private", "NewPrivateID");
}

RecordsetPtr SqlCipherDataStore::GetLastUnitID()
{
    return counter("Unit", "NewUnitID");
}

RecordsetPtr SqlCipherDataStore::GetLastCompanyID()
{
    return counter("Company", "NewCompanyID");
}

RecordsetPtr SqlCipherDataStore::GetLastInvoiceID()
{
    return counter("Invoice", "NewInvoiceID");
}

RecordsetPtr SqlCipherDataStore::GetLastReceiptID()
{
    return counter("Receipt", "NewReceiptID");
}

// ---- units ------------------------------------------------------------------

RecordsetPtr SqlCipherDataStore::GetUnitsByStatus(const QString &status)
{
    // The same selections as the unit reports, so that a check finds nothing
    // exactly when its report would print nothing.
    static const QHash<QString, QString> byStatus{
        {QStringLiteral("0"), QStringLiteral("SELECT * FROM tblUnit WHERE Vacant = 'YES' "
                                             "ORDER BY UnitNo")},
        {QStringLiteral("1"), QStringLiteral("SELECT * FROM tblUnit WHERE Vacant = 'NO' "
                                             "ORDER BY UnitNo")},
        {QStringLiteral("2"), QStringLiteral("SELECT * FROM tblUnit WHERE Locked = 'YES'")},
        {QStringLiteral("3"), QStringLiteral("SELECT * FROM tblUnit")},
        {QStringLiteral("4"), QStringLiteral("SELECT * FROM tblUnit WHERE InService = 'NO'")},
    };
    const auto it = byStatus.constFind(status);
    if (it == byStatus.constEnd())
        throw RuntimeError(ErrorNumber::InvalidProcedureCall,
                           QStringLiteral("Invalid procedure call or argument"));
    return m_db->query(it.value());
}

RecordsetPtr SqlCipherDataStore::FindUnitByNumber(const QString &unitNo)
{
    // No unit carries a number that no write stores; bound, it would be
    // looked for with "?" in place of what it cannot hold.
    if (!storable(unitNo))
        return m_db->query(QStringLiteral("SELECT * FROM tblUnit WHERE 0"));
    return m_db->query(QStringLiteral("SELECT * FROM tblUnit WHERE UnitNo = ? COLLATE BINARY"),
                       QVariantList{unitNo});
}

RecordsetPtr SqlCipherDataStore::GetUnitList()
{
    return m_db->query(QStringLiteral("SELECT * FROM tblUnit ORDER BY UnitNo"));
}

RecordsetPtr SqlCipherDataStore::GetOutOfServiceUnits()
{
    return m_db->query(
        QStringLiteral("SELECT * FROM tblUnit WHERE InService = 'NO' ORDER BY UnitNo"));
}

RecordsetPtr SqlCipherDataStore::GetVacantUnits()
{
    // A unit out of service is not offered to a new account.
    return m_db->query(QStringLiteral("SELECT * FROM tblUnit WHERE Vacant = 'YES' AND "
                                      "InService = 'YES' ORDER BY UnitNo"));
}

namespace
{

/** The number trimmed, each character case folded as a case-blind QString comparison does. */
QString foldedUnitNumber(const QString &unitNo)
{
    QString folded;
    for (const char32_t c : unitNo.trimmed().toUcs4())
        folded += QChar::fromUcs4(QChar::toCaseFolded(c));
    return folded;
}

/**
 * Whether a unit other than the one named carries this number, letter case
 * and surrounding blanks aside: "a1 " and "A1" are one unit to whoever reads
 * the reports or walks the premises.
 *
 * Without reading every unit: a stored number of printable ASCII without
 * blanks (nearly all of them) is one with the new number only when it
 * equals the new number's folding under SQLite's ASCII NOCASE, and the
 * NOCASE index finds those; any other stored number (blanks, control or
 * non-ASCII characters) is in the small index of such numbers. Both kinds
 * are then compared in full.
 */
bool unitNumberTaken(Database &db, const QString &unitNo, const QString &unitId)
{
    // Two selects rather than one with OR, which SQLite answers by reading
    // the whole table.
    return !db.query(
                  QStringLiteral("SELECT 1 AS Taken FROM tblUnit WHERE UnitNo = ? COLLATE NOCASE "
                                 "AND UnitID <> ? AND tolvex_same_unit_number(UnitNo, ?) "
                                 "UNION ALL SELECT 1 FROM tblUnit WHERE UnitNo GLOB '*[^!-~]*' "
                                 "AND UnitID <> ? AND tolvex_same_unit_number(UnitNo, ?) "
                                 "LIMIT 1"),
                  QVariantList{foldedUnitNumber(unitNo), unitId, unitNo, unitId, unitNo})
                ->isEmpty();
}

} // namespace

bool SqlCipherDataStore::AddUnit(const TextArray &texts, Money rate)
{
    if (!allStorable(texts, rate))
        return false;
    return write([&] {
        const QString unitId = at(texts, AddUnitText::UnitId);
        if (!claimNumber(QStringLiteral("Unit"), QStringLiteral("U"), unitId))
            return false;
        if (unitNumberTaken(*m_db, at(texts, AddUnitText::UnitNo), unitId))
            return false;
        m_db->execute(QStringLiteral("INSERT INTO tblUnit (UnitID, UnitNo, UnitSize, Rate, Vacant, "
                                     "Locked, InService, Customer) "
                                     "VALUES (?, ?, ?, ?, 'YES', 'NO', 'YES', '')"),
                      {unitId, at(texts, AddUnitText::UnitNo), at(texts, AddUnitText::UnitSize),
                       QVariant::fromValue(rate)});
        return true;
    });
}

bool SqlCipherDataStore::UpdateUnit(const TextArray &texts, Money rate)
{
    if (!allStorable(texts, rate))
        return false;
    return write([&] {
        const QString unitId = at(texts, UpdateUnitText::UnitId);
        const RecordsetPtr old = m_db->query(
            QStringLiteral("SELECT UnitNo FROM tblUnit WHERE UnitID = ?"), QVariantList{unitId});
        if (old->isEmpty())
            return false;
        const QString oldNo = old->text(QStringLiteral("UnitNo"));
        const QString newNo = at(texts, UpdateUnitText::UnitNo);
        // A unit that keeps its number stays updatable even where an older
        // database holds that number twice.
        if (newNo != oldNo && unitNumberTaken(*m_db, newNo, unitId))
            return false;
        m_db->execute(QStringLiteral("UPDATE tblUnit SET UnitNo = ?, UnitSize = ?, InService = ?, "
                                     "Rate = ? WHERE UnitID = ?"),
                      {newNo, at(texts, UpdateUnitText::UnitSize),
                       at(texts, UpdateUnitText::InService), QVariant::fromValue(rate), unitId});
        // Accounts name their unit by its number, so they follow a new one;
        // statements and receipts keep the number they were written with.
        if (newNo != oldNo) {
            for (const QString &table : {privateKind().table, commercialKind().table})
                m_db->execute(
                    QStringLiteral("UPDATE %1 SET UnitID = ? WHERE UnitID = ?").arg(table),
                    {newNo, oldNo});
        }
        return true;
    });
}

bool SqlCipherDataStore::ReopenUnit(const QString &unitId)
{
    if (!storable(unitId))
        return false;
    return write([&] {
        return m_db->execute(
                   QStringLiteral("UPDATE tblUnit SET InService = 'YES' WHERE UnitID = ?"),
                   {unitId}) == 1;
    });
}

// ---- accounts ---------------------------------------------------------------

/**
 * Sets the account's balance and last payment from its latest document: a
 * statement leaves its total due, a receipt its balance after payment; the
 * last payment is the date of the latest receipt. Without documents the
 * opening holds: its total due less its amount paid, paid on the start date.
 */
void SqlCipherDataStore::refreshBalance(const AccountKind &kind, const QString &account)
{
    const QVariantList key{account, kind.privateFlag};
    const RecordsetPtr invoice =
        m_db->query(QStringLiteral("SELECT TotalDue, EntryNo FROM tblInvoices WHERE AcctID = ? AND "
                                   "Private = ? ORDER BY EntryNo DESC LIMIT 1"),
                    key);
    const RecordsetPtr receipt =
        m_db->query(QStringLiteral("SELECT BalanceDue, ReceiptDate, EntryNo FROM tblReceipts WHERE "
                                   "AcctID = ? AND Private = ? ORDER BY EntryNo DESC LIMIT 1"),
                    key);
    const QString entry = QStringLiteral("EntryNo");
    if (!invoice->isEmpty() && (receipt->isEmpty() || invoice->value(entry).toLongLong() >
                                                          receipt->value(entry).toLongLong())) {
        m_db->execute(QStringLiteral("UPDATE %1 SET BalanceDue = ? WHERE %2 = ?")
                          .arg(kind.table, kind.idColumn),
                      {invoice->value(QStringLiteral("TotalDue")), account});
    } else if (!receipt->isEmpty()) {
        m_db->execute(QStringLiteral("UPDATE %1 SET BalanceDue = ? WHERE %2 = ?")
                          .arg(kind.table, kind.idColumn),
                      {receipt->value(QStringLiteral("BalanceDue")), account});
    } else {
        m_db->execute(QStringLiteral("UPDATE %1 SET BalanceDue = OpenTotalDue - OpenAmtPaid, "
                                     "LastPayDate = CASE WHEN OpenAmtPaid <> 0 THEN StartDate END "
                                     "WHERE %2 = ?")
                          .arg(kind.table, kind.idColumn),
                      {account});
        return;
    }
    if (!receipt->isEmpty()) {
        m_db->execute(QStringLiteral("UPDATE %1 SET LastPayDate = ? WHERE %2 = ?")
                          .arg(kind.table, kind.idColumn),
                      {receipt->value(QStringLiteral("ReceiptDate")), account});
    } else {
        m_db->execute(QStringLiteral("UPDATE %1 SET LastPayDate = CASE WHEN OpenAmtPaid <> 0 "
                                     "THEN StartDate END WHERE %2 = ?")
                          .arg(kind.table, kind.idColumn),
                      {account});
    }
}

namespace
{

std::optional<UnitState> unitByNumber(Database &db, const QString &unitNo)
{
    const RecordsetPtr rs = db.query(
        QStringLiteral("SELECT UnitID, Vacant FROM tblUnit WHERE UnitNo = ? COLLATE BINARY"),
        QVariantList{unitNo});
    if (rs->isEmpty())
        return std::nullopt;
    return UnitState{rs->text(QStringLiteral("UnitID")), rs->text(QStringLiteral("Vacant"))};
}

void vacate(Database &db, const QString &unitNo)
{
    db.execute(QStringLiteral("UPDATE tblUnit SET Vacant = 'YES', Locked = 'NO', Customer = '' "
                              "WHERE UnitNo = ?"),
               {unitNo});
}

void occupy(Database &db, const QString &unitNo, const QString &customer, const QString &locked)
{
    db.execute(QStringLiteral("UPDATE tblUnit SET Vacant = 'NO', Customer = ?, Locked = ? "
                              "WHERE UnitNo = ?"),
               {customer, locked, unitNo});
}

} // namespace

bool SqlCipherDataStore::saveNewAccount(const AccountKind &kind, const TextArray &texts,
                                        const QDate &startDate, const AmountArray &amounts)
{
    if (!allStorable(texts, startDate, amounts))
        return false;
    return write([&] {
        const QString account = at(texts, AccountText::Account);
        if (!claimNumber(kind.counterName, kind.prefix, account))
            return false;
        const QString unitNo = at(texts, kind.unitElement);
        const auto unit = unitByNumber(*m_db, unitNo);
        if (!unit || unit->vacant != Yes)
            return false;

        QStringList columns;
        QVariantList values;
        QString customer;
        for (const auto &[element, column] : kind.newColumns) {
            columns.append(column);
            values.append(at(texts, element));
            if (column == kind.nameColumn)
                customer = at(texts, element);
        }
        columns << QStringLiteral("Locked") << QStringLiteral("StartDate")
                << QStringLiteral("AdminFee") << QStringLiteral("RentalFee")
                << QStringLiteral("Accessory") << QStringLiteral("OpenTotalDue")
                << QStringLiteral("OpenAmtPaid");
        values << No << startDate << QVariant::fromValue(at(amounts, NewAccountAmount::AdminFee))
               << QVariant::fromValue(at(amounts, NewAccountAmount::RentalFee))
               << QVariant::fromValue(at(amounts, NewAccountAmount::Accessories))
               << QVariant::fromValue(at(amounts, NewAccountAmount::TotalDue))
               << QVariant::fromValue(at(amounts, NewAccountAmount::AmountPaid));
        m_db->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(kind.table, joinColumns(columns), placeholders(int(columns.size()))),
                      values);
        occupy(*m_db, unitNo, customer, No);
        refreshBalance(kind, account);
        return true;
    });
}

bool SqlCipherDataStore::updateAccount(const AccountKind &kind, const TextArray &texts,
                                       const QDate &startDate, Money rentalFee)
{
    if (!allStorable(texts, startDate, rentalFee))
        return false;
    return write([&] {
        const QString account = at(texts, AccountText::Account);
        const RecordsetPtr held = m_db->query(
            QStringLiteral("SELECT UnitID FROM %1 WHERE %2 = ?").arg(kind.table, kind.idColumn),
            QVariantList{account});
        if (held->isEmpty())
            return false;
        // The unit the account holds is the stored one; the window's idea of
        // the old unit may be empty (a retry) or stale, and is not trusted.
        const QString oldUnit = held->text(QStringLiteral("UnitID"));
        const QString newUnit = at(texts, kind.unitElement);
        if (newUnit != oldUnit) {
            const auto unit = unitByNumber(*m_db, newUnit);
            if (!unit || unit->vacant != Yes)
                return false;
            vacate(*m_db, oldUnit);
        }

        QStringList assignments;
        QVariantList values;
        QString customer;
        for (const auto &[element, column] : kind.updateColumns) {
            assignments.append(column + QStringLiteral(" = ?"));
            values.append(at(texts, element));
            if (column == kind.nameColumn)
                customer = at(texts, element);
        }
        if (kind.buildsFullName) {
            customer = at(texts, PrivateUpdateText::FirstName) + QLatin1Char(' ') +
                       at(texts, PrivateUpdateText::LastName);
            assignments.append(QStringLiteral("FullName = ?"));
            values.append(customer);
        }
        assignments << QStringLiteral("StartDate = ?") << QStringLiteral("RentalFee = ?");
        values << startDate << QVariant::fromValue(rentalFee) << account;
        m_db->execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                          .arg(kind.table, assignments.join(QStringLiteral(", ")), kind.idColumn),
                      values);
        occupy(*m_db, newUnit, customer, at(texts, kind.lockedElement));
        // A new start date is the date of the opening payment, which the
        // last payment follows while no receipt is later.
        refreshBalance(kind, account);
        return true;
    });
}

bool SqlCipherDataStore::deleteAccount(const AccountKind &kind, const QString &account)
{
    if (!storable(account))
        return false;
    return write([&] {
        const RecordsetPtr held = m_db->query(
            QStringLiteral("SELECT UnitID FROM %1 WHERE %2 = ?").arg(kind.table, kind.idColumn),
            QVariantList{account});
        if (held->isEmpty())
            return false;
        m_db->execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(kind.table, kind.idColumn),
                      {account});
        // The unit freed is the one the account held, whatever number the
        // window shows by now: freeing another would strand its renter.
        vacate(*m_db, held->text(QStringLiteral("UnitID")));
        return true;
    });
}

bool SqlCipherDataStore::SaveNewPrivateAccount(const TextArray &texts, const QDate &startDate,
                                               const AmountArray &amounts)
{
    return saveNewAccount(privateKind(), texts, startDate, amounts);
}

bool SqlCipherDataStore::UpdatePrivateAccount(const TextArray &texts, const QDate &startDate,
                                              Money rentalFee)
{
    return updateAccount(privateKind(), texts, startDate, rentalFee);
}

bool SqlCipherDataStore::DeletePrivateAccount(const QString &account, const QString &)
{
    return deleteAccount(privateKind(), account);
}

bool SqlCipherDataStore::SaveNewCommercialAccount(const TextArray &texts, const QDate &startDate,
                                                  const AmountArray &amounts)
{
    return saveNewAccount(commercialKind(), texts, startDate, amounts);
}

bool SqlCipherDataStore::UpdateCommercialAccount(const TextArray &texts, const QDate &startDate,
                                                 Money rentalFee)
{
    return updateAccount(commercialKind(), texts, startDate, rentalFee);
}

bool SqlCipherDataStore::DeleteCommercialAccount(const QString &account, const QString &)
{
    return deleteAccount(commercialKind(), account);
}

RecordsetPtr SqlCipherDataStore::GetPrivateAccounts()
{
    return m_db->query(QStringLiteral("SELECT * FROM tblPrivate"));
}

RecordsetPtr SqlCipherDataStore::GetPrivateCloseOutList()
{
    return m_db->query(QStringLiteral("SELECT PrivateID, FullName, UnitID FROM tblPrivate"));
}

RecordsetPtr SqlCipherDataStore::GetPrivateBalanceDue()
{
    return m_db->query(QStringLiteral("SELECT * FROM tblPrivate WHERE BalanceDue > 0"));
}

RecordsetPtr SqlCipherDataStore::GetCommercialAccounts()
{
    // The fax goes out as FPhone, the name the commercial windows read.
    return m_db->query(QStringLiteral(
        "SELECT CompanyID, Company, Add1, Add2, City, State, Zip, Phone1, Phone2 AS FPhone, "
        "Agent, Email, PONo, UnitID, UnitSize, Cycle, GateCombo, Locked, StartDate, AdminFee, "
        "RentalFee, Accessory, BalanceDue, LastPayDate FROM tblCommercial"));
}

RecordsetPtr SqlCipherDataStore::GetCommercialCloseOutList()
{
    return m_db->query(QStringLiteral("SELECT CompanyID, Company, UnitID FROM tblCommercial"));
}

RecordsetPtr SqlCipherDataStore::GetCommercialBalanceDue()
{
    return m_db->query(QStringLiteral("SELECT * FROM tblCommercial WHERE BalanceDue > 0"));
}

// ---- statements and receipts --------------------------------------------------

bool SqlCipherDataStore::saveDocument(const DocumentKind &doc, bool isPrivate,
                                      const TextArray &texts, const AmountArray &amounts,
                                      const QDate &date)
{
    if (!allStorable(texts, amounts, date))
        return false;
    const AccountKind &kind = kindOf(isPrivate);
    return write([&] {
        // A document belongs to an existing account of its own kind, whose
        // balance then follows it.
        const QString account = at(texts, DocumentText::Account);
        if (m_db->query(QStringLiteral("SELECT 1 AS Found FROM %1 WHERE %2 = ?")
                            .arg(kind.table, kind.idColumn),
                        QVariantList{account})
                ->isEmpty())
            return false;
        const QString id = at(texts, DocumentText::Number);
        if (!claimNumber(doc.counterName, kind.prefix + QLatin1Char('0'), id))
            return false;
        QStringList columns{kind.nameColumn, QStringLiteral("Private"), doc.dateColumn,
                            QStringLiteral("EntryNo")};
        QVariantList values{at(texts, DocumentText::Name), kind.privateFlag, date,
                            qlonglong(nextEntry())};
        for (const auto &[element, column] : doc.texts) {
            columns.append(column);
            values.append(at(texts, element));
        }
        for (const auto &[element, column] : doc.amounts) {
            columns.append(column);
            values.append(QVariant::fromValue(at(amounts, element)));
        }
        m_db->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(doc.table, joinColumns(columns), placeholders(int(columns.size()))),
                      values);
        refreshBalance(kind, account);
        return true;
    });
}

bool SqlCipherDataStore::deleteDocument(const DocumentKind &doc, std::optional<bool> isPrivate,
                                        const QString &id)
{
    if (!storable(id))
        return false;
    return write([&] {
        const RecordsetPtr rs =
            m_db->query(QStringLiteral("SELECT AcctID, Private FROM %1 WHERE %2 = ?")
                            .arg(doc.table, doc.idColumn),
                        QVariantList{id});
        if (rs->isEmpty())
            return false;
        const bool docPrivate = rs->text(QStringLiteral("Private")) == Yes;
        if (isPrivate && *isPrivate != docPrivate)
            return false; // each statement delete keeps to its own kind
        m_db->execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(doc.table, doc.idColumn),
                      {id});
        refreshBalance(kindOf(docPrivate), rs->text(QStringLiteral("AcctID")));
        return true;
    });
}

bool SqlCipherDataStore::SaveNewCommercialInvoice(const TextArray &texts,
                                                  const AmountArray &amounts,
                                                  const QDate &invoiceDate)
{
    return saveDocument(invoiceKind(), false, texts, amounts, invoiceDate);
}

bool SqlCipherDataStore::SaveNewPrivateInvoice(const TextArray &texts, const AmountArray &amounts,
                                               const QDate &invoiceDate)
{
    return saveDocument(invoiceKind(), true, texts, amounts, invoiceDate);
}

bool SqlCipherDataStore::DeletePrivateInvoice(const QString &invoiceId)
{
    return deleteDocument(invoiceKind(), true, invoiceId);
}

bool SqlCipherDataStore::DeleteCommercialInvoice(const QString &invoiceId)
{
    return deleteDocument(invoiceKind(), false, invoiceId);
}

bool SqlCipherDataStore::SaveNewCommercialReceipt(const TextArray &texts,
                                                  const AmountArray &amounts,
                                                  const QDate &receiptDate)
{
    return saveDocument(receiptKind(), false, texts, amounts, receiptDate);
}

bool SqlCipherDataStore::SaveNewPrivateReceipt(const TextArray &texts, const AmountArray &amounts,
                                               const QDate &receiptDate)
{
    return saveDocument(receiptKind(), true, texts, amounts, receiptDate);
}

bool SqlCipherDataStore::DeleteReceipt(const QString &receiptId)
{
    return deleteDocument(receiptKind(), std::nullopt, receiptId);
}

RecordsetPtr SqlCipherDataStore::GetPrivateInvoices()
{
    // The employer is the account's as it stands; a statement whose account
    // is gone shows none.
    return m_db->query(
        QStringLiteral("SELECT i.*, COALESCE(p.Employer, '') AS Employer FROM tblInvoices i "
                       "LEFT JOIN tblPrivate p ON p.PrivateID = i.AcctID WHERE i.Private = 'YES'"));
}

RecordsetPtr SqlCipherDataStore::GetCommercialInvoices()
{
    return m_db->query(QStringLiteral("SELECT * FROM tblInvoices WHERE Private = 'NO'"));
}

RecordsetPtr SqlCipherDataStore::GetPrivateReceipts()
{
    return m_db->query(QStringLiteral("SELECT * FROM tblReceipts WHERE Private = 'YES'"));
}

RecordsetPtr SqlCipherDataStore::GetCommercialReceipts()
{
    return m_db->query(QStringLiteral("SELECT * FROM tblReceipts WHERE Private = 'NO'"));
}

// ---- business profile ---------------------------------------------------------

bool SqlCipherDataStore::writeProfile(bool add, const TextArray &texts, double taxRate,
                                      Money lateFee, std::int16_t lateTerms)
{
    static const QList<std::pair<int, QString>> columns{
        {ProfileText::BusinessName, QStringLiteral("Business")},
        {ProfileText::OwnerMgr, QStringLiteral("OwnerMgr")},
        {ProfileText::Address1, QStringLiteral("Add1")},
        {ProfileText::Address2, QStringLiteral("Add2")},
        {ProfileText::City, QStringLiteral("City")},
        {ProfileText::State, QStringLiteral("State")},
        {ProfileText::PostalCode, QStringLiteral("Zip")},
        {ProfileText::Phone, QStringLiteral("Phone1")},
        {ProfileText::Fax, QStringLiteral("Phone2")},
        {ProfileText::Email, QStringLiteral("Email")},
        {ProfileText::WebUrl, QStringLiteral("WebURL")}};
    if (!allStorable(texts, lateFee) || !storableRate(taxRate))
        return false;
    return write([&] {
        const qlonglong count = m_db->query(QStringLiteral("SELECT count(*) AS n FROM tblBusiness"))
                                    ->value(QStringLiteral("n"))
                                    .toLongLong();
        if (add ? count != 0 : count == 0)
            return false;
        QStringList all;
        QVariantList values;
        for (const auto &[element, column] : columns) {
            all.append(column);
            values.append(at(texts, element));
        }
        all << QStringLiteral("TaxRate") << QStringLiteral("LateFee")
            << QStringLiteral("LateTerms");
        // The rate is kept to four decimals, as the rate list offers it.
        values << double(rateToTenThousandths(taxRate)) / 10000.0 << QVariant::fromValue(lateFee)
               << int(lateTerms);
        if (add) {
            m_db->execute(QStringLiteral("INSERT INTO tblBusiness (%1) VALUES (%2)")
                              .arg(joinColumns(all), placeholders(int(all.size()))),
                          values);
        } else {
            m_db->execute(QStringLiteral("UPDATE tblBusiness SET %1 = ?")
                              .arg(all.join(QStringLiteral(" = ?, "))),
                          values);
        }
        return true;
    });
}

bool SqlCipherDataStore::AddBusinessProfile(const TextArray &texts, double taxRate, Money lateFee,
                                            std::int16_t lateTerms)
{
    return writeProfile(true, texts, taxRate, lateFee, lateTerms);
}

bool SqlCipherDataStore::UpdateBusinessProfile(const TextArray &texts, double taxRate,
                                               Money lateFee, std::int16_t lateTerms)
{
    return writeProfile(false, texts, taxRate, lateFee, lateTerms);
}

RecordsetPtr SqlCipherDataStore::GetBusinessProfile()
{
    return m_db->query(QStringLiteral("SELECT * FROM tblBusiness"));
}

RecordsetPtr SqlCipherDataStore::GetBusinessRecord()
{
    return m_db->query(QStringLiteral("SELECT * FROM tblBusiness"));
}

} // namespace tolvane
