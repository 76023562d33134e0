/*
 * Defines the private and commercial new-account kinds as tables built once on first use, and the
 * frame that lays out, totals, checks and saves an account from one kind. The constructor has a
 * RenterPanel build the renter controls and rows, then adds the fee rows, the billing cycle, the
 * buttons, the Enter routes and the Tab order. Sub Total reads the three fees and shows the
 * totals. Save confirms and trims the entries, then validates and shows the totals from the values
 * it read. It then draws the next account number, builds the text record and the amount array, and
 * writes them. A successful write clears the frame, emits unitLet and prints with the window
 * hidden.
 */
#include "newaccountframe.h"

#include "common/modGlobal.h"
#include "forms/amountbox.h"
#include "forms/checks.h"
#include "forms/childwindow.h"
#include "forms/confirmentries.h"
#include "forms/dataaccess.h"
#include "forms/entertable.h"
#include "forms/handlerguard.h"
#include "forms/windowstyle.h"
#include "platform/msgbox.h"
#include "platform/numberformat.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace tolvane
{

namespace
{

const QString NotSaved = QStringLiteral("Account Record was NOT Saved! ");
const QString FeeInvalid = QStringLiteral("The Rental Fee amount contains invalid characters! ") +
                           QStringLiteral("This field must contain numbers. ");
// The pattern handed to formatAmount for every amount the frame shows.
const QString Grouped = QStringLiteral("##,##0.#0");

/** The fee and total boxes, the same in both frames. */
void addFeeBoxes(std::array<AccountBox, NewAccountKind::BoxCount> &boxes)
{
    using F = NewAccountFrame;
    // Gate must be the last box, so that the Box enum indexes exactly fill the kind's box array.
    static_assert(F::Gate + 1 == NewAccountKind::BoxCount);
    const Qt::Alignment right = Qt::AlignRight;
    boxes[F::AdminFee] = {QStringLiteral(" Admin Fee"), 10, right,
                          QStringLiteral(" Administration Fee if applicable ")};
    boxes[F::RentalFee] = {QStringLiteral(" Rental Fee"), 10, right};
    boxes[F::Accessories] = {QStringLiteral(" Accessories"), 10, right,
                             QStringLiteral(" Locks, boxes, etc. "), true};
    // No caption, because this row's first cell is the Sub Total button.
    boxes[F::SubTotal] = {QString(), 10, right, QString(), false, true};
    boxes[F::Tax] = {QStringLiteral(" Tax"), 10, right, QString(), false, true};
    boxes[F::TotalDue] = {QStringLiteral(" TOTAL DUE"), 10, right, QString(), false, true};
    boxes[F::AmountPaid] = {QStringLiteral(" Amount Paid"), 10, right};
    boxes[F::Gate] = {QStringLiteral(" Gate Combo"), 25, Qt::AlignLeft,
                      QStringLiteral(" Combination to main gate if applicable ")};
}

/**
 * The renter panel of a frame: the unit picked from the list, its size in
 * the boxes' font, the renter's boxes over the fee and billing-cycle
 * columns and the rows below them over the fees' column only.
 */
RenterPanelConfig renterPanel(const QString &letter, int stateBox)
{
    // Designated initializers; fields not named keep the RenterPanelConfig defaults.
    return {
        .letter = letter,
        .stateBox = stateBox,
        .feeBox = NewAccountFrame::RentalFee,
        .gateBox = NewAccountFrame::Gate,
        .statePair = RenterPanelConfig::StatePair::OneCell,
        .boxColumns = 2,
        .detailColumns = 1,
        .enterThen = EnterTable::Then::Nothing,
    };
}

NewAccountKind buildPrivate()
{
    using namespace element;
    using R = RecordElement;
    NewAccountKind k;
    k.name = QStringLiteral("fraPrivate");
    k.caption = QStringLiteral("[ Add Private Account ]");
    setRenterBoxes(k.boxes, false);
    addFeeBoxes(k.boxes);
    // The second argument is the index of the state box; the panel puts it and the box after it on
    // one row, so private uses boxes 5 and 6 and commercial uses 4 and 5.
    k.renter = renterPanel(QStringLiteral("P"), 5);
    // Each entry is a group of renter box indexes and the message shown when the group's check
    // fails.
    k.required = {
        {{0, 1, 2}, namesCheckMessage()},
        {{4, 5, 6, 7}, cityCheckMessage(QStringLiteral("Home Phone"))},
    };
    k.unitMissing = QStringLiteral("Please select a Unit Number! ");
    k.feeMissing = QStringLiteral("Please enter the rental fee amount! ");
    namespace T = NewPrivateAccountText;
    // The record has T::Count slots. The renter elements are joined by the kind's own ones:
    // Employer from box 10, the full name, and the gate combination upper-cased.
    k.record =
        recordLayout(T::Count, renterRecord(false) +
                                   QList<std::pair<int, RecordElement>>{
                                       {T::Employer, box(10)},
                                       {T::FullName, of(R::FullName)},
                                       {T::GateCombo, box(NewAccountFrame::Gate, Casing::Upper)}});
    k.counter = counters::privateAccount();
    k.save = [](clsDataStore &ds, const TextArray &t, const QDate &d, const AmountArray &a) {
        return ds.SaveNewPrivateAccount(t, d, a);
    };
    k.savedMessage = QStringLiteral("New Private Account Record Saved! ");
    k.print = ReportCaller::NewAccountPrivateProfile;
    return k;
}

NewAccountKind buildCommercial()
{
    using namespace element;
    NewAccountKind k;
    k.name = QStringLiteral("fraCommercial");
    k.caption = QStringLiteral("[ Add Commercial Account ]");
    setRenterBoxes(k.boxes, true);
    // With labelTooltip set, RenterPanel::boxCaption puts box 8's tooltip on its caption label
    // too.
    k.boxes[8].labelTooltip = true;
    addFeeBoxes(k.boxes);
    k.renter = renterPanel(QStringLiteral("C"), 4);
    k.required = {
        {{0, 1}, QStringLiteral("Incomplete information in Company or Address fields! ")},
        {{3, 4, 5, 6}, cityCheckMessage(QStringLiteral("Telephone"))},
    };
    k.unitMissing = QStringLiteral("Please select the Unit Number! ");
    k.feeMissing = QStringLiteral("Please enter the Rental Fee amount! ");
    namespace T = NewCommercialAccountText;
    k.record = recordLayout(T::Count,
                            renterRecord(true) + QList<std::pair<int, RecordElement>>{
                                                     {T::PONumber, box(10)},
                                                     {T::GateCombo, box(NewAccountFrame::Gate)}});
    k.counter = counters::commercialAccount();
    k.save = [](clsDataStore &ds, const TextArray &t, const QDate &d, const AmountArray &a) {
        return ds.SaveNewCommercialAccount(t, d, a);
    };
    k.savedMessage = QStringLiteral("New Commercial Account Record Saved! ");
    k.print = ReportCaller::NewAccountCommercialProfile;
    return k;
}

} // namespace

const NewAccountKind &NewAccountKind::privateAccount()
{
    // A function-local static is built on the first call only. Frames keep a reference to it, and
    // that reference stays valid for the life of the program.
    static const NewAccountKind kind = buildPrivate();
    return kind;
}

const NewAccountKind &NewAccountKind::commercialAccount()
{
    static const NewAccountKind kind = buildCommercial();
    return kind;
}

NewAccountFrame::NewAccountFrame(const NewAccountKind &kind, QWidget *form)
    : QGroupBox(kind.caption, form), m_kind(kind), m_form(form)
{
    setObjectName(kind.name);
    auto *grid = new QGridLayout(this);
    // The panel lives only through this constructor. It fills txtBox and the inherited controls,
    // and its EnterTable is parented to this frame, so only the results read from it below are
    // kept.
    RenterPanel panel(kind.renter, kind.boxes, txtBox, *this, this, grid);
    txtBox[SubTotal]->setAccessibleName(QStringLiteral("Sub Total"));

    const QString &L = kind.renter.letter;
    const QFont buttonFont = windowFont(QStringLiteral("Arial"), 12);
    cmdTotals = makeButton(this, QStringLiteral("Sub Total"), buttonFont, 110);
    cmdSave = makeButton(this, QStringLiteral("Save"), buttonFont, 110);
    cmdClear = makeButton(this, QStringLiteral("Clear"), buttonFont, 110);
    cmdTotals->setObjectName(QStringLiteral("cmd%1Totals").arg(L));
    cmdSave->setObjectName(QStringLiteral("cmd%1Save").arg(L));
    cmdClear->setObjectName(QStringLiteral("cmd%1Clear").arg(L));

    // Below the renter panel's rows: the fee rows with the billing cycle at
    // their right, and Save and Clear at the bottom.
    const int feeTop = panel.nextRow();
    // Before this loop the panel's nextRow() is the first fee row, so the cycle group below spans
    // all seven fee rows, from feeTop to feeTop + 6.
    for (int box : {AdminFee, RentalFee, Accessories, SubTotal, Tax, TotalDue, AmountPaid}) {
        txtBox[box]->setFixedWidth(110);
        // The Sub Total row has the button, not a caption, in column 0.
        if (box == SubTotal)
            panel.addRow(cmdTotals, txtBox[box], 1, Qt::AlignLeft);
        else
            panel.addBoxRow(box, 1, Qt::AlignLeft);
    }
    // The cycle group sits in column 2, beside the fee boxes, spanning as many rows as the fee
    // rows took.
    grid->addWidget(optCycle, feeTop, 2, panel.nextRow() - feeTop, 1, Qt::AlignTop);
    grid->addLayout(makeButtonRow({cmdSave, cmdClear}), panel.nextRow(), 0, 1, 3);
    // Column 2 takes the spare width, so the fixed-width fee boxes stay at 110.
    grid->setColumnStretch(2, 1);

    EnterTable *enter = panel.enter();
    // Enter walks through the three fees to the Sub Total button and from the amount paid to Save.
    enter->route(txtBox[AdminFee], txtBox[RentalFee]);
    enter->route(txtBox[RentalFee], txtBox[Accessories]);
    enter->route(txtBox[Accessories], cmdTotals);
    // The computed boxes get no Enter target.
    for (int box : {SubTotal, Tax, TotalDue})
        enter->route(txtBox[box], nullptr);
    enter->route(txtBox[AmountPaid], cmdSave);

    m_tabOrder = panel.tabOrder();
    // The computed Sub Total, Tax and Total Due boxes are left out of the Tab order.
    m_tabOrder << txtBox[AdminFee] << txtBox[RentalFee] << txtBox[Accessories] << cmdTotals
               << txtBox[AmountPaid] << cmdSave << cmdClear;

    connect(cmdTotals, &QPushButton::clicked, this, [this] { subTotal(); });
    connect(cmdSave, &QPushButton::clicked, this, &NewAccountFrame::save);
    connect(cmdClear, &QPushButton::clicked, this, [this] {
        // Clear is ignored while a handler of the window is running.
        if (!HandlerGuard::isBusy(m_form))
            clear();
    });
}

std::optional<DocumentFigures> NewAccountFrame::subTotal()
{
    DocumentCharges charges;
    // The checks write the amounts they read into charges through the pointers. If any check
    // fails, the function returns before showTotals, so no box is changed.
    const bool read = runChecks({
        amountCheck(amountBox(AdminFee), &charges.adminFee),
        amountCheck(amountBox(RentalFee), &charges.rentalFee),
        amountCheck(amountBox(Accessories), &charges.accessories),
    });
    if (!read)
        return std::nullopt;
    return showTotals(charges);
}

AmountBox NewAccountFrame::amountBox(int box) const
{
    switch (box) {
    case AdminFee:
        return {.box = txtBox[AdminFee], .fieldName = QStringLiteral("Admin Fee")};
    case RentalFee:
        return {.box = txtBox[RentalFee],
                .fieldName = QStringLiteral("Rental Fee"),
                .notANumber = FeeInvalid};
    case Accessories:
        return {.box = txtBox[Accessories], .fieldName = QStringLiteral("Accessories")};
    case AmountPaid:
        return {.box = txtBox[AmountPaid], .fieldName = QStringLiteral("Amount Paid")};
    }
    // Only the four amount boxes above are valid here; any other index is undefined behaviour.
    Q_UNREACHABLE();
}

DocumentFigures NewAccountFrame::showTotals(const DocumentCharges &charges)
{
    const DocumentTotals totals = DocumentTotals::of(charges, gTaxRate);
    // With a tax rate of zero or less, the tax box shows "0.00" rather than a formatted amount.
    txtBox[Tax]->setText(gTaxRate > 0 ? formatAmount(totals.tax, Grouped) : QStringLiteral("0.00"));
    txtBox[AdminFee]->setText(formatAmount(charges.adminFee, Grouped));
    txtBox[RentalFee]->setText(formatAmount(charges.rentalFee, Grouped));
    txtBox[Accessories]->setText(formatAmount(charges.accessories, Grouped));
    txtBox[SubTotal]->setText(formatAmount(totals.subTotal, Grouped));
    txtBox[TotalDue]->setText(formatAmount(totals.totalDue, Grouped));
    // The amount paid is the entry that follows the totals.
    txtBox[AmountPaid]->setFocus(Qt::OtherFocusReason);
    return {charges, totals};
}

bool NewAccountFrame::validate(DocumentCharges *charges, Money *paid)
{
    // requiredBoxChecks names boxes by index, so it gets all the box pointers in index order.
    QList<TextBox *> boxes(txtBox.begin(), txtBox.end());
    QList<Check> checks = requiredBoxChecks(m_kind.required, boxes);
    // The unit check points the focus at the combo, since the picker has no box of its own.
    checks.append([this]() -> std::optional<CheckFailure> {
        if (!units->hasChoice())
            return CheckFailure{.field = cboUnit, .message = m_kind.unitMissing};
        return std::nullopt;
    });
    // This is placed before the amount check of the same box.
    checks.append(requireText(txtBox[RentalFee], m_kind.feeMissing));
    checks.append(amountCheck(amountBox(RentalFee), &charges->rentalFee));
    // Sub Total leaves the amount paid alone; the save stores it, so it reads here.
    checks.append(amountCheck(amountBox(AmountPaid), paid));
    // The other fees after it, in the order Sub Total reads them.
    checks.append(amountCheck(amountBox(AdminFee), &charges->adminFee));
    // The same three fees Sub Total reads, so the save's totals match the ones Sub Total would
    // show.
    checks.append(amountCheck(amountBox(Accessories), &charges->accessories));
    return runChecks(checks);
}

void NewAccountFrame::save()
{
    // If another handler of the window is already running, the guard is not entered and the save
    // returns at once.
    HandlerGuard guard(m_form);
    if (!guard.entered())
        return;
    if (!confirmEntries(guard))
        return;
    // The text is trimmed before validate, so the checks and the record see it trimmed.
    TrimFormText(m_form);
    // Each amount box is read once, by the checks; what is stored is what
    // they read, never the text the totals are then shown in.
    DocumentCharges charges;
    // Filled only by validate. The save stores this value, not the box text.
    Money paid;
    if (!validate(&charges, &paid))
        return;
    // The totals are worked out from the values the checks read and shown again. These figures
    // fill the amount array.
    const DocumentFigures figures = showTotals(charges);

    // The number is drawn only after every check has passed, so a refused save uses up no number.
    // If drawing fails, the save stops here.
    const std::optional<QString> number =
        drawNextNumber(m_kind.counter, SaveReads(NotSaved, vbCritical));
    if (!number)
        return;

    RecordValues values;
    values.account = *number;
    // All boxes go in index order, computed ones included, so the box indexes in the record layout
    // match.
    for (TextBox *box : txtBox)
        values.boxes.append(box->text());
    values.unitNo = units->unitNo();
    values.unitSize = units->unitSize();
    values.cycle = optCycle->chosen();
    const TextArray texts = buildRecord(m_kind.record, values);
    // The amounts come from the figures worked out above, and the amount paid from validate.
    AmountArray amounts(NewAccountAmount::Count);
    amounts[NewAccountAmount::AdminFee] = figures.charges.adminFee;
    amounts[NewAccountAmount::RentalFee] = figures.charges.rentalFee;
    amounts[NewAccountAmount::Accessories] = figures.charges.accessories;
    amounts[NewAccountAmount::SubTotal] = figures.totals.subTotal;
    amounts[NewAccountAmount::Tax] = figures.totals.tax;
    amounts[NewAccountAmount::TotalDue] = figures.totals.totalDue;
    amounts[NewAccountAmount::AmountPaid] = paid;

    QString failure;
    // The failure text the write reports is added to NotSaved. The focus returns to the amount
    // paid only if the message was shown.
    if (!tryWrite([&] { return m_kind.save(dataStore(), texts, datBox->date(), amounts); },
                  &failure)) {
        if (guard.tell(NotSaved + failure, vbCritical))
            txtBox[AmountPaid]->setFocus(Qt::OtherFocusReason);
        return;
    }

    // If the message cannot be shown, nothing after it runs: no clear, no signal, no print.
    if (!guard.tell(m_kind.savedMessage, vbInformation))
        return;
    // values.unitNo was taken before the clear. The signal that follows removes the unit from both
    // frames' lists.
    clear();
    emit unitLet(values.unitNo);
    // The window is hidden while the report for the new account number prints.
    hideForPrint(m_form);
    const PrintResult printed = PrintReport(m_kind.print, *number);
    // The window may have been closed while the print waited.
    if (!guard.windowAlive())
        return;
    // The window comes back with the first box focused.
    showAsActiveChild(m_form, txtBox[0], shownPreview(m_kind.print, printed));
}

void NewAccountFrame::clear()
{
    for (TextBox *box : txtBox)
        box->clear();
    optCycle->clearChoice();
    // The cycle returns to the same default the panel sets when it is built.
    optCycle->setChosen(defaultCycle());
    units->clearChoice();
    lblUnit->clear();
    // The start date resets to today.
    datBox->setDate(QDate::currentDate());
    txtBox[0]->setFocus(Qt::OtherFocusReason);
}

} // namespace tolvane
