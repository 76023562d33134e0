/*
 * Runs the window that updates or deletes a private or a commercial account. The window class is
 * the same for both kinds; each kind has a configuration, built once, that supplies the list
 * columns, the box table, the required checks, the record layout and the store calls. The
 * constructor builds the list, the renter panel, the locked-out pair and the buttons, then reads
 * the accounts and the units. Picking a row fills the controls and holds the account's unit in
 * OldUnitNo and its fee in m_storedFee. Update validates, builds the text array and writes it;
 * Delete removes the account together with the held unit; Clear resets everything.
 */
#include "accountupdatewindow.h"

#include "common/modGlobal.h"
#include "forms/amountbox.h"
#include "forms/checks.h"
#include "forms/childwindow.h"
#include "forms/confirmentries.h"
#include "forms/dataaccess.h"
#include "forms/entertable.h"
#include "forms/handlerguard.h"
#include "forms/valuelabel.h"
#include "forms/windowstyle.h"
#include "platform/msgbox.h"
#include "platform/numberformat.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace tolvane
{

namespace
{

// Texts for the message boxes. The not-updated and not-deleted texts get the store's failure text
// appended to them.
const QString NoRecord = QStringLiteral("No record selected! ");
const QString Updated = QStringLiteral("Account Record Updated! ") + QStringLiteral("\r\n\r\n") +
                        QStringLiteral("Customer Account Record Updated! ");
const QString NotUpdated = QStringLiteral("Account Record was NOT Updated! ");
const QString Deleted = QStringLiteral("Account Record Deleted! ");
const QString NotDeleted = QStringLiteral("Account Record was NOT Deleted! ");
const QString FeeMissing = QStringLiteral("Please enter the Rental Fee! ");
const QString FeeInvalid = QStringLiteral("The Rental Fee field contains invalid characters! ") +
                           QStringLiteral("This field must contain numbers. ");
const QString UnitMissing = QStringLiteral("Please select the Unit Number! ");
const QString NoUnits = QStringLiteral("No Unit Records Were Found! ");
// These are the options of the locked-out pair. They are also the values that the Locked field and
// a unit's Vacant field are compared with.
const QString Yes = QStringLiteral("YES");
const QString No = QStringLiteral("NO");

// unitNotListed("A12") gives "Unit A12 is not in the unit list! ".
QString unitNotListed(const QString &unitNo)
{
    return QStringLiteral("Unit ") + unitNo + QStringLiteral(" is not in the unit list! ");
}

QString unitTaken(const QString &unitNo)
{
    return QStringLiteral("Unit ") + unitNo + QStringLiteral(" is let to another account! ");
}

/** The boxes after the renter's eleven: the rental fee and the gate combination. */
void addFeeAndGate(std::array<AccountBox, AccountUpdateConfig::BoxCount> &boxes)
{
    using W = AccountUpdateWindow;
    // Ties Gate to the last slot of the table, so changing BoxCount without adding a box fails to
    // compile.
    static_assert(W::Gate + 1 == AccountUpdateConfig::BoxCount);
    boxes[W::RentalFee] = {QStringLiteral(" Rental Fee"), 10, Qt::AlignRight};
    boxes[W::Gate] = {QStringLiteral(" Gate Combo"), 25};
}

/**
 * The renter panel of the window: a unit number typed or picked, its size
 * large on the tooltip colour, the billing-cycle options large in navy,
 * Enter selecting the next box's text, every row over all field columns.
 */
RenterPanelConfig renterPanel(const QString &letter, int stateBox)
{
    // Fields that are not named keep the RenterPanelConfig defaults. The commercial build sets
    // unitTooltip on the result afterwards.
    return {
        .letter = letter,
        .stateBox = stateBox,
        .feeBox = AccountUpdateWindow::RentalFee,
        .gateBox = AccountUpdateWindow::Gate,
        .statePair = RenterPanelConfig::StatePair::OwnCells,
        .boxColumns = 3,
        .detailColumns = 3,
        .enterThen = EnterTable::Then::SelectText,
        .unitTyping = true,
        .sizeLabelName = QStringLiteral("lblUnit"),
        .sizePoints = 12,
        .sizeTinted = true,
        .cycleOptionPoints = 11.25,
        .cycleOptionColour = QColor(0, 0, 128),
    };
}

// boxFields must name the list fields of the eleven renter boxes in box order, because pick fills
// box i from boxFields.at(i).
AccountUpdateConfig buildPrivate()
{
    using namespace element;
    using R = RecordElement;
    const Qt::Alignment right = Qt::AlignRight;
    const ColumnFormat amount = ColumnFormat::Amount;
    AccountUpdateConfig c;
    c.formName = QStringLiteral("frmUpdatePrivate");
    c.frameName = QStringLiteral("fraPrivate");
    c.listName = QStringLiteral("lvPrivate");
    c.listCaption = QStringLiteral("[  Select Private Account To Update or Delete  ]");
    c.columns = {
        column("Acct ID", "PrivateID", 1440),
        column("Last Name", "LName", 2000),
        column("First Name", "FName", 2000),
        column("Address", "Add1", 2000),
        column("Address", "Add2", 2000),
        column("City", "City", 2000),
        column("State", "State", 1200),
        column("Zip Code", "Zip", 1000),
        column("Home Phone", "Phone1", 1500),
        column("Work Phone", "Phone2", 1500),
        column("Email", "Email", 2500),
        column("Employer", "Employer", 2500),
        column("Admin", "AdminFee", 1200, right, amount),
        column("Rental", "RentalFee", 1200, right, amount),
        column("Billing Cycle", "Cycle", 1300),
        column("Unit Number", "UnitID", 1500),
        column("Unit Size", "UnitSize", 1500),
        column("Start Date", "StartDate", 1500, Qt::AlignLeft, ColumnFormat::ShortDate),
        column("Combo", "GateCombo", 1440),
        column("Locked", "Locked", 1000, Qt::AlignHCenter),
    };
    c.keyField = QStringLiteral("PrivateID");
    setRenterBoxes(c.boxes, false);
    // Only the caption changes, from the shared " E-Mail " to " E-mail ".
    c.boxes[9].caption = QStringLiteral(" E-mail ");
    addFeeAndGate(c.boxes);
    c.boxFields = {QStringLiteral("LName"), QStringLiteral("FName"),   QStringLiteral("Add1"),
                   QStringLiteral("Add2"),  QStringLiteral("City"),    QStringLiteral("State"),
                   QStringLiteral("Zip"),   QStringLiteral("Phone1"),  QStringLiteral("Phone2"),
                   QStringLiteral("Email"), QStringLiteral("Employer")};
    // The state is box 5 in the private table, after the two names, and box 4 in the commercial
    // one.
    c.renter = renterPanel(QStringLiteral("P"), 5);
    // Boxes 0 to 2 are the last name, the first name and the first address; 4 to 7 are city,
    // state, postal code and home phone. The second address, box 3, may stay empty.
    c.required = {
        {{0, 1, 2}, namesCheckMessage()},
        {{4, 5, 6, 7}, cityCheckMessage(QStringLiteral("Home Phone"))},
    };
    c.read = [](clsDataStore &ds) { return ds.GetPrivateAccounts(); };
    c.emptyMessage = QStringLiteral("No Private Customer Account Records Were Found! ");
    namespace T = PrivateUpdateText;
    // The employer and the gate combination go as typed. Locked and the held unit come from the
    // window, not from boxes.
    c.record = recordLayout(T::Count, renterRecord(false) +
                                          QList<std::pair<int, RecordElement>>{
                                              {T::Employer, box(10)},
                                              {T::GateCombo, box(AccountUpdateWindow::Gate)},
                                              {T::Locked, of(R::Locked)},
                                              {T::HeldUnitNo, of(R::OldUnit)}});
    // The start date and the fee go to the store apart from the text array.
    c.update = [](clsDataStore &ds, const TextArray &t, const QDate &d, Money fee) {
        return ds.UpdatePrivateAccount(t, d, fee);
    };
    c.remove = [](clsDataStore &ds, const QString &account, const QString &unitNo) {
        return ds.DeletePrivateAccount(account, unitNo);
    };
    c.print = ReportCaller::UpdatePrivateProfile;
    return c;
}

AccountUpdateConfig buildCommercial()
{
    using namespace element;
    using R = RecordElement;
    const Qt::Alignment right = Qt::AlignRight;
    const ColumnFormat grouped = ColumnFormat::GroupedAmount;
    AccountUpdateConfig c;
    c.formName = QStringLiteral("frmUpdateCommercial");
    c.frameName = QStringLiteral("fraCommercial");
    c.listName = QStringLiteral("lvCommercial");
    c.listCaption = QStringLiteral("[  Select Commercial Account To Update or Delete  ]");
    c.columns = {
        column("Acct ID", "CompanyID", 1440),
        column("Company Name", "Company", 2000),
        column("Address", "Add1", 2000),
        column("Address", "Add2", 2500),
        column("City", "City", 2000),
        column("State", "State", 2500),
        column("Zip Code", "Zip", 750),
        column("Telephone", "Phone1", 1500),
        column("Fax Phone", "FPhone", 1500),
        column("Agent Name", "Agent", 1500),
        column("Email", "Email", 2500),
        column("P O Number", "PONo", 2500),
        column("Admin Fee", "AdminFee", 1200, right, grouped),
        column("Rental Fee", "RentalFee", 1200, right, grouped),
        column("Accessories", "Accessory", 1440, right, grouped),
        column("Billing Cycle", "Cycle", 1200, right),
        column("Unit Number", "UnitID", 1500),
        column("Unit Size", "UnitSize", 1500),
        column("Start Date", "StartDate", 2000, Qt::AlignLeft, ColumnFormat::ShortDate),
        column("Combo", "GateCombo", 1440),
        column("Locked", "Locked", 1000, Qt::AlignHCenter),
    };
    c.keyField = QStringLiteral("CompanyID");
    // As long as the new-account window lets the employer and the company be.
    setRenterBoxes(c.boxes, true);
    addFeeAndGate(c.boxes);
    // Box 10 of the commercial table is the P. O. number, read from PONo.
    c.boxFields = {QStringLiteral("Company"), QStringLiteral("Add1"),   QStringLiteral("Add2"),
                   QStringLiteral("City"),    QStringLiteral("State"),  QStringLiteral("Zip"),
                   QStringLiteral("Phone1"),  QStringLiteral("FPhone"), QStringLiteral("Agent"),
                   QStringLiteral("Email"),   QStringLiteral("PONo")};
    c.renter = renterPanel(QStringLiteral("C"), 4);
    c.renter.unitTooltip = QStringLiteral(" Click / Scroll down to select unit ");
    // Boxes 0 and 1 are the company and the first address; 3 to 6 are city, state, postal code and
    // telephone; 8 is the agent. Fax, e-mail and the P. O. number may stay empty.
    c.required = {
        {{0, 1},
         QStringLiteral("Incomplete information in Company Name ") +
             QStringLiteral("or Address fields! ")},
        {{3, 4, 5, 6}, cityCheckMessage(QStringLiteral("Telephone"))},
        {{8}, QStringLiteral("Please enter the Agent's name! ")},
    };
    c.read = [](clsDataStore &ds) { return ds.GetCommercialAccounts(); };
    c.emptyMessage = QStringLiteral("No Commercial Account Records Were Found! ");
    namespace T = CommercialUpdateText;
    // Unlike the private record, this one upper-cases the P. O. number and the gate combination.
    c.record = recordLayout(T::Count,
                            renterRecord(true) +
                                QList<std::pair<int, RecordElement>>{
                                    {T::PONumber, box(10, Casing::Upper)},
                                    {T::GateCombo, box(AccountUpdateWindow::Gate, Casing::Upper)},
                                    {T::Locked, of(R::Locked)},
                                    {T::HeldUnitNo, of(R::OldUnit)}});
    c.update = [](clsDataStore &ds, const TextArray &t, const QDate &d, Money fee) {
        return ds.UpdateCommercialAccount(t, d, fee);
    };
    c.remove = [](clsDataStore &ds, const QString &account, const QString &unitNo) {
        return ds.DeleteCommercialAccount(account, unitNo);
    };
    c.print = ReportCaller::UpdateCommercialProfile;
    return c;
}

} // namespace

const AccountUpdateConfig &AccountUpdateConfig::privateAccounts()
{
    // Built on the first call and returned by reference on every call after it.
    static const AccountUpdateConfig config = buildPrivate();
    return config;
}

const AccountUpdateConfig &AccountUpdateConfig::commercialAccounts()
{
    static const AccountUpdateConfig config = buildCommercial();
    return config;
}

// The order of the steps matters. makeList comes first, because setKeys and connectHandlers use
// lvAccounts. The buttons must exist before layOut and setKeys place them. The reads run last,
// once every control that shows data exists.
AccountUpdateWindow::AccountUpdateWindow(const AccountUpdateConfig &config, QWidget *parent)
    : QWidget(parent), m_config(config)
{
    setObjectName(config.formName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWhiteBackground(this);
    setFont(windowFont(QStringLiteral("Arial"), 9, false));

    makeList();
    fraAccount = new QGroupBox(QStringLiteral("[  Account Information  ]"), this);
    fraAccount->setObjectName(config.frameName);
    // One field a row, its bordered caption at its left; the state and
    // postal-code boxes share a row.
    auto *fields = new QGridLayout;
    RenterPanel panel(config.renter, config.boxes, txtBox, *this, fraAccount, fields);
    makeLockedOut(panel);
    // Added after the locked-out row, so the fee comes last of the fields.
    panel.addBoxRow(RentalFee, 3);
    // Columns 1 and 3 take the spare width.
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    makeButtons();
    layOut(fields);
    setKeys(panel);
    connectHandlers();

    // Load
    setMinimumSize(842, 637);
    setupChildWindow(this, versionedTitle(QStringLiteral(".1")));
    {
        // The hourglass covers only the reads. OldUnitNo is emptied so that no unit is held before
        // the first pick.
        Hourglass hourglass;
        RenewDataStore();
        LoadAccountList();
        LoadUnitList();
        OldUnitNo.clear();
    }
    lvAccounts->setFocus(Qt::OtherFocusReason);
}

void AccountUpdateWindow::makeList()
{
    Frame1 = new QGroupBox(m_config.listCaption, this);
    lvAccounts = new ReportList(Frame1);
    lvAccounts->setObjectName(m_config.listName);
    lvAccounts->setColumns(m_config.columns);
    lvAccounts->setKeyField(m_config.keyField);
    lvAccounts->setHeaderSorting(true);
    lvAccounts->setToolTip(QStringLiteral(" Click to select account to edit or delete "));
    lvAccounts->setAccessibleName(m_config.listCaption);
    (new QVBoxLayout(Frame1))->addWidget(lvAccounts);
}

void AccountUpdateWindow::makeLockedOut(RenterPanel &panel)
{
    optLocked = new OptionGroup(QString(), {Yes, No}, fraAccount);
    optLocked->setObjectName(QStringLiteral("optBox"));
    optLocked->setFlat(true);
    optLocked->setChosen(No);
    panel.addRow(QStringLiteral(" Locked Out"), optLocked, 3);
    // YES and NO side by side.
    if (auto *pair = qobject_cast<QBoxLayout *>(optLocked->layout())) {
        pair->setDirection(QBoxLayout::LeftToRight);
        pair->setContentsMargins(0, 0, 0, 0);
        pair->addStretch();
    }
}

void AccountUpdateWindow::makeButtons()
{
    // The letter, P or C, makes the object names of the Update and Clear buttons differ by kind,
    // as in cmdPSave.
    const QString &L = m_config.renter.letter;
    const QFont buttonFont = windowFont(QStringLiteral("Arial"), 14.25);
    cmdSave = makeButton(this, QStringLiteral("&Update"), buttonFont, 130);
    cmdDelete = makeButton(this, QStringLiteral("&Delete"), buttonFont, 130);
    cmdClear = makeButton(this, QStringLiteral("&Clear"), buttonFont, 130);
    cmdExit = makeButton(this, QStringLiteral("e&Xit"), buttonFont, 130);
    cmdSave->setObjectName(QStringLiteral("cmd%1Save").arg(L));
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdClear->setObjectName(QStringLiteral("cmd%1Clear").arg(L));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // Never shown. It holds the picked account's key, and an empty text means that no record is
    // picked.
    lblID = new ValueLabel(QString(), this);
    lblID->setObjectName(QStringLiteral("lblID"));
    lblID->hide();
}

void AccountUpdateWindow::layOut(QGridLayout *fields)
{
    // The billing cycle and the buttons below the fields; the list at the
    // left of the account's frame, eXit below both.
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdClear);
    auto *lower = new QHBoxLayout;
    lower->addWidget(optCycle);
    lower->addStretch();
    lower->addLayout(buttons);
    auto *account = new QVBoxLayout(fraAccount);
    account->addLayout(fields);
    account->addLayout(lower);
    account->addStretch();

    auto *halves = new QHBoxLayout;
    halves->addWidget(Frame1, 1);
    halves->addWidget(fraAccount, 1);
    auto *exitRow = new QHBoxLayout;
    exitRow->addStretch();
    exitRow->addWidget(cmdExit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(halves);
    layout->addLayout(exitRow);
}

void AccountUpdateWindow::setKeys(const RenterPanel &panel)
{
    // Each cycle option is a stop of its own. The fee box follows the locked-out pair, as it does
    // in the layout.
    QList<QWidget *> order{lvAccounts};
    order << panel.tabOrder() << optLocked->option(0) << optLocked->option(1) << txtBox[RentalFee];
    for (int i = 0; i < optCycle->count(); ++i)
        order.append(optCycle->option(i));
    order << cmdSave << cmdDelete << cmdClear << cmdExit;
    setTabChain(order);

    panel.enter()->route(txtBox[RentalFee], cmdSave);
    pressButtonsOnEnter(this);
}

void AccountUpdateWindow::connectHandlers()
{
    // Update and Delete check the guard inside themselves. Clear checks it here in the lambda
    // rather than in cmdClear_Click, because Update and Delete call cmdClear_Click while they hold
    // their guard.
    connect(lvAccounts, &ReportList::rowPicked, this, &AccountUpdateWindow::pick);
    connect(units, &UnitPicker::unitChosen, this, &AccountUpdateWindow::unitChosen);
    connect(cmdSave, &QPushButton::clicked, this, &AccountUpdateWindow::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &AccountUpdateWindow::cmdDelete_Click);
    connect(cmdClear, &QPushButton::clicked, this, [this] {
        if (!HandlerGuard::isBusy(this))
            cmdClear_Click();
    });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        if (!HandlerGuard::isBusy(this))
            closeChildWindow(this);
    });
}

