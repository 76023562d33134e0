/*
 * Builds the shared body of the statement and receipt windows from a BillingConfig: an account
 * list on the left and, on the right, a grid panel of account value labels, charge boxes, a Totals
 * button and sub-total, tax and total-due labels. The config's AccountSide decides the list's
 * columns, how its rows are read, which fields each label shows and which stored amounts a pick
 * copies into boxes. lblData index i matches the side's label i up to the totals, and fillFromRow
 * and documentTexts rely on that to map labels to fields and DocumentText positions. The handlers
 * act only when their HandlerGuard reports entered().
 */
#include "billingwindow.h"

#include "common/modGlobal.h"
#include "forms/childwindow.h"
#include "forms/dataaccess.h"
#include "forms/entertable.h"
#include "forms/handlerguard.h"
#include "forms/textbox.h"
#include "forms/valuelabel.h"
#include "forms/windowstyle.h"
#include "platform/numberformat.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane
{

namespace
{

// Sizes are given in twips, at 15 to a pixel, and integer division truncates: 7455 gives 497
// pixels and 120 gives 8.
constexpr int pixels(int twips)
{
    return twips / 15;
}

const QColor CaptionColour(0, 0, 128);

/** The stored amount of a field, or nothing when the field holds none. */
std::optional<Money> amountOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>();
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional<Money>(Money::fromDouble(number)) : std::nullopt;
}

// These are the labels both sides share after account and name, in panel order. State is centred
// and must be directly followed by PostalCode, because buildAccountLabels puts the two on one row.
QList<AccountLabel> addressLabels(const QString &postalCaption)
{
    namespace T = DocumentText;
    return {
        {T::Address1,
         QStringLiteral(" Address"),
         {QStringLiteral("Add1")},
         QStringLiteral(" Street or P.O. Box ")},
        {T::Address2,
         QStringLiteral(" Address"),
         {QStringLiteral("Add2")},
         QStringLiteral(" Apartment, Suite, etc. ")},
        {T::City, QStringLiteral(" City"), {QStringLiteral("City")}},
        {T::State, QStringLiteral(" State / Prov"), {QStringLiteral("State")}, QString(), true},
        {T::PostalCode, postalCaption, {QStringLiteral("Zip")}},
        {T::UnitNo, QStringLiteral(" Unit Number"), {QStringLiteral("UnitID")}},
        {T::UnitSize, QStringLiteral(" Unit Size"), {QStringLiteral("UnitSize")}},
    };
}

} // namespace

// The Account label lists no fields, so a pick shows the row's PrivateID key in it. Name joins
// FName then LName with one blank. This side sets no emptyMessage.
AccountSide privateAccountSide(const QString &postalCaption, const QList<BoxFill> &fills)
{
    AccountSide side;
    side.listName = QStringLiteral("lvPrivate");
    side.listCaption = QStringLiteral("Private Accounts");
    const auto A = ColumnFormat::Amount;
    side.columns = {
        column("Account No", "PrivateID", 1440),
        column("Last Name", "LName", 2000),
        column("First Name", "FName", 2000),
        column("Address", "Add1", 2500),
        column("Address", "Add2", 2000),
        column("City", "City", 2500),
        column("State", "State", 750),
        column("Zip Code", "Zip", 1500),
        column("Home Phone", "Phone1", 1500),
        column("Work Phone", "Phone2", 1500),
        column("Email", "Email", 2500),
        column("Employer", "Employer", 2500),
        column("Admin", "AdminFee", 1200, Qt::AlignRight, A),
        column("Rental", "RentalFee", 1200, Qt::AlignRight, A),
        column("Accessory", "Accessory", 1440, Qt::AlignLeft, A),
        column("Billing Cycle", "Cycle", 1440),
        column("Unit Number", "UnitID", 1500),
        column("Unit Size", "UnitSize", 1500),
        column("Start Date", "StartDate", 2000, Qt::AlignLeft, ColumnFormat::ShortDate),
    };
    side.keyField = QStringLiteral("PrivateID");
    side.read = [](clsDataStore &ds) { return ds.GetPrivateAccounts(); };
    side.labels = {{DocumentText::Account, QStringLiteral(" Account No."), {}},
                   {DocumentText::Name,
                    QStringLiteral(" Name"),
                    {QStringLiteral("FName"), QStringLiteral("LName")}}};
    side.labels += addressLabels(postalCaption);
    side.fills = fills;
    return side;
}

