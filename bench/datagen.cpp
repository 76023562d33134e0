/*
 * Fills a database with generated data for rental units in one transaction. Units go in first,
 * then accounts, each let one unit and given alternating statements and receipts whose balances
 * carry from one document to the next, and finally the counters it advanced. Every random choice
 * comes from one QRandomGenerator seeded from the options, drawn in a fixed order. Insert wraps
 * one prepared sqlite3 statement whose chained binds fill its placeholders in order and start over
 * after each run. Unit, account and document numbers continue from the values in tblCounter, and
 * generateData raises SQLite's page cache for the run and lowers it afterwards.
 */
#include "datagen.h"

#include "datastore/money.h"

#include <QRandomGenerator>
#include <QStringList>

#include <sqlite3.h>

#include <array>
#include <vector>

namespace tolvane::bench
{

namespace
{

// pick() draws from these lists with equal chance. A last name with an apostrophe loses it in the
// e-mail address built from it.
const std::array FirstNames{"James",   "Mary",     "Robert", "Patricia",  "John",   "Jennifer",
                            "Michael", "Linda",    "David",  "Elizabeth", "Thomas", "Susan",
                            "Daniel",  "Margaret", "Paul",   "Karen",     "Mark",   "Nancy",
                            "Steven",  "Lisa",     "Kevin",  "Betty",     "Brian",  "Helen",
                            "George",  "Sandra",   "Edward", "Donna",     "Ronald", "Carol"};
const std::array LastNames{"Smith",  "Johnson",  "Williams", "Brown",   "Jones",  "Miller",
                           "Davis",  "Wilson",   "Anderson", "Taylor",  "Thomas", "Moore",
                           "Martin", "Jackson",  "Thompson", "White",   "Harris", "Clark",
                           "Lewis",  "Robinson", "Walker",   "Young",   "Allen",  "King",
                           "Wright", "Scott",    "Green",    "Baker",   "Adams",  "Nelson",
                           "Hill",   "Campbell", "Mitchell", "Roberts", "Carter", "O'Brien"};
const std::array Streets{"Elm Street",    "Maple Avenue", "Oak Lane",      "Pine Road",
                         "Cedar Court",   "Main Street",  "Washington St", "Lafayette Road",
                         "Harbour View",  "Mill Pond Rd", "Ocean Blvd",    "Spruce Hill Dr",
                         "Birch Terrace", "River Road",   "Summer Street", "Church Street"};
// Each town comes paired with its zip code, so a drawn city and zip always agree.
const std::array Towns{std::pair{"Portsmouth", "03801"}, std::pair{"Dover", "03820"},
                       std::pair{"Rye", "03870"},        std::pair{"Exeter", "03833"},
                       std::pair{"Hampton", "03842"},    std::pair{"Durham", "03824"},
                       std::pair{"Kittery", "03904"},    std::pair{"York", "03909"},
                       std::pair{"Newington", "03801"},  std::pair{"Stratham", "03885"}};
const std::array Employers{
    "Seacoast Hospital", "Pease Tradeport", "Liberty Mutual", "Town of Rye",
    "Lonza Biologics",   "UNH Durham",      "Self-employed",  "Portsmouth Naval Shipyard",
    "Market Basket",     "Retired"};
const std::array CompanyWords{"Harbor", "Granite",   "Seacoast", "Piscataqua", "Atlantic",
                              "Summit", "Riverside", "Coastal",  "Pioneer",    "Northeast"};
const std::array CompanyKinds{"Freight Co",   "Builders LLC", "Antiques",    "Marine Supply",
                              "Catering Inc", "Records Mgmt", "Landscaping", "Electric",
                              "Realty Group", "Printing"};
// Each size comes paired with its monthly rate in cents; the second pair gives "5X10" at 5500
// cents.
const std::array Sizes{std::pair{"5X5", 3500},    std::pair{"5X10", 5500},
                       std::pair{"10X10", 8500},  std::pair{"10X15", 11000},
                       std::pair{"10X20", 14500}, std::pair{"10X30", 19500}};
// Monthly is listed three times, so it is drawn three times in seven.
const std::array Cycles{"Monthly", "Monthly",       "Monthly", "Quarterly",
                        "Weekly",  "Semi-Annually", "Annually"};
const std::array PaidBy{"Check", "Cash", "Credit Card", "Money Order"};

/** A prepared statement stepped once per bind round. */
class Insert
{
public:
    // A failed prepare throws with SQLite's message. The length -1 lets SQLite read the SQL up to
    // its terminating zero.
    Insert(sqlite3 *db, const char *sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            fail();
    }
    ~Insert() { sqlite3_finalize(m_stmt); }
    Insert(const Insert &) = delete;
    Insert &operator=(const Insert &) = delete;