AccountUpdateWindow::~AccountUpdateWindow()
{
    // The controls go after this part of the window; what they signal on
    // their way out must not reach it.
    units->disconnect(this);
    lvAccounts->disconnect(this);
}

void AccountUpdateWindow::LoadAccountList()
{
    // After a reload no row is picked, so the held unit goes as well.
    OldUnitNo.clear();
    lvAccounts->load([this] { return m_config.read(dataStore()); }, m_config.emptyMessage);
}

void AccountUpdateWindow::LoadUnitList()
{
    // m_units keeps the list so that validate can match the typed unit against it.
    m_units = readUnits([] { return dataStore().GetUnitList(); }, NoUnits);
    units->setUnits(m_units);
}

void AccountUpdateWindow::pick(int row, bool byEnter)
{
    // A negative row, or a handler already running, leaves the pick unread.
    if (row < 0 || HandlerGuard::isBusy(this))
        return;
    Hourglass hourglass;
    auto text = [this, row](const QString &field) {
        return lvAccounts->fieldValue(row, field).toString();
    };
    lblID->setText(lvAccounts->key(row));
    // Box i takes the field boxFields.at(i), so the list's rows must carry every field named
    // there.
    for (int i = 0; i < RenterBoxCount; ++i)
        txtBox[i]->setText(text(m_config.boxFields.at(i)));

    const QString cycle = text(QStringLiteral("Cycle"));
    // A cycle that is not among the options leaves the previous choice in place.
    if (billingCycles().contains(cycle))
        optCycle->setChosen(cycle);
    // The pick by Enter reads a locked-out flag that is neither "YES" nor
    // "NO" as "NO"; a click leaves the pair as it is.
    const QString locked = text(QStringLiteral("Locked"));
    if (locked == Yes || locked == No)
        optLocked->setChosen(locked);
    else if (byEnter)
        optLocked->setChosen(No);

    // The account keeps its own fee; only choosing another unit offers that unit's rate.
    const QVariant fee = lvAccounts->fieldValue(row, QStringLiteral("RentalFee"));
    // A null fee leaves the box empty. The shown fee is kept so that unitChosen can bring it back.
    m_storedFee =
        fee.isNull() ? QString() : formatAmount(fee.value<Money>(), QStringLiteral("###0.#0"));
    txtBox[RentalFee]->setText(m_storedFee);
    // The unit the account holds in the store. Update compares the chosen unit with it, and Delete
    // frees it.
    OldUnitNo = text(QStringLiteral("UnitID"));
    units->showUnit(OldUnitNo);

    const QDate start = lvAccounts->fieldValue(row, QStringLiteral("StartDate")).toDate();
    // A missing or invalid start date shows today instead.
    datBox->setDate(start.isValid() ? start : QDate::currentDate());
    txtBox[Gate]->setText(text(QStringLiteral("GateCombo")));

    txtBox[0]->setFocus(Qt::OtherFocusReason);
    selectWholeText(txtBox[0]);
}

