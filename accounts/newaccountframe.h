#pragma once

#include "accountform.h"
#include "renterpanel.h"

#include "datastore/documenttotals.h"
#include "forms/amountbox.h"
#include "forms/counters.h"
#include "forms/textbox.h"
#include "reports/printreport.h"

#include <QGroupBox>

#include <array>
#include <functional>
#include <optional>

class QPushButton;

namespace tolvane
{

/**
 * What sets one frame of the new-account window apart from the other:
 * captions, lengths and tooltips of its boxes, its checks and their texts,
 * the layout of its record, its counter, the save and the print.
 */
struct NewAccountKind {
    static constexpr int BoxCount = 19;

    QString name;    // fraPrivate, fraCommercial
    QString caption; // the frame's caption
    std::array<AccountBox, BoxCount> boxes;
    RenterPanelConfig renter;
    QList<RequiredBoxes> required;
    QString unitMissing;
    QString feeMissing;
    QList<RecordElement> record;
    NumberCounter counter;
    std::function<bool(clsDataStore &, const TextArray &, const QDate &, const AmountArray &)> save;
    QString savedMessage;
    ReportCaller print;

    static const NewAccountKind &privateAccount();
    static const NewAccountKind &commercialAccount();
};

/**
 * One frame of the new-account window: the renter panel (the renter's
 * details, the unit, billing cycle and start date, whose controls it
 * inherits), the opening fees with their totals, and Sub Total, Save and
 * Clear.
 */
class NewAccountFrame : public QGroupBox, public RenterControls
{
    Q_OBJECT
public:
    /** Box indexes the frame's handlers name. */
    enum Box {
        AdminFee = RenterBoxCount,
        RentalFee,
        Accessories,
        SubTotal,
        Tax,
        TotalDue,
        AmountPaid,
        Gate,
    };

    /** The frame of the kind; form is the window that holds it (hidden around the print). */
    NewAccountFrame(const NewAccountKind &kind, QWidget *form);

    const NewAccountKind &kind() const { return m_kind; }

    std::array<TextBox *, NewAccountKind::BoxCount> txtBox{};
    QPushButton *cmdTotals = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClear = nullptr;

    /** The frame's controls in their Tab order, options not included. */
    QList<QWidget *> tabOrder() const { return m_tabOrder; }

    /**
     * Reads the fee boxes, works out the totals and shows both; an amount box
     * that is not a number is refused (message, focus, text selected) and
     * nothing is changed.
     */
    std::optional<DocumentFigures> subTotal();
    void save();
    void clear();

signals:
    /** A save let the unit to the new account. */
    void unitLet(const QString &unitNo);

private:
    /** An amount box of the frame (a fee or the amount paid) as the checks read it. */
    AmountBox amountBox(int box) const;
    /** Shows the charges as read and their totals; the focus goes to the amount paid. */
    DocumentFigures showTotals(const DocumentCharges &charges);
    /** Runs the save's checks; the charges and the amount paid they read go to *charges, *paid. */
    bool validate(DocumentCharges *charges, Money *paid);

    const NewAccountKind &m_kind;
    QWidget *m_form;
    QList<QWidget *> m_tabOrder;
};

} // namespace tolvane