AccountSide commercialAccountSide(const QString &postalCaption, const QString &amountPattern,
                                  bool withBalanceDue, const QList<BoxFill> &fills)
{
    AccountSide side;
    side.listName = QStringLiteral("lvCommercial");
    side.listCaption = QStringLiteral("Commercial Accounts");
    // Only the exact pattern "##,##0.#0" selects grouped amounts for the fee columns; any other
    // pattern gives plain amounts.
    const auto A = amountPattern == QLatin1String("##,##0.#0") ? ColumnFormat::GroupedAmount
                                                               : ColumnFormat::Amount;
    side.columns = {
        column("Account No", "CompanyID", 1440),
        column("Company Name", "Company", 2500),
        column("Address", "Add1", 2500),
        column("Address", "Add2", 2000),
        column("City", "City", 2000),
        column("State", "State", 750),
        column("Zip Code", "Zip", 1500),
        column("Telephone", "Phone1", 1500),
        column("Fax Phone", "FPhone", 1500),
        column("Agent Name", "Agent", 2000),
        column("Email", "Email", 2500),
        column("P O Number", "PONo", 1500),
        column("Admin Fee", "AdminFee", 1200, Qt::AlignRight, A),
        column("Rental Fee", "RentalFee", 1200, Qt::AlignRight, A),
        column("Accessories", "Accessory", 1200, Qt::AlignRight, A),
        column("Billing Cycle", "Cycle", 1440, Qt::AlignRight),
        column("Unit Number", "UnitID", 1500),
        column("Unit Size", "UnitSize", 1500),
        column("Start Date", "StartDate", 2000, Qt::AlignLeft, ColumnFormat::ShortDate),
    };
    // Balance Due is appended after Start Date, so every other column keeps its position.
    if (withBalanceDue)
        side.columns.append(column("Balance Due", "BalanceDue", 1440, Qt::AlignLeft, A));
    side.keyField = QStringLiteral("CompanyID");
    side.read = [](clsDataStore &ds) { return ds.GetCommercialAccounts(); };
    side.emptyMessage = QStringLiteral("No Commercial Account Records Were Found! ");
    side.labels = {{DocumentText::Account, QStringLiteral(" Account No."), {}},
                   {DocumentText::Name, QStringLiteral(" Company"), {QStringLiteral("Company")}}};
    side.labels += addressLabels(postalCaption);
    side.labels.append(
        {DocumentText::PONumber, QStringLiteral(" P.O. Number"), {QStringLiteral("PONo")}});
    side.fills = fills;
    // Because the agent is carried, fillFromRow holds the row's Agent field at each pick.
    side.carriesAgent = true;
    return side;
}

BillingWindow::BillingWindow(std::shared_ptr<const BillingConfig> config, QWidget *parent)
    : QWidget(parent), m_config(std::move(config))
{
    const BillingLooks &looks = m_config->looks;
    setObjectName(looks.formName);
    setFont(looks.windowFont);
    setWhiteBackground(this);

    // The client size is the looks' twips size, less 24 pixels of height. The list gets that
    // height less the top and bottom margins of 120 twips each. Example: 6000 twips gives 400 − 24
    // = 376, and the list is 376 − 16 = 360.
    const QSize client(pixels(looks.sizeTwips.width()), pixels(looks.sizeTwips.height()) - 24);
    buildList(client.height() - 2 * pixels(120));

    m_enter = new EnterTable(this);
    m_panel = new QGridLayout;
    m_panel->setHorizontalSpacing(3);
    m_panel->setVerticalSpacing(2);
    // Column 3 takes the spare width; it holds the postal code value on the state row and the end
    // of every spanning value.
    m_panel->setColumnStretch(3, 1);
    // Order matters: the account labels enter lblData before buildCharges appends the three total
    // labels, so totalsIndex(), the label count, points at the sub-total.
    buildAccountLabels();
    buildCharges();

    m_right = new QVBoxLayout;
    m_right->setSpacing(4);
    m_right->addLayout(m_panel);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(pixels(120), pixels(120), pixels(120), pixels(120));
    layout->setSpacing(pixels(120));
    layout->addWidget(list, 0, Qt::AlignTop);
    layout->addLayout(m_right, 1);
    setMinimumSize(client);

    connect(list, &ReportList::rowPicked, this, &BillingWindow::list_Pick);
    connect(cmdTotals, &QPushButton::clicked, this, &BillingWindow::cmdTotals_Click);
}

