-- The Tolvane database: the business profile, the storage units, the private
-- and commercial rental accounts, their statements and receipts, and the
-- stored counters that number them.
--
-- Amounts are whole cents in columns declared MONEY; dates are ISO texts
-- (yyyy-mm-dd) in columns declared DATE; the yes/no columns hold exactly
-- 'YES' or 'NO'. Text sizes are the longest text the entry windows accept,
-- so a longer text is refused instead of cut.
--
-- The statement and receipt reports join a document table with tblBusiness
-- using SELECT *: the names Add1, Add2, City, State, Zip and LateFee exist in
-- both and are read table-qualified; Business and Phone1 exist only in
-- tblBusiness; no other name a document report reads exists in tblBusiness.
--
-- Names and unit numbers (LName, FName, Company, UnitNo) sort and compare
-- without regard to letter case, as a reader of a list expects ("de Vries"
-- among the D's); they still sort as text ("10" before "9"). A lookup that
-- must match a unit number exactly says COLLATE BINARY.
--
-- Every index is made IF NOT EXISTS: the component runs these statements
-- again whenever it opens a database, so that a database made before an
-- index was added gets it then. An index column named without a collation
-- takes its column's, and so serves an ORDER BY on that column whatever
-- collation the column declares.
--
-- The lists read in name or number order are large at a big facility. Their
-- indexes hold every column of their table, so the ordered rows come from
-- the index alone, with no sort and no look-up of each row in the table;
-- and a read in no order still takes the table's own order, because SQLite
-- scans an index instead of its table only when the index is narrower. An
-- index that leaves a column out makes the reads in no order come in the
-- index's order instead: a column added to one of these tables goes into
-- its indexes too. Statements and receipts are found by their numbers
-- through their primary keys.

CREATE TABLE tblBusiness (
    Business  TEXT NOT NULL DEFAULT '' CHECK (length(Business) <= 75),
    OwnerMgr  TEXT NOT NULL DEFAULT '' CHECK (length(OwnerMgr) <= 35),
    Add1      TEXT NOT NULL DEFAULT '' CHECK (length(Add1) <= 35),
    Add2      TEXT NOT NULL DEFAULT '' CHECK (length(Add2) <= 32767),
    City      TEXT NOT NULL DEFAULT '' CHECK (length(City) <= 35),
    State     TEXT NOT NULL DEFAULT '' CHECK (length(State) <= 25),
    Zip       TEXT NOT NULL DEFAULT '' CHECK (length(Zip) <= 25),
    Phone1    TEXT NOT NULL DEFAULT '' CHECK (length(Phone1) <= 20),
    Phone2    TEXT NOT NULL DEFAULT '' CHECK (length(Phone2) <= 20),
    Email     TEXT NOT NULL DEFAULT '' CHECK (length(Email) <= 75),
    WebURL    TEXT NOT NULL DEFAULT '' CHECK (length(WebURL) <= 75),
    TaxRate   REAL NOT NULL DEFAULT 0,
    LateFee   MONEY NOT NULL DEFAULT 0 CHECK (typeof(LateFee) = 'integer'),
    LateTerms INTEGER NOT NULL DEFAULT 0 CHECK (LateTerms BETWEEN -32768 AND 32767)
);

-- The profile is one row: a second one is refused.
CREATE TRIGGER trgBusinessSingleRow BEFORE INSERT ON tblBusiness
WHEN (SELECT count(*) FROM tblBusiness) > 0
BEGIN
    SELECT RAISE(ABORT, 'The business profile exists already');
END;

CREATE TABLE tblUnit (
    UnitID    TEXT NOT NULL PRIMARY KEY CHECK (length(UnitID) BETWEEN 1 AND 20),
    UnitNo    TEXT NOT NULL UNIQUE COLLATE NOCASE CHECK (length(UnitNo) BETWEEN 1 AND 35),
    UnitSize  TEXT NOT NULL DEFAULT '' CHECK (length(UnitSize) <= 20),
    Rate      MONEY NOT NULL DEFAULT 0 CHECK (typeof(Rate) = 'integer'),
    Vacant    TEXT NOT NULL DEFAULT 'YES' CHECK (Vacant IN ('YES', 'NO')),
    Locked    TEXT NOT NULL DEFAULT 'NO' CHECK (Locked IN ('YES', 'NO')),
    InService TEXT NOT NULL DEFAULT 'YES' CHECK (InService IN ('YES', 'NO')),
    Customer  TEXT NOT NULL DEFAULT '' CHECK (length(Customer) <= 71)
);
-- The unit lists and reports in unit-number order: all units, or the vacant
-- or the occupied ones; and the exact look-up of a unit number.
CREATE INDEX IF NOT EXISTS idxUnitNumberRows
    ON tblUnit (UnitNo, UnitID, UnitSize, Rate, Vacant, Locked, InService, Customer);
CREATE INDEX IF NOT EXISTS idxUnitVacantRows
    ON tblUnit (Vacant, UnitNo, UnitID, UnitSize, Rate, Locked, InService, Customer);
CREATE INDEX IF NOT EXISTS idxUnitNumberExact ON tblUnit (UnitNo COLLATE BINARY);
-- A new or changed unit number is checked against the others, letter case
-- and blanks aside: a number of printable ASCII through the first of these,
-- the few others (blanks, control or non-ASCII characters) through the second.
CREATE INDEX IF NOT EXISTS idxUnitNumberNoCase ON tblUnit (UnitNo COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS idxUnitNumberOdd ON tblUnit (UnitNo) WHERE UnitNo GLOB '*[^!-~]*';

-- OpenTotalDue and OpenAmtPaid keep what the account owed and paid when it
-- was opened, so that deleting its last document can set the balance back.
CREATE TABLE tblPrivate (
    PrivateID   TEXT NOT NULL PRIMARY KEY CHECK (length(PrivateID) BETWEEN 1 AND 20),
    LName       TEXT NOT NULL DEFAULT '' COLLATE NOCASE CHECK (length(LName) <= 35),
    FName       TEXT NOT NULL DEFAULT '' COLLATE NOCASE CHECK (length(FName) <= 35),
    FullName    TEXT NOT NULL DEFAULT '' CHECK (length(FullName) <= 71),
    Add1        TEXT NOT NULL DEFAULT '' CHECK (length(Add1) <= 35),
    Add2        TEXT NOT NULL DEFAULT '' CHECK (length(Add2) <= 35),
    City        TEXT NOT NULL DEFAULT '' CHECK (length(City) <= 35),
    State       TEXT NOT NULL DEFAULT '' CHECK (length(State) <= 25),
    Zip         TEXT NOT NULL DEFAULT '' CHECK (length(Zip) <= 25),
    Phone1      TEXT NOT NULL DEFAULT '' CHECK (length(Phone1) <= 20),
    Phone2      TEXT NOT NULL DEFAULT '' CHECK (length(Phone2) <= 20),
    Email       TEXT NOT NULL DEFAULT '' CHECK (length(Email) <= 45),
    Employer    TEXT NOT NULL DEFAULT '' CHECK (length(Employer) <= 55),
    UnitID      TEXT NOT NULL DEFAULT '' CHECK (length(UnitID) <= 35),
    UnitSize    TEXT NOT NULL DEFAULT '' CHECK (length(UnitSize) <= 20),
    Cycle       TEXT NOT NULL DEFAULT '' CHECK (length(Cycle) <= 15),
    GateCombo   TEXT NOT NULL DEFAULT '' CHECK (length(GateCombo) <= 25),
    Locked      TEXT NOT NULL DEFAULT 'NO' CHECK (Locked IN ('YES', 'NO')),
    StartDate   DATE,
    AdminFee    MONEY NOT NULL DEFAULT 0 CHECK (typeof(AdminFee) = 'integer'),
    RentalFee   MONEY NOT NULL DEFAULT 0 CHECK (typeof(RentalFee) = 'integer'),
    Accessory   MONEY NOT NULL DEFAULT 0 CHECK (typeof(Accessory) = 'integer'),
    BalanceDue  MONEY NOT NULL DEFAULT 0 CHECK (typeof(BalanceDue) = 'integer'),
    LastPayDate DATE,
    OpenTotalDue MONEY NOT NULL DEFAULT 0 CHECK (typeof(OpenTotalDue) = 'integer'),
    OpenAmtPaid  MONEY NOT NULL DEFAULT 0 CHECK (typeof(OpenAmtPaid) = 'integer')
);
CREATE INDEX IF NOT EXISTS idxPrivateUnit ON tblPrivate (UnitID);
-- The private customer list in last-name order.
CREATE INDEX IF NOT EXISTS idxPrivateNameRows
    ON tblPrivate (LName, PrivateID, FName, FullName, Add1, Add2, City, State, Zip, Phone1,
                   Phone2, Email, Employer, UnitID, UnitSize, Cycle, GateCombo, Locked, StartDate,
                   AdminFee, RentalFee, Accessory, BalanceDue, LastPayDate, OpenTotalDue,
                   OpenAmtPaid);

CREATE TABLE tblCommercial (
    CompanyID   TEXT NOT NULL PRIMARY KEY CHECK (length(CompanyID) BETWEEN 1 AND 20),
    Company     TEXT NOT NULL DEFAULT '' COLLATE NOCASE CHECK (length(Company) <= 50),
    Add1        TEXT NOT NULL DEFAULT '' CHECK (length(Add1) <= 35),
    Add2        TEXT NOT NULL DEFAULT '' CHECK (length(Add2) <= 35),
    City        TEXT NOT NULL DEFAULT '' CHECK (length(City) <= 35),
    State       TEXT NOT NULL DEFAULT '' CHECK (length(State) <= 25),
    Zip         TEXT NOT NULL DEFAULT '' CHECK (length(Zip) <= 25),
    Phone1      TEXT NOT NULL DEFAULT '' CHECK (length(Phone1) <= 20),
    Phone2      TEXT NOT NULL DEFAULT '' CHECK (length(Phone2) <= 20),
    Agent       TEXT NOT NULL DEFAULT '' CHECK (length(Agent) <= 35),
    Email       TEXT NOT NULL DEFAULT '' CHECK (length(Email) <= 45),
    PONo        TEXT NOT NULL DEFAULT '' CHECK (length(PONo) <= 35),
    UnitID      TEXT NOT NULL DEFAULT '' CHECK (length(UnitID) <= 35),
    UnitSize    TEXT NOT NULL DEFAULT '' CHECK (length(UnitSize) <= 20),
    Cycle       TEXT NOT NULL DEFAULT '' CHECK (length(Cycle) <= 15),
    GateCombo   TEXT NOT NULL DEFAULT '' CHECK (length(GateCombo) <= 25),
    Locked      TEXT NOT NULL DEFAULT 'NO' CHECK (Locked IN ('YES', 'NO')),
    StartDate   DATE,
    AdminFee    MONEY NOT NULL DEFAULT 0 CHECK (typeof(AdminFee) = 'integer'),
    RentalFee   MONEY NOT NULL DEFAULT 0 CHECK (typeof(RentalFee) = 'integer'),
    Accessory   MONEY NOT NULL DEFAULT 0 CHECK (typeof(Accessory) = 'integer'),
    BalanceDue  MONEY NOT NULL DEFAULT 0 CHECK (typeof(BalanceDue) = 'integer'),
    LastPayDate DATE,
    OpenTotalDue MONEY NOT NULL DEFAULT 0 CHECK (typeof(OpenTotalDue) = 'integer'),
    OpenAmtPaid  MONEY NOT NULL DEFAULT 0 CHECK (typeof(OpenAmtPaid) = 'integer')
);
CREATE INDEX IF NOT EXISTS idxCommercialUnit ON tblCommercial (UnitID);
-- The commercial customer list in company order.
CREATE INDEX IF NOT EXISTS idxCommercialNameRows
    ON tblCommercial (Company, CompanyID, Add1, Add2, City, State, Zip, Phone1, Phone2, Agent,
                      Email, PONo, UnitID, UnitSize, Cycle, GateCombo, Locked, StartDate,
                      AdminFee, RentalFee, Accessory, BalanceDue, LastPayDate, OpenTotalDue,
                      OpenAmtPaid);

-- EntryNo orders the documents of both tables by when they were saved, so the
-- latest document of an account can be found across statements and receipts.
CREATE TABLE tblInvoices (
    InvoiceID   TEXT NOT NULL PRIMARY KEY CHECK (length(InvoiceID) BETWEEN 1 AND 20),
    AcctID      TEXT NOT NULL DEFAULT '' CHECK (length(AcctID) <= 20),
    Private     TEXT NOT NULL CHECK (Private IN ('YES', 'NO')),
    FullName    TEXT NOT NULL DEFAULT '' CHECK (length(FullName) <= 71),
    Company     TEXT NOT NULL DEFAULT '' COLLATE NOCASE CHECK (length(Company) <= 50),
    Add1        TEXT NOT NULL DEFAULT '' CHECK (length(Add1) <= 35),
    Add2        TEXT NOT NULL DEFAULT '' CHECK (length(Add2) <= 35),
    City        TEXT NOT NULL DEFAULT '' CHECK (length(City) <= 35),
    State       TEXT NOT NULL DEFAULT '' CHECK (length(State) <= 25),
    Zip         TEXT NOT NULL DEFAULT '' CHECK (length(Zip) <= 25),
    UnitID      TEXT NOT NULL DEFAULT '' CHECK (length(UnitID) <= 35),
    UnitSize    TEXT NOT NULL DEFAULT '' CHECK (length(UnitSize) <= 20),
    PONo        TEXT NOT NULL DEFAULT '' CHECK (length(PONo) <= 35),
    Agent       TEXT NOT NULL DEFAULT '' CHECK (length(Agent) <= 35),
    AdminFee    MONEY NOT NULL DEFAULT 0 CHECK (typeof(AdminFee) = 'integer'),
    RentalFee   MONEY NOT NULL DEFAULT 0 CHECK (typeof(RentalFee) = 'integer'),
    Accessory   MONEY NOT NULL DEFAULT 0 CHECK (typeof(Accessory) = 'integer'),
    LateFee     MONEY NOT NULL DEFAULT 0 CHECK (typeof(LateFee) = 'integer'),
    PastDue     MONEY NOT NULL DEFAULT 0 CHECK (typeof(PastDue) = 'integer'),
    SubTotal    MONEY NOT NULL DEFAULT 0 CHECK (typeof(SubTotal) = 'integer'),
    TaxAmt      MONEY NOT NULL DEFAULT 0 CHECK (typeof(TaxAmt) = 'integer'),
    TotalDue    MONEY NOT NULL DEFAULT 0 CHECK (typeof(TotalDue) = 'integer'),
    InvoiceDate DATE,
    EntryNo     INTEGER NOT NULL UNIQUE
);
CREATE INDEX IF NOT EXISTS idxInvoicesAccount ON tblInvoices (AcctID, Private, EntryNo);

CREATE TABLE tblReceipts (
    ReceiptID   TEXT NOT NULL PRIMARY KEY CHECK (length(ReceiptID) BETWEEN 1 AND 20),
    AcctID      TEXT NOT NULL DEFAULT '' CHECK (length(AcctID) <= 20),
    Private     TEXT NOT NULL CHECK (Private IN ('YES', 'NO')),
    FullName    TEXT NOT NULL DEFAULT '' CHECK (length(FullName) <= 71),
    Company     TEXT NOT NULL DEFAULT '' COLLATE NOCASE CHECK (length(Company) <= 50),
    Add1        TEXT NOT NULL DEFAULT '' CHECK (length(Add1) <= 35),
    Add2        TEXT NOT NULL DEFAULT '' CHECK (length(Add2) <= 35),
    City        TEXT NOT NULL DEFAULT '' CHECK (length(City) <= 35),
    State       TEXT NOT NULL DEFAULT '' CHECK (length(State) <= 25),
    Zip         TEXT NOT NULL DEFAULT '' CHECK (length(Zip) <= 25),
    UnitID      TEXT NOT NULL DEFAULT '' CHECK (length(UnitID) <= 35),
    UnitSize    TEXT NOT NULL DEFAULT '' CHECK (length(UnitSize) <= 20),
    PONo        TEXT NOT NULL DEFAULT '' CHECK (length(PONo) <= 35),
    Agent       TEXT NOT NULL DEFAULT '' CHECK (length(Agent) <= 35),
    PaidBy      TEXT NOT NULL DEFAULT '' CHECK (length(PaidBy) <= 15),
    AdminFee    MONEY NOT NULL DEFAULT 0 CHECK (typeof(AdminFee) = 'integer'),
    RentalFee   MONEY NOT NULL DEFAULT 0 CHECK (typeof(RentalFee) = 'integer'),
    Accessory   MONEY NOT NULL DEFAULT 0 CHECK (typeof(Accessory) = 'integer'),
    LateFee     MONEY NOT NULL DEFAULT 0 CHECK (typeof(LateFee) = 'integer'),
    PastDue     MONEY NOT NULL DEFAULT 0 CHECK (typeof(PastDue) = 'integer'),
    SubTotal    MONEY NOT NULL DEFAULT 0 CHECK (typeof(SubTotal) = 'integer'),
    TaxAmt      MONEY NOT NULL DEFAULT 0 CHECK (typeof(TaxAmt) = 'integer'),
    TotalDue    MONEY NOT NULL DEFAULT 0 CHECK (typeof(TotalDue) = 'integer'),
    PaidAmt     MONEY NOT NULL DEFAULT 0 CHECK (typeof(PaidAmt) = 'integer'),
    BalanceDue  MONEY NOT NULL DEFAULT 0 CHECK (typeof(BalanceDue) = 'integer'),
    ReceiptDate DATE,
    EntryNo     INTEGER NOT NULL UNIQUE
);
CREATE INDEX IF NOT EXISTS idxReceiptsAccount ON tblReceipts (AcctID, Private, EntryNo);

-- The stored counters: the highest number issued in each sequence. They only
-- ever grow, so a deleted row's number is never issued again. Statements of
-- both kinds share one sequence, and so do receipts; Entry numbers documents.
CREATE TABLE tblCounter (
    Name  TEXT NOT NULL PRIMARY KEY,
    Value INTEGER NOT NULL DEFAULT 0 CHECK (typeof(Value) = 'integer' AND Value >= 0)
);
INSERT INTO tblCounter (Name, Value) VALUES
    ('Private', 0), ('Company', 0), ('Unit', 0), ('Invoice', 0), ('Receipt', 0), ('Entry', 0);