// With no account picked, OldUnitNo is empty and nothing is restored.
void AccountUpdateWindow::unitChosen(const QString &unitNo)
{
    // Choosing the account's own unit again gives back its own fee.
    if (!OldUnitNo.isEmpty() && unitNo == OldUnitNo)
        txtBox[RentalFee]->setText(m_storedFee);
}

// The checks run through runChecks in the order they are appended. The lookup check sets m_target,
// and the vacancy check and the save both read it, so the lookup must stay ahead of the vacancy
// check. fee receives the rental fee read by amountCheck.
bool AccountUpdateWindow::validate(Money *fee)
{
    // Read once, trimmed, so a blank entry counts as empty.
    const QString typed = cboUnit->currentText().trimmed();
    QList<TextBox *> boxes(txtBox.begin(), txtBox.end());
    QList<Check> checks = requiredBoxChecks(m_config.required, boxes);
    checks.append(requireText(txtBox[RentalFee], FeeMissing));
    checks.append(amountCheck({.box = txtBox[RentalFee],
                               .fieldName = QStringLiteral("Rental Fee"),
                               .notANumber = FeeInvalid},
                              fee));
    checks.append([this, typed]() -> std::optional<CheckFailure> {
        if (typed.isEmpty())
            return CheckFailure{.field = cboUnit, .message = UnitMissing};
        // A number typed in another case names the same unit.
        for (const UnitEntry &unit : m_units) {
            // A typed "a12" matches a listed "A12". m_target takes the listed entry, so the record
            // carries the list's casing.
            if (unit.unitNo.compare(typed, Qt::CaseInsensitive) == 0) {
                m_target = unit;
                return std::nullopt;
            }
        }
        return CheckFailure{.field = cboUnit, .message = unitNotListed(typed)};
    });
    checks.append([this]() -> std::optional<CheckFailure> {
        // Keeping the account's own unit skips the lookup. The comparison is case-sensitive,
        // against the listed number that m_target holds.
        if (m_target.unitNo == OldUnitNo)
            return std::nullopt;
        // The unit lists are read once; whether the unit is still free is asked now.
        bool taken = false;
        const SaveReads reads(NotUpdated, vbCritical);
        const auto failed = reads.check(
            [&] {
                const RecordsetPtr unit = dataStore().FindUnitByNumber(m_target.unitNo);
                // A unit that is not found, or an empty result, counts as free. Any Vacant value
                // other than YES counts as taken.
                taken = unit && !unit->isEmpty() && unit->text(QStringLiteral("Vacant")) != Yes;
            },
            cboUnit);
        // A failed read is returned as this check's failure.
        if (failed)
            return failed;
        if (!taken)
            return std::nullopt;
        return CheckFailure{.field = cboUnit, .message = unitTaken(m_target.unitNo)};
    });
    return runChecks(checks);
}