void BillingWindow::buildList(int height)
{
    const AccountSide &side = m_config->side;
    list = new ReportList(this);
    list->setObjectName(side.listName);
    list->setFont(m_config->looks.listFont);
    list->setColumns(side.columns);
    list->setKeyField(side.keyField);
    list->setHeaderSorting(true);
    list->setEmptyClickPicks(true);
    list->setAccessibleName(side.listCaption);
    list->setFixedSize(pixels(7455), height);
}

void BillingWindow::buildAccountLabels()
{
    const QList<AccountLabel> &labels = m_config->side.labels;
    // The first pass creates every value label, so that lblData index i matches labels[i] before
    // the second pass lays out the rows.
    for (const AccountLabel &row : labels) {
        QLabel *value = makeValueLabel(row.caption, row.centred ? Qt::AlignHCenter : Qt::AlignLeft);
        value->setToolTip(row.toolTip);
        lblData.append(value);
    }
    // The state and the postal code share a row, the code to the right.
    for (int i = 0; i < labels.size(); ++i) {
        QLabel *caption = makeCaption(labels.at(i).caption);
        if (labels.at(i).text == DocumentText::State) {
            Q_ASSERT(i + 1 < labels.size() && labels.at(i + 1).text == DocumentText::PostalCode);
            const int r = m_panel->rowCount();
            QLabel *postal = makeCaption(labels.at(i + 1).caption);
            m_panel->addWidget(caption, r, 0);
            m_panel->addWidget(lblData.at(i), r, 1);
            m_panel->addWidget(postal, r, 2);
            m_panel->addWidget(lblData.at(i + 1), r, 3);
            // Narrows the state value to 600 twips (40 pixels), leaving the row's width to the
            // postal caption and value.
            lblData.at(i)->setFixedWidth(pixels(600));
            // Skips the postal code, which is already placed on this row.
            ++i;
            continue;
        }
        addPanelRow(caption, lblData.at(i));
    }
}

void BillingWindow::buildCharges()
{
    const BillingLooks &looks = m_config->looks;
    // Captions are in ChargeBox order; their trimmed forms become the names handed to
    // ChargesTotals.
    static const char *const chargeCaptions[ChargeBoxCount] = {
        " Admin Fee", " Rental Fee", " Accessories", " Late Fee", " Past Due"};
    std::array<QLineEdit *, ChargeBoxCount> boxes{};
    std::array<QString, ChargeBoxCount> names;
    for (int i = 0; i < ChargeBoxCount; ++i) {
        // makeBox adds the box's row to the panel and names it from txtBox.size() before the
        // append, so the boxes become txtBox0 to txtBox4 in this order.
        txtBox.append(makeBox(QString::fromLatin1(chargeCaptions[i])));
        boxes[i] = txtBox.last();
        names[i] = QString::fromLatin1(chargeCaptions[i]).trimmed();
    }

    cmdTotals = new QPushButton(looks.totalsCaption, this);
    cmdTotals->setObjectName(QStringLiteral("cmdTotals"));
    cmdTotals->setFont(looks.totalsButtonFont);
    cmdTotals->setFixedHeight(looks.rowHeight + 2);
    std::array<QLabel *, 3> totals{};
    static const char *const totalCaptions[3] = {nullptr, " Tax", " TOTAL DUE"};
    for (int i = 0; i < 3; ++i) {
        // The sub-total label takes the Totals caption with its '&' mnemonic marker removed. Its
        // row shows the button itself in place of a caption.
        totals[i] = makeValueLabel(i == 0 ? QString(looks.totalsCaption).remove(QLatin1Char('&'))
                                          : QString::fromLatin1(totalCaptions[i]),
                                   Qt::AlignRight);
        lblData.append(totals[i]);
        addPanelRow(i == 0 ? static_cast<QWidget *>(cmdTotals)
                           : makeCaption(QString::fromLatin1(totalCaptions[i])),
                    totals[i]);
    }
    // ChargesTotals works on the boxes and the three total labels; compute and clearTotals below
    // go through it.
    m_charges = std::make_unique<ChargesTotals>(boxes, names, totals, looks.patterns);
}

BillingWindow::~BillingWindow() = default;

void BillingWindow::list_Pick(int row)
{
    HandlerGuard guard(this);
    if (guard.entered())
        fillFromRow(row);
}

void BillingWindow::cmdTotals_Click()
{
    HandlerGuard guard(this);
    if (guard.entered())
        charges().compute(gTaxRate);
}

void BillingWindow::cmdClear_Click()
{
    HandlerGuard guard(this);
    if (guard.entered())
        clearWindow();
}

void BillingWindow::cmdExit_Click()
{
    HandlerGuard guard(this);
    if (guard.entered())
        closeChildWindow(this);
}