    // Each bind moves to the next placeholder, starting at 1, so the calls must follow the order
    // of the statement's question marks. The UTF-8 copy dies when this call returns, hence
    // SQLITE_TRANSIENT, which makes SQLite take its own copy.
    Insert &text(const QString &s)
    {
        const QByteArray u = s.toUtf8();
        sqlite3_bind_text(m_stmt, ++m_index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // SQLITE_STATIC makes SQLite keep the pointer without copying. Only text that outlives the
    // step, such as the literals and word lists here, may be bound this way.
    Insert &text(const char *s)
    {
        sqlite3_bind_text(m_stmt, ++m_index, s, -1, SQLITE_STATIC);
        return *this;
    }
    Insert &number(qint64 n)
    {
        sqlite3_bind_int64(m_stmt, ++m_index, n);
        return *this;
    }
    Insert &money(Money m) { return number(m.cents()); }
    Insert &date(const QDate &d)
    {
        // An invalid date binds NULL, as for an account whose opening charge went unpaid; a valid
        // date binds yyyy-MM-dd text.
        if (!d.isValid()) {
            sqlite3_bind_null(m_stmt, ++m_index);
            return *this;
        }
        return text(d.toString(Qt::ISODate));
    }
    /** Runs the statement; returns the number of rows it changed. */
    int run()
    {
        // Any result other than SQLITE_DONE throws. Resetting, clearing the bindings and setting
        // m_index back to 0 let the next chain of binds start again at the first placeholder.
        // sqlite3_changes counts the rows changed by the last statement on the connection, so an
        // INSERT OR IGNORE that met an existing row returns 0.
        if (sqlite3_step(m_stmt) != SQLITE_DONE)
            fail();
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        m_index = 0;
        return sqlite3_changes(m_db);
    }

private:
    [[noreturn]] void fail()
    {
        throw RuntimeError(ErrorNumber::DatabaseError, QString::fromUtf8(sqlite3_errmsg(m_db)));
    }
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    int m_index = 0;
};

// Reads the stored value of the named counter; the generated numbers continue from it.
qint64 counterValue(Database &db, const char *name)
{
    return db
        .query(QStringLiteral("SELECT Value FROM tblCounter WHERE Name = ?"),
               QVariantList{QString::fromLatin1(name)})
        ->value(QStringLiteral("Value"))
        .toLongLong();
}

struct Unit {
    QString number;
    QString size;
    Money rate;
};

class Generator
{
public:
    // The seed fixes every random draw. An invalid today falls back to the current date, so the
    // dates then depend on the day of the run.
    Generator(Database &db, const DataGenOptions &o)
        : m_db(db), m_options(o), m_random(o.seed),
          m_today(o.today.isValid() ? o.today : QDate::currentDate())
    {
    }

    DataGenResult run()
    {
        // All rows and counter updates go through this one transaction, committed only at the end.
        // ensureProfile comes first so the tax rate is set before any money is computed. makeUnits
        // comes before the accounts, which take its units by index.
        Database::Transaction transaction(m_db);
        sqlite3 *h = m_db.handle();
        ensureProfile();
        makeUnits(h);
        Insert prv(h, "INSERT INTO tblPrivate (PrivateID, LName, FName, FullName, Add1, Add2, "
                      "City, State, Zip, Phone1, Phone2, Email, Employer, UnitID, UnitSize, "
                      "Cycle, GateCombo, Locked, StartDate, AdminFee, RentalFee, Accessory, "
                      "BalanceDue, LastPayDate, OpenTotalDue, OpenAmtPaid) VALUES (?, ?, ?, ?, "
                      "?, ?, ?, 'NH', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Insert com(h, "INSERT INTO tblCommercial (CompanyID, Company, Add1, Add2, City, State, "
                      "Zip, Phone1, Phone2, Agent, Email, PONo, UnitID, UnitSize, Cycle, "
                      "GateCombo, Locked, StartDate, AdminFee, RentalFee, Accessory, BalanceDue, "
                      "LastPayDate, OpenTotalDue, OpenAmtPaid) VALUES (?, ?, ?, ?, ?, 'NH', ?, "
                      "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Insert let(h, "UPDATE tblUnit SET Vacant = 'NO', Locked = ?, Customer = ? "
                      "WHERE UnitNo = ?");
        Insert inv(h, "INSERT INTO tblInvoices (InvoiceID, AcctID, Private, FullName, Company, "
                      "Add1, Add2, City, State, Zip, UnitID, UnitSize, PONo, Agent, AdminFee, "
                      "RentalFee, Accessory, LateFee, PastDue, SubTotal, TaxAmt, TotalDue, "
                      "InvoiceDate, EntryNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'NH', ?, ?, ?, ?, ?, "
                      "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Insert rec(h, "INSERT INTO tblReceipts (ReceiptID, AcctID, Private, FullName, Company, "
                      "Add1, Add2, City, State, Zip, UnitID, UnitSize, PONo, Agent, PaidBy, "
                      "AdminFee, RentalFee, Accessory, LateFee, PastDue, SubTotal, TaxAmt, "
                      "TotalDue, PaidAmt, BalanceDue, ReceiptDate, EntryNo) VALUES (?, ?, ?, ?, "
                      "?, ?, ?, ?, 'NH', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

        // These counters are read after makeUnits, which reads and advances the unit counter
        // itself. Each number is incremented before use, so a counter always holds the last number
        // used.
        const int accounts = m_options.privateAccounts + m_options.commercialAccounts;
        qint64 privateNo = counterValue(m_db, "Private");
        qint64 companyNo = counterValue(m_db, "Company");
        m_invoiceNo = counterValue(m_db, "Invoice");
        m_receiptNo = counterValue(m_db, "Receipt");
        m_entryNo = counterValue(m_db, "Entry");

        for (int a = 0; a < accounts; ++a) {
            // Private and commercial accounts alternate while both last.
            const bool isPrivate = pickPrivate(a);
            // makeUnits makes at least as many units as there are accounts, so index a is always
            // in range.
            const Unit &unit = m_units.at(size_t(a));
            Account acct;
            acct.isPrivate = isPrivate;
            acct.unit = unit;
            const auto &[town, zip] = pick(Towns);
            acct.add1 = QStringLiteral("%1 %2")
                            .arg(m_random.bounded(1, 999))
                            .arg(QLatin1String(pick(Streets)));
            // One address in five gets a second line; the rest get an empty text.
            acct.add2 = m_random.bounded(5) == 0
                            ? QStringLiteral("Unit %1").arg(m_random.bounded(1, 40))
                            : QString(QLatin1String(""));
            acct.city = QString::fromLatin1(town);
            acct.zip = QString::fromLatin1(zip);
            if (isPrivate) {
                acct.id = QStringLiteral("P-%1").arg(++privateNo);
                acct.first = QString::fromLatin1(pick(FirstNames));
                acct.last = QString::fromLatin1(pick(LastNames));
                acct.name = acct.first + QLatin1Char(' ') + acct.last;
            } else {
                acct.id = QStringLiteral("C-%1").arg(++companyNo);
                acct.name = QStringLiteral("%1 %2").arg(QLatin1String(pick(CompanyWords)),
                                                        QLatin1String(pick(CompanyKinds)));
                acct.agent = QStringLiteral("%1 %2").arg(QLatin1String(pick(FirstNames)),
                                                         QLatin1String(pick(LastNames)));
                acct.poNo = m_random.bounded(3) == 0
                                ? QStringLiteral("PO-%1").arg(m_random.bounded(10000, 99999))
                                : QString(QLatin1String(""));
            }
            // Documents are shared out evenly, and the remainder goes one each to the first
            // accounts: 10 documents over 4 accounts give 3, 3, 2 and 2. qMax keeps the divisor
            // above zero when there are no accounts.
            const int docs = m_options.documents / qMax(1, accounts) +
                             (a < m_options.documents % qMax(1, accounts) ? 1 : 0);
            // One statement and one receipt a month, the newest this month.
            const int months = (docs + 1) / 2;
            // Statements and receipts come in pairs, one pair a month, so 3 documents need 2
            // months. The start lies that many months back plus 3 to 27 more days, since the upper
            // end of bounded() is excluded.
            acct.start = m_today.addMonths(-months).addDays(-m_random.bounded(3, 28));
            acct.adminFee = Money::fromCents(m_random.bounded(3) == 0 ? 1500 : 1000);
            acct.accessory = Money::fromCents(m_random.bounded(4) == 0 ? 1250 : 0);
            // The opening charge is the admin fee, rent and accessory, with tax on all of it. For
            // example, 1000 + 5500 + 0 = 6500 cents, plus 6500 times the 0.0525 default rate,
            // about 341 cents.
            const Money opening = acct.adminFee + unit.rate + acct.accessory;
            acct.openTotal = opening + opening.times(m_taxRate);
            // One account in ten leaves its opening charge unpaid. Its whole total then becomes
            // the balance, and lastPay stays invalid, stored as NULL unless a receipt follows.
            acct.openPaid = m_random.bounded(10) == 0 ? Money() : acct.openTotal;
            acct.balance = acct.openTotal - acct.openPaid;
            if (!acct.openPaid.isZero())
                acct.lastPay = acct.start;

            for (int d = 0; d < docs; ++d) {
                // An even d gives a statement d / 2 + 1 months after the start, and an odd d gives
                // the receipt 3 days after it. So d = 0 and d = 1 fall in the first month and d =
                // 2 in the second.
                const QDate day = acct.start.addMonths(d / 2 + 1).addDays(d % 2 ? 3 : 0);
                if (d % 2 == 0)
                    writeStatement(inv, acct, day);
                else
                    writeReceipt(rec, acct, day);
            }

            // One account in forty has its unit locked.
            const QString locked =
                m_random.bounded(40) == 0 ? QStringLiteral("YES") : QStringLiteral("NO");
            // The suffix is zero-padded to four digits, so a draw of 42 gives 0042.
            const QString phone =
                QStringLiteral("603-555-%1").arg(m_random.bounded(10000), 4, 10, QLatin1Char('0'));
            const QString phone2 =
                QStringLiteral("603-555-%1").arg(m_random.bounded(10000), 4, 10, QLatin1Char('0'));
            const QString gate = QString::number(m_random.bounded(1000, 9999));
            const char *cycle = pick(Cycles);
            if (isPrivate) {
                const QString email = QStringLiteral("%1.%2@example.com")
                                          .arg(acct.first.toLower(), acct.last.toLower())
                                          .remove(QLatin1Char('\''));
                // The binds follow prv's placeholders one by one; State is written into the SQL as
                // 'NH' and has no bind.
                prv.text(acct.id)
                    .text(acct.last)
                    .text(acct.first)
                    .text(acct.name)
                    .text(acct.add1)
                    .text(acct.add2)
                    .text(acct.city)
                    .text(acct.zip)
                    .text(phone)
                    .text(phone2)
                    .text(email)
                    .text(pick(Employers))
                    .text(unit.number)
                    .text(unit.size)
                    .text(cycle)
                    .text(gate)
                    .text(locked)
                    .date(acct.start)
                    .money(acct.adminFee)
                    .money(unit.rate)
                    .money(acct.accessory)
                    .money(acct.balance)
                    .date(acct.lastPay)
                    .money(acct.openTotal)
                    .money(acct.openPaid)
                    .run();
            } else {
                // companyNo was already advanced for this account, so each company gets its own
                // address.
                const QString email = QStringLiteral("office%1@example.com").arg(companyNo);
                com.text(acct.id)
                    .text(acct.name)
                    .text(acct.add1)
                    .text(acct.add2)
                    .text(acct.city)
                    .text(acct.zip)
                    .text(phone)
                    .text(phone2)
                    .text(acct.agent)
                    .text(email)
                    .text(acct.poNo)
                    .text(unit.number)
                    .text(unit.size)
                    .text(cycle)
                    .text(gate)
                    .text(locked)
                    .date(acct.start)
                    .money(acct.adminFee)
                    .money(unit.rate)
                    .money(acct.accessory)
                    .money(acct.balance)
                    .date(acct.lastPay)
                    .money(acct.openTotal)
                    .money(acct.openPaid)
                    .run();
            }
            // Marks the account's unit as let: no longer vacant, with the lock flag and the
            // customer's name, found by its unit number.
            let.text(locked).text(acct.name).text(unit.number).run();
            isPrivate ? ++m_result.privateAccounts : ++m_result.commercialAccounts;
        }

        // The counters are written back in the same transaction, so a later run numbers on from
        // the last values used here.
        Insert counter(h, "UPDATE tblCounter SET Value = ? WHERE Name = ?");
        counter.number(privateNo).text("Private").run();
        counter.number(companyNo).text("Company").run();
        counter.number(m_unitNo).text("Unit").run();
        counter.number(m_invoiceNo).text("Invoice").run();
        counter.number(m_receiptNo).text("Receipt").run();
        counter.number(m_entryNo).text("Entry").run();
        transaction.commit();
        return m_result;
    }

private:
    struct Account {
        bool isPrivate = true;
        QString id, first, last, name, add1, add2, city, zip, agent, poNo;
        Unit unit;
        QDate start, lastPay;
        Money adminFee, accessory, openTotal, openPaid, balance;
    };

    // bounded(N) gives 0 to N - 1, each with equal chance.
    template <typename T, size_t N> const T &pick(const std::array<T, N> &list)
    {
        return list[m_random.bounded(int(N))];
    }

    // Alternates private (even a) and commercial (odd a) for the first twice-the-smaller-count
    // accounts, then gives the rest to the larger kind. With 5 private and 2 commercial the order
    // is P, C, P, C, P, P, P. Equal counts never reach the second return.
    bool pickPrivate(int a) const
    {
        const int p = m_options.privateAccounts;
        const int c = m_options.commercialAccounts;
        const int both = 2 * qMin(p, c);
        if (a < both)
            return a % 2 == 0;
        return p > c;
    }

    void ensureProfile()
    {
        // A business row already in the table supplies the tax rate. An empty table gets a fixed
        // profile at 0.0525, the same rate the member starts with.
        const RecordsetPtr rs = m_db.query(QStringLiteral("SELECT TaxRate FROM tblBusiness"));
        if (!rs->isEmpty()) {
            m_taxRate = rs->value(QStringLiteral("TaxRate")).toDouble();
            return;
        }
        m_db.execute(QStringLiteral(
            "INSERT INTO tblBusiness (Business, OwnerMgr, Add1, Add2, City, State, Zip, Phone1, "
            "Phone2, Email, WebURL, TaxRate, LateFee, LateTerms) VALUES ('Seacoast Self Storage', "
            "'Pat Moreau', '1450 Lafayette Road', '', 'Portsmouth', 'NH', '03801', "
            "'603-555-0140', '603-555-0141', 'office@seacoaststorage.example', "
            "'www.seacoaststorage.example', 0.0525, 1500, 10)"));
        m_taxRate = 0.0525;
    }

    void makeUnits(sqlite3 *h)
    {
        const int accounts = m_options.privateAccounts + m_options.commercialAccounts;
        // There is at least one unit per account, and more when the options ask for spare units.
        const int wanted = qMax(m_options.units, accounts);
        m_unitNo = counterValue(m_db, "Unit");
        // Units go in vacant; the update statement in run marks the let ones later.
        Insert unit(h, "INSERT OR IGNORE INTO tblUnit (UnitID, UnitNo, UnitSize, Rate, Vacant, "
                       "Locked, InService, Customer) VALUES (?, ?, ?, ?, 'YES', 'NO', ?, '')");
        m_units.reserve(size_t(wanted));
        qint64 serial = m_unitNo;
        while (int(m_units.size()) < wanted) {
            // Buildings A to H, numbered from 100 in each.
            const qint64 k = serial++;
            // Serial k gives building letter k % 8 and number 100 + k / 8: k = 0 is A100, 7 is
            // H100, 8 is A101 and 19 is D102.
            const QString number =
                QStringLiteral("%1%2").arg(QChar(u'A' + int(k % 8))).arg(100 + k / 8);
            const auto &[size, rate] = pick(Sizes);
            const Money money = Money::fromCents(rate);
            // Units beyond the accounts are vacant; a few of them are out of service.
            const bool spare = int(m_units.size()) >= accounts;
            // Only spare units draw the one-in-twenty out-of-service chance. Units to be let are
            // always in service and use up no random number.
            const char *inService = spare && m_random.bounded(20) == 0 ? "NO" : "YES";
            const QString id = QStringLiteral("U%1").arg(m_unitNo + 1);
            // The id advances only when a row goes in, while the serial moves on every pass. The
            // size drawn for an ignored row is used up all the same.
            if (unit.text(id).text(number).text(size).money(money).text(inService).run() == 0)
                continue; // the number is taken already
            ++m_unitNo;
            // Units are kept in insertion order, and the first ones, one per account, are the ones
            // let.
            m_units.push_back(Unit{number, QString::fromLatin1(size), money});
        }
        m_result.units = int(m_units.size());
    }

    void writeStatement(Insert &inv, Account &a, const QDate &day)
    {
        // A positive balance carries over as past due, and then one time in three adds a 15.00
        // late fee. One statement in eight bills an 8.99 accessory.
        const Money pastDue = a.balance > Money() ? a.balance : Money();
        const Money late =
            pastDue > Money() && m_random.bounded(3) == 0 ? Money::fromCents(1500) : Money();
        const Money accessory = m_random.bounded(8) == 0 ? Money::fromCents(899) : Money();
        const Money subTotal = a.unit.rate + accessory + late + pastDue;
        // Tax falls on everything except the past due amount. Rent of 5500 alone gives a subtotal
        // of 5500 and tax of about 289 cents.
        const Money tax = (subTotal - pastDue).times(m_taxRate);
        const Money total = subTotal + tax;
        // The prefix and the counter are joined without padding, so invoice 12 of a private
        // account is P-012.
        const QString id = QStringLiteral("%1%2")
                               .arg(QLatin1String(a.isPrivate ? "P-0" : "C-0"))
                               .arg(++m_invoiceNo);
        inv.text(id)
            .text(a.id)
            .text(a.isPrivate ? "YES" : "NO")
            .text(a.isPrivate ? a.name : QString(QLatin1String("")))
            .text(a.isPrivate ? QString(QLatin1String("")) : a.name)
            .text(a.add1)
            .text(a.add2)
            .text(a.city)
            .text(a.zip)
            .text(a.unit.number)
            .text(a.unit.size)
            .text(a.poNo)
            .text(a.agent)
            .money(Money())
            .money(a.unit.rate)
            .money(accessory)
            .money(late)
            .money(pastDue)
            .money(subTotal)
            .money(tax)
            .money(total)
            .date(day)
            .number(++m_entryNo)
            .run();
        // The new total, past due included, becomes what the following receipt is asked to pay.
        a.balance = total;
        ++m_result.statements;
    }

    void writeReceipt(Insert &rec, Account &a, const QDate &day)
    {
        const Money due = a.balance;
        // One receipt in eight pays half, rounded down in cents (1001 gives 500), and the rest
        // carries into the next statement as past due.
        const Money paid = m_random.bounded(8) == 0 ? Money::fromCents(due.cents() / 2) : due;
        const QString id = QStringLiteral("%1%2")
                               .arg(QLatin1String(a.isPrivate ? "P-0" : "C-0"))
                               .arg(++m_receiptNo);
        // Fees and tax are zero in a receipt; past due, subtotal and total all carry the amount
        // due.
        rec.text(id)
            .text(a.id)
            .text(a.isPrivate ? "YES" : "NO")
            .text(a.isPrivate ? a.name : QString(QLatin1String("")))
            .text(a.isPrivate ? QString(QLatin1String("")) : a.name)
            .text(a.add1)
            .text(a.add2)
            .text(a.city)
            .text(a.zip)
            .text(a.unit.number)
            .text(a.unit.size)
            .text(a.poNo)
            .text(a.agent)
            .text(pick(PaidBy))
            .money(Money())
            .money(Money())
            .money(Money())
            .money(Money())
            .money(due)
            .money(due)
            .money(Money())
            .money(due)
            .money(paid)
            .money(due - paid)
            .date(day)
            .number(++m_entryNo)
            .run();
        a.balance = due - paid;
        a.lastPay = day;
        ++m_result.receipts;
    }

    Database &m_db;
    DataGenOptions m_options;
    QRandomGenerator m_random;
    QDate m_today;
    double m_taxRate = 0.0525;
    std::vector<Unit> m_units;
    qint64 m_unitNo = 0, m_invoiceNo = 0, m_receiptNo = 0, m_entryNo = 0;
    DataGenResult m_result;
};

} // namespace

DataGenResult generateData(Database &db, const DataGenOptions &options)
{
    // A large cache keeps the indexes in memory while the rows go in.
    db.executeScript(QStringLiteral("PRAGMA cache_size = -131072"));
    DataGenResult result = Generator(db, options).run();
    // Negative cache sizes are in KiB: -131072 is 128 MiB for the run and -2000 about 2 MB
    // afterwards. If the run throws, this line is not reached.
    db.executeScript(QStringLiteral("PRAGMA cache_size = -2000"));
    return result;
}

} // namespace tolvane::bench