void AccountUpdateWindow::cmdSave_Click()
{
    HandlerGuard guard(this);
    // While another handler of the window is running, entered() fails and the click does nothing.
    if (!guard.entered())
        return;
    if (lblID->text().isEmpty()) {
        MsgBox(NoRecord, vbExclamation);
        return;
    }
    if (!confirmEntries(guard))
        return;
    // Trimming comes before validate, so both the checks and the record see the trimmed texts.
    TrimFormText(this);
    Money fee;
    if (!validate(&fee))
        return;

    bool updated = false;
    QString failure;
    const QString account = lblID->text();
    {
        Hourglass hourglass;
        RecordValues values;
        values.account = account;
        // Every box goes in, the fee and the gate included, in index order, so box(Gate) in the
        // layout finds the gate combination.
        for (TextBox *box : txtBox)
            values.boxes.append(box->text());
        // The unit number and size come from the list entry that validate found, not from the
        // typed text.
        values.unitNo = m_target.unitNo;
        values.unitSize = m_target.unitSize;
        values.cycle = optCycle->chosen();
        values.locked = optLocked->chosen();
        values.oldUnit = OldUnitNo;
        const TextArray texts = buildRecord(m_config.record, values);
        // On failure, failure receives the text that is appended to the message.
        updated = tryWrite([&] { return m_config.update(dataStore(), texts, datBox->date(), fee); },
                           &failure);
    }
    // A refused update keeps the pick, the entries and the held unit for another try.
    if (!updated) {
        MsgBox(NotUpdated + failure, vbCritical);
        return;
    }

    // The reload comes before the message and empties OldUnitNo. If the window has been closed, or
    // the message could not be shown to an end, nothing further runs.
    tryReload([this] { LoadAccountList(); });
    if (!guard.windowAlive() || !guard.tell(Updated, vbInformation))
        return;
    // Clear runs after the reload and before printing. The report is asked for with the account
    // saved above, because lblID is empty by then.
    cmdClear_Click();
    lvAccounts->setFocus(Qt::OtherFocusReason);
    const PrintResult printed = PrintReport(m_config.print, account);
    // The window may have been closed while the print waited.
    if (!guard.windowAlive())
        return;
    showAsActiveChild(this, lvAccounts, shownPreview(m_config.print, printed));
}