bool BillingWindow::saveDocument(const TextArray &texts, const AmountArray &amounts,
                                 QString *failure)
{
    // The document is saved with today's date; tryWrite reports a failed write through failure.
    return tryWrite(
        [&] { return m_config->save(dataStore(), texts, amounts, QDate::currentDate()); }, failure);
}

void BillingWindow::addPanelRow(QWidget *caption, QWidget *value)
{
    const int r = m_panel->rowCount();
    m_panel->addWidget(caption, r, 0);
    // The value spans columns 1 to 3, the same width the state row splits among its value, the
    // postal caption and the postal value.
    m_panel->addWidget(value, r, 1, 1, 3);
}

QLabel *BillingWindow::makeCaption(const QString &text)
{
    QLabel *caption = borderedLabel(text, this);
    caption->setFont(m_config->looks.captionFont);
    caption->setFixedHeight(m_config->looks.rowHeight);
    setWhiteBackground(caption);
    setTextColour(caption, CaptionColour);
    return caption;
}

QLabel *BillingWindow::makeValueLabel(const QString &caption, Qt::Alignment alignment)
{
    QLabel *value = bordered(new ValueLabel(caption, this));
    value->setFont(m_config->looks.valueFont);
    value->setFixedHeight(m_config->looks.rowHeight);
    value->setAlignment(alignment | Qt::AlignVCenter);
    setBackgroundColour(value, palette().color(QPalette::Light));
    return value;
}

TextBox *BillingWindow::makeBox(const QString &caption)
{
    auto *box = new TextBox(this);
    box->setObjectName(QStringLiteral("txtBox%1").arg(txtBox.size()));
    box->setFont(m_config->looks.valueFont);
    // Charge entry is limited to 10 characters.
    box->setTypingLimit(10);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFixedHeight(m_config->looks.rowHeight);
    QLabel *label = makeCaption(caption);
    label->setBuddy(box);
    box->setAccessibleName(caption.trimmed());
    addPanelRow(label, box);
    return box;
}

void BillingWindow::finishLayout()
{
    setupChildWindow(this, m_config->looks.title);
}

void BillingWindow::LoadAccountList()
{
    list->load([this] { return m_config->side.read(dataStore()); }, m_config->side.emptyMessage);
}

void BillingWindow::fillFromRow(int row)
{
    Hourglass hourglass;
    for (TextBox *box : txtBox)
        box->clear();
    charges().clearTotals();
    if (row < 0)
        return;

    for (int i = 0; i < m_config->side.labels.size(); ++i) {
        const QStringList &fields = m_config->side.labels.at(i).fields;
        if (fields.isEmpty()) {
            // A label without fields shows the picked row's key.
            lblData.at(i)->setText(list->key(row));
            continue;
        }
        QStringList parts;
        for (const QString &field : fields)
            parts.append(list->fieldValue(row, field).toString());
        lblData.at(i)->setText(parts.join(QLatin1Char(' ')));
    }
    for (const BoxFill &fill : m_config->side.fills) {
        // A field holding no amount leaves its box empty rather than showing zero.
        const std::optional<Money> stored = amountOf(list->fieldValue(row, fill.field));
        txtBox.at(fill.box)->setText(stored ? formatAmount(*stored, fill.pattern) : QString());
    }
    // The agent is held at the pick, so a document written later uses this account's agent even if
    // the list changes meanwhile.
    m_agent = m_config->side.carriesAgent
                  ? list->fieldValue(row, QStringLiteral("Agent")).toString()
                  : QString();
}

void BillingWindow::clearPanel()
{
    for (QLabel *label : lblData)
        label->clear();
    for (TextBox *box : txtBox)
        box->clear();
    m_agent.clear();
}

TextArray BillingWindow::documentTexts(const QString &number, int count) const
{
    // count must exceed every DocumentText position the labels and the agent use; positions not
    // set here stay empty strings.
    TextArray texts(count);
    texts[DocumentText::Number] = number;
    for (int i = 0; i < m_config->side.labels.size(); ++i)
        texts[m_config->side.labels.at(i).text] = lblData.at(i)->text();
    if (m_config->side.carriesAgent)
        texts[DocumentText::Agent] = m_agent;
    return texts;
}

bool BillingWindow::accountPicked() const
{
    // lblData(0) is the Account label on both sides; its text is empty until a pick fills it and
    // again after clearPanel.
    return !lblData.at(0)->text().isEmpty();
}

} // namespace tolvane
