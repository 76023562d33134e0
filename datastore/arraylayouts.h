#pragma once

namespace tolvane
{

/*
 * The positions of the text and amount arrays that the windows hand to
 * clsDataStore, one namespace per layout, each with the Count of elements
 * its arrays have (the unset top element included). Positions that several
 * layouts share are named once, in a namespace the layouts take them from:
 * NewPrivateAccountText::UnitNo is AccountText::UnitNo.
 *
 * An array may be shorter than its Count; a missing text is empty and a
 * missing amount 0.
 */

/** AddUnit: the new unit; element 3 stays unset. */
namespace AddUnitText
{
enum : int {
    UnitNo = 0,
    UnitSize = 1,
    UnitId = 2,
    Count = 4,
};
}

/** UpdateUnit: the unit named by its identifier; element 4 stays unset. */
namespace UpdateUnitText
{
enum : int {
    UnitId = 0,
    UnitNo = 1,
    UnitSize = 2,
    InService = 3, // "YES" in service, "NO" out of service
    Count = 5,
};
}

/** The texts that all four account records, new or updated, hold in the same place. */
namespace AccountText
{
enum : int {
    Account = 0,
    UnitNo = 12,
    UnitSize = 13,
    Cycle = 14, // the caption of the chosen billing cycle
};
}

/** The renter's texts of both private account records. */
namespace PrivateAccountText
{
using namespace AccountText;
enum : int {
    LastName = 1,
    FirstName = 2,
    Address1 = 3,
    Address2 = 4,
    City = 5,
    State = 6,
    PostalCode = 7,
    HomePhone = 8,
    WorkPhone = 9,
    Email = 10,
    Employer = 11,
};
} // namespace PrivateAccountText

/** The company's texts of both commercial account records. */
namespace CommercialAccountText
{
using namespace AccountText;
enum : int {
    Company = 1,
    Address1 = 2,
    Address2 = 3,
    City = 4,
    State = 5,
    PostalCode = 6,
    Phone = 7,
    Fax = 8,
    Agent = 9,
    Email = 10,
    PONumber = 11,
};
} // namespace CommercialAccountText

/** SaveNewPrivateAccount texts; element 17 stays unset. */
namespace NewPrivateAccountText
{
using namespace PrivateAccountText;
enum : int {
    FullName = 15, // first name, one blank, last name
    GateCombo = 16,
    Count = 18,
};
} // namespace NewPrivateAccountText

/** SaveNewCommercialAccount texts; element 16 stays unset. */
namespace NewCommercialAccountText
{
using namespace CommercialAccountText;
enum : int {
    GateCombo = 15,
    Count = 17,
};
} // namespace NewCommercialAccountText

/** The amounts of both new-account saves; element 7 stays unset. */
namespace NewAccountAmount
{
enum : int {
    AdminFee = 0,
    RentalFee = 1,
    Accessories = 2,
    SubTotal = 3,
    Tax = 4,
    TotalDue = 5,
    AmountPaid = 6,
    Count = 8,
};
}

/** What both account updates add after the unit; element 18 stays unset. */
namespace AccountUpdateText
{
enum : int {
    GateCombo = 15,
    Locked = 16,     // "YES" while the renter is locked out, else "NO"
    HeldUnitNo = 17, // the unit the account held when it was picked
    Count = 19,
};
}

/** UpdatePrivateAccount texts: no full name; the rental fee goes beside them. */
namespace PrivateUpdateText
{
using namespace PrivateAccountText;
using namespace AccountUpdateText;
} // namespace PrivateUpdateText

/** UpdateCommercialAccount texts; the rental fee goes beside them. */
namespace CommercialUpdateText
{
using namespace CommercialAccountText;
using namespace AccountUpdateText;
} // namespace CommercialUpdateText

/** The texts that every statement and receipt, of either kind, holds in the same place. */
namespace DocumentText
{
enum : int {
    Number = 0, // the statement or receipt number
    Account = 1,
    Name = 2, // the private renter's full name or the company
    Address1 = 3,
    Address2 = 4,
    City = 5,
    State = 6,
    PostalCode = 7,
    UnitNo = 8,
    UnitSize = 9,
    PONumber = 10, // commercial documents only
    Agent = 11,    // commercial documents only
};
}

/** SaveNewPrivateInvoice texts; elements 10 and 11 (the P.O. number and the agent) stay unset. */
namespace PrivateStatementText
{
using namespace DocumentText;
enum : int {
    Count = 12,
};
} // namespace PrivateStatementText

/** SaveNewCommercialInvoice texts; element 12 stays unset. */
namespace CommercialStatementText
{
using namespace DocumentText;
enum : int {
    Count = 13,
};
} // namespace CommercialStatementText

/** The texts of both receipt saves; a private receipt leaves 10 and 11 empty, 14 stays unset. */
namespace ReceiptText
{
using namespace DocumentText;
enum : int {
    BalanceRemains = 12, // "YES" when the balance after the payment is above 0, else "NO"
    PaidBy = 13,         // the caption of the chosen payment method
    Count = 15,
};
} // namespace ReceiptText

/** The amounts that every statement and receipt holds in the same place. */
namespace DocumentAmount
{
enum : int {
    AdminFee = 0,
    RentalFee = 1,
    Accessories = 2,
    LateFee = 3,
    PastDue = 4,
    SubTotal = 5,
    TaxableBase = 6, // the sub total less the past-due amount
    Tax = 7,
    TotalDue = 8,
};
}

/** The amounts of both statement saves; element 9 stays unset. */
namespace StatementAmount
{
using namespace DocumentAmount;
enum : int {
    Count = 10,
};
} // namespace StatementAmount

/** The amounts of both receipt saves; element 11 stays unset. */
namespace ReceiptAmount
{
using namespace DocumentAmount;
enum : int {
    AmountPaid = 9,
    BalanceDue = 10, // the total due less the amount paid
    Count = 12,
};
} // namespace ReceiptAmount

/** AddBusinessProfile and UpdateBusinessProfile texts; element 11 stays unset. */
namespace ProfileText
{
enum : int {
    BusinessName = 0,
    OwnerMgr = 1,
    Address1 = 2,
    Address2 = 3,
    City = 4,
    State = 5,
    PostalCode = 6,
    Phone = 7,
    Fax = 8,
    Email = 9,
    WebUrl = 10,
    Count = 12,
};
}

} // namespace tolvane
