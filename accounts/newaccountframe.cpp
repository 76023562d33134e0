#include "newaccountframe.h"

#include "common/modGlobal.h"
#include "platform/msgbox.h"
#include "platform/numberformat.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace tolvane
{

namespace
{

const QString NotSaved = QStringLiteral("Account Record was NOT Saved! ");
const QString FeeInvalid = QStringLiteral("The Rental Fee amount contains invalid characters! ") +
                           QStringLiteral("This field must contain numbers. ");
const QString Grouped = QStringLiteral("##,##0.#0");

/** The fee and total boxes, the same in both frames. */
void addFeeBoxes(std::array<AccountBox, NewAccountKind::BoxCount> &boxes)
{
    const Qt::Alignment right = Qt::AlignRight;
    boxes[11] = {QStringLiteral(" Admin Fee"), 10, right,
                 QStringLiteral(" Administration Fee if applicable ")};
    boxes[12] = {QStringLiteral(" Rental Fee"), 10, right};
    boxes[13] = {QStringLiteral(" Accessories"), 10, right, QStringLiteral(" Locks, boxes, etc. "),
                 true};
    boxes[14] = {QString(), 10, right, QString(), false, true};
    boxes[15] = {QStringLiteral(" Tax"), 10, right, QString(), false, true};
    boxes[16] = {QStringLiteral(" TOTAL DUE"), 10, right, QString(), false, true};
    boxes[17] = {QStringLiteral(" Amount Paid"), 10, right};
    boxes[18] = {QStringLiteral(" Gate Combo"), 25, Qt::AlignLeft,
                 QStringLiteral(" Combination to main gate if applicable ")};
}

NewAccountKind buildPrivate()
{
    using namespace element;
    using R = RecordElement;
    NewAccountKind k;
    k.name = QStringLiteral("fraPrivate");
    k.letter = QStringLiteral("P");
    k.caption = QStringLiteral("[ Add Private Account ]");
    setRenterBoxes(k.boxes, false);
    addFeeBoxes(k.boxes);
    k.stateBox = 5;
    k.required = {
        {{0, 1, 2}, namesCheckMessage()},
        {{4, 5, 6, 7}, cityCheckMessage(QStringLiteral("Home Phone"))},
    };
    k.unitMissing = QStringLiteral("Please select a Unit Number! ");
    k.feeMissing = QStringLiteral("Please enter the rental fee amount! ");
    k.record = {of(R::Account),
                box(0),
                box(1),
                box(2),
                box(3),
                box(4),
                box(5, Casing::Upper),
                box(6, Casing::Upper),
                box(7),
                box(8),
                box(9, Casing::Lower),
                box(10),
                of(R::UnitNo),
                of(R::UnitSize),
                of(R::Cycle),
                of(R::FullName),
                box(18, Casing::Upper),
                of(R::Unset)};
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
    using R = RecordElement;
    NewAccountKind k;
    k.name = QStringLiteral("fraCommercial");
    k.letter = QStringLiteral("C");
    k.caption = QStringLiteral("[ Add Commercial Account ]");
    setRenterBoxes(k.boxes, true);
    k.boxes[8].labelTooltip = true;
    addFeeBoxes(k.boxes);
    k.stateBox = 4;
    k.required = {
        {{0, 1}, QStringLiteral("Incomplete information in Company or Address fields! ")},
        {{3, 4, 5, 6}, cityCheckMessage(QStringLiteral("Telephone"))},
    };
    k.unitMissing = QStringLiteral("Please select the Unit Number! ");
    k.feeMissing = QStringLiteral("Please enter the Rental Fee amount! ");
    k.record = {of(R::Account),
                box(0),
                box(1),
                box(2),
                box(3),
                box(4, Casing::Upper),
                box(5, Casing::Upper),
                box(6),
                box(7),
                box(8),
                box(9, Casing::Lower),
                box(10),
                of(R::UnitNo),
                of(R::UnitSize),
                of(R::Cycle),
                box(18),
                of(R::Unset)};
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
    const QFont boxFont = windowFont(QStringLiteral("Arial"), 9.75);
    for (int i = 0; i < NewAccountKind::BoxCount; ++i) {
        txtBox[i] = makeAccountBox(kind.boxes[i], this);
        txtBox[i]->setObjectName(QStringLiteral("txt%1Box%2").arg(kind.letter).arg(i));
        txtBox[i]->setFont(boxFont);
    }
    txtBox[SubTotal]->setAccessibleName(QStringLiteral("Sub Total"));

    cboUnit = new QComboBox(this);
    cboUnit->setObjectName(QStringLiteral("cbo%1Box1").arg(kind.letter));
    cboUnit->setFont(boxFont);
    lblUnit = new QLabel(this);
    lblUnit->setFrameShape(QFrame::Box);
    lblUnit->setAlignment(Qt::AlignCenter);
    lblUnit->setFont(boxFont);
    units = new UnitPicker(cboUnit, lblUnit, txtBox[RentalFee], this);

    optCycle = new OptionGroup(QStringLiteral("[ Billing Cycle ]"), billingCycles(), this);
    optCycle->setObjectName(QStringLiteral("opt%1Cycle").arg(kind.letter));
    optCycle->setChosen(defaultCycle());
    datBox = makeStartDate(this);
    datBox->setObjectName(QStringLiteral("dat%1Box").arg(kind.letter));
    datBox->setFont(boxFont);

    const QFont buttonFont = windowFont(QStringLiteral("Arial"), 12);
    cmdTotals = makeButton(this, QStringLiteral("Sub Total"), buttonFont, 110);
    cmdSave = makeButton(this, QStringLiteral("Save"), buttonFont, 110);
    cmdClear = makeButton(this, QStringLiteral("Clear"), buttonFont, 110);
    cmdTotals->setObjectName(QStringLiteral("cmd%1Totals").arg(kind.letter));
    cmdSave->setObjectName(QStringLiteral("cmd%1Save").arg(kind.letter));
    cmdClear->setObjectName(QStringLiteral("cmd%1Clear").arg(kind.letter));

    // Top to bottom: the renter's boxes (state and postal code share a
    // row), the unit, the gate, the start date, then the fee rows with the
    // billing cycle at their right, and Save and Clear at the bottom.
    auto *grid = new QGridLayout(this);
    grid->setVerticalSpacing(3);
    int row = 0;
    auto addRow = [&](int box) {
        const AccountBox &layout = kind.boxes[box];
        QLabel *label = captionLabel(layout.caption, txtBox[box], this);
        if (layout.labelTooltip)
            label->setToolTip(layout.tooltip);
        grid->addWidget(label, row, 0);
        return label;
    };
    for (int i = 0; i <= 10; ++i) {
        addRow(i);
        if (i == kind.stateBox) {
            auto *pair = new QHBoxLayout;
            // Without its own spacing the row would take none (the grid's two
            // spacings differ): the caption between the boxes would touch both.
            pair->setSpacing(grid->horizontalSpacing());
            pair->addWidget(txtBox[i]);
            pair->addWidget(captionLabel(kind.boxes[i + 1].caption, txtBox[i + 1], this));
            pair->addWidget(txtBox[i + 1]);
            grid->addLayout(pair, row++, 1, 1, 2);
            ++i;
            continue;
        }
        grid->addWidget(txtBox[i], row++, 1, 1, 2);
    }
    grid->addWidget(captionLabel(QStringLiteral(" Unit Number"), cboUnit, this), row, 0);
    grid->addWidget(cboUnit, row++, 1);
    grid->addWidget(captionLabel(QStringLiteral(" Unit Size"), lblUnit, this), row, 0);
    grid->addWidget(lblUnit, row++, 1);
    addRow(Gate);
    grid->addWidget(txtBox[Gate], row++, 1);
    grid->addWidget(captionLabel(QStringLiteral(" Start Date"), datBox, this), row, 0);
    grid->addWidget(datBox, row++, 1);

    const int feeTop = row;
    for (int box : {AdminFee, RentalFee, Accessories, SubTotal, Tax, TotalDue, AmountPaid}) {
        if (box == SubTotal)
            grid->addWidget(cmdTotals, row, 0);
        else
            addRow(box);
        txtBox[box]->setFixedWidth(110);
        grid->addWidget(txtBox[box], row++, 1, Qt::AlignLeft);
    }
    grid->addWidget(optCycle, feeTop, 2, row - feeTop, 1, Qt::AlignTop);
    grid->addLayout(makeButtonRow({cmdSave, cmdClear}), row++, 0, 1, 3);
    grid->setColumnStretch(2, 1);

    auto *enter = new EnterTable(this);
    for (int i = 0; i < 10; ++i)
        enter->route(txtBox[i], txtBox[i + 1]);
    enter->route(txtBox[10], cboUnit);
    enter->route(txtBox[AdminFee], txtBox[RentalFee]);
    enter->route(txtBox[RentalFee], txtBox[Accessories]);
    enter->route(txtBox[Accessories], cmdTotals);
    for (int box : {SubTotal, Tax, TotalDue})
        enter->route(txtBox[box], nullptr);
    enter->route(txtBox[AmountPaid], cmdSave);
    enter->route(txtBox[Gate], datBox);

    connect(cmdTotals, &QPushButton::clicked, this, [this] { subTotal(); });
    connect(cmdSave, &QPushButton::clicked, this, &NewAccountFrame::save);
    connect(cmdClear, &QPushButton::clicked, this, [this] {
        if (!HandlerGuard::isBusy(m_form))
            clear();
    });
}

QList<QWidget *> NewAccountFrame::tabOrder() const
{
    QList<QWidget *> order;
    for (int i = 0; i <= 10; ++i)
        order.append(txtBox[i]);
    order << cboUnit << txtBox[Gate] << datBox << txtBox[AdminFee] << txtBox[RentalFee]
          << txtBox[Accessories] << cmdTotals << txtBox[AmountPaid] << cmdSave << cmdClear;
    return order;
}

std::optional<DocumentTotals> NewAccountFrame::subTotal()
{
    DocumentCharges charges;
    const bool read = runChecks({
        amountCheck(txtBox[AdminFee], QStringLiteral("Admin Fee"), QString(), &charges.adminFee),
        amountCheck(txtBox[RentalFee], QStringLiteral("Rental Fee"), FeeInvalid,
                    &charges.rentalFee),
        amountCheck(txtBox[Accessories], QStringLiteral("Accessories"), QString(),
                    &charges.accessories),
    });
    if (!read)
        return std::nullopt;

    const DocumentTotals totals = DocumentTotals::of(charges, gTaxRate);
    txtBox[Tax]->setText(gTaxRate > 0 ? formatAmount(totals.tax, Grouped) : QStringLiteral("0.00"));
    txtBox[AdminFee]->setText(formatAmount(charges.adminFee, Grouped));
    txtBox[RentalFee]->setText(formatAmount(charges.rentalFee, Grouped));
    txtBox[Accessories]->setText(formatAmount(charges.accessories, Grouped));
    txtBox[SubTotal]->setText(formatAmount(totals.subTotal, Grouped));
    txtBox[TotalDue]->setText(formatAmount(totals.totalDue, Grouped));
    txtBox[AmountPaid]->setFocus(Qt::OtherFocusReason);
    return totals;
}

bool NewAccountFrame::validate()
{
    QList<TextBox *> boxes(txtBox.begin(), txtBox.end());
    QList<Check> checks = requiredBoxChecks(m_kind.required, boxes);
    checks.append([this]() -> std::optional<CheckFailure> {
        if (!units->hasChoice())
            return CheckFailure{.field = cboUnit, .message = m_kind.unitMissing};
        return std::nullopt;
    });
    checks.append(requireText(txtBox[RentalFee], m_kind.feeMissing));
    checks.append(amountCheck(txtBox[RentalFee], QStringLiteral("Rental Fee"), FeeInvalid));
    // Sub Total leaves the amount paid alone; the save stores it, so it reads here.
    checks.append(amountCheck(txtBox[AmountPaid], QStringLiteral("Amount Paid")));
    return runChecks(checks);
}

void NewAccountFrame::save()
{
    HandlerGuard guard(m_form);
    if (!guard.entered())
        return;
    if (!confirmEntries())
        return;
    TrimFormText(m_form);
    if (!validate())
        return;
    const std::optional<DocumentTotals> totals = subTotal();
    if (!totals)
        return;
    // validate() and subTotal() have refused every box that does not read, so these read.
    auto amountOf = [this](int box) { return Money::parse(txtBox[box]->text()).value; };

    const std::optional<QString> number = drawNextNumber(m_kind.counter);
    if (!number)
        return;

    RecordValues values;
    values.account = *number;
    for (TextBox *box : txtBox)
        values.boxes.append(box->text());
    values.unitNo = units->unitNo();
    values.unitSize = units->unitSize();
    values.cycle = optCycle->chosen();
    const TextArray texts = buildRecord(m_kind.record, values);
    const AmountArray amounts = {
        amountOf(AdminFee), amountOf(RentalFee), amountOf(Accessories), totals->subTotal,
        totals->tax,        totals->totalDue,    amountOf(AmountPaid),  Money()};

    bool saved = false;
    QString failure;
    try {
        saved = m_kind.save(dataStore(), texts, datBox->date(), amounts);
    } catch (const RuntimeError &error) {
        failure = QStringLiteral("\r\n\r\n") + errorReportText(error) + QLatin1Char(' ');
    }
    if (!saved) {
        MsgBox(NotSaved + failure, vbCritical);
        txtBox[AmountPaid]->setFocus(Qt::OtherFocusReason);
        return;
    }

    MsgBox(m_kind.savedMessage, vbInformation);
    clear();
    emit unitLet(values.unitNo);
    hideForPrint(m_form);
    const PrintResult printed = PrintReport(m_kind.print, *number);
    // The window may have been closed while the print waited.
    if (!guard.windowAlive())
        return;
    showAsActiveChild(m_form, txtBox[0], shownPreview(m_kind.print, printed));
}

void NewAccountFrame::clear()
{
    for (TextBox *box : txtBox)
        box->clear();
    optCycle->clearChoice();
    optCycle->setChosen(defaultCycle());
    units->clearChoice();
    lblUnit->clear();
    datBox->setDate(QDate::currentDate());
    txtBox[0]->setFocus(Qt::OtherFocusReason);
}

} // namespace tolvane