void AccountUpdateWindow::cmdDelete_Click()
{
    HandlerGuard guard(this);
    if (!guard.entered())
        return;
    if (lblID->text().isEmpty()) {
        MsgBox(NoRecord, vbExclamation);
        return;
    }
    // The unit freed is the one the account holds, not what the unit box shows.
    QString failure;
    if (!tryWrite([this] { return m_config.remove(dataStore(), lblID->text(), OldUnitNo); },
                  &failure)) {
        MsgBox(NotDeleted + failure, vbExclamation);
        return;
    }
    if (!guard.tell(Deleted, vbInformation))
        return;
    // Here Clear comes before the reload, the reverse of Update; either way OldUnitNo ends empty.
    cmdClear_Click();
    tryReload([this] { LoadAccountList(); });
}

void AccountUpdateWindow::cmdClear_Click()
{
    for (TextBox *box : txtBox)
        box->clear();
    optCycle->clearChoice();
    lblID->clear();
    lblUnit->clear();
    optCycle->setChosen(defaultCycle());
    optLocked->setChosen(No);
    units->clearChoice();
    datBox->setDate(QDate::currentDate());
    // With no held unit and no stored fee, unitChosen restores nothing until the next pick.
    OldUnitNo.clear();
    m_storedFee.clear();
    lvAccounts->setFocus(Qt::OtherFocusReason);
}

} // namespace tolvane
