#pragma once

#include "billing/chargestotals.h"
#include "forms/reportlist.h"
#include "reports/printreport.h"

#include <QFont>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <type_traits>

class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tolvane
{

class EnterTable;
class TextBox;

/**
 * One value label of an account panel: where the document's texts hold it,
 * its caption and what a pick puts into it.
 */
struct AccountLabel {
    int text; // a DocumentText position
    QString caption;
    /** The fields shown, joined by one blank; none: the picked row's key. */
    QStringList fields;
    QString toolTip{};
    bool centred = false;
};

/** A charge box that a pick fills with a stored amount of the account. */
struct BoxFill {
    int box; // a ChargeBox
    QString field;
    QString pattern;
};

/**
 * The account side of a statement or receipt window: the list of accounts,
 * where it comes from, and what a pick copies into the panel.
 */
struct AccountSide {
    QString listName;    // lvPrivate, lvCommercial
    QString listCaption; // the list's name to assistive technology
    QList<ListColumn> columns;
    QString keyField;
    std::function<RecordsetPtr(clsDataStore &)> read;
    QString emptyMessage;
    /** lblData(0) onwards; the postal code follows the state, on its row. */
    QList<AccountLabel> labels;
    QList<BoxFill> fills;
    /** The document carries the agent of the picked account (commercial accounts). */
    bool carriesAgent = false;
};

/** The private accounts as the statement and receipt windows list them. */
AccountSide privateAccountSide(const QString &postalCaption, const QList<BoxFill> &fills);

/** The commercial accounts; the receipt window's list adds the balance due. */
AccountSide commercialAccountSide(const QString &postalCaption, const QString &amountPattern,
                                  bool withBalanceDue, const QList<BoxFill> &fills);

/** Fonts and sizes of a billing window. */
struct BillingLooks {
    QString formName;
    QString title;
    QSize sizeTwips;
    QFont windowFont;
    QFont listFont;
    QFont captionFont;
    QFont valueFont;
    QFont totalsButtonFont;
    QString totalsCaption;
    TotalPatterns patterns;
    int rowHeight;
};

/** The save operation of a document: texts, amounts and the document's date. */
using SaveDocument =
    std::function<bool(clsDataStore &, const TextArray &, const AmountArray &, const QDate &)>;

/** What every statement and receipt window is configured with. */
struct BillingConfig {
    AccountSide side;
    BillingLooks looks;
    QString numberPrefix; // "P-0", "C-0"
    SaveDocument save;
    ReportCaller print;
};

/**
 * What the statement and receipt windows share: the account list on the
 * left, the panel of account labels, charge boxes and totals on the right,
 * the pick that fills the panel, and the list load.
 *
 * The account a document is written for is the one the panel shows: its
 * labels and the agent held at the pick, never a list row read later.
 */
class BillingWindow : public QWidget
{
    Q_OBJECT
public:
    ReportList *list = nullptr;
    /** The value labels: the account's, then sub total, tax, total due and what a window adds. */
    QList<QLabel *> lblData;
    /** The charge boxes and what a window adds. */
    QList<TextBox *> txtBox;
    QPushButton *cmdTotals = nullptr;

    /** The sub-total (0), tax (1) and total-due (2) labels. */
    QLabel *totalLabel(int index) const { return lblData.at(totalsIndex() + index); }
    /** The agent of the account the panel shows; empty when none is picked. */
    QString pickedAgent() const { return m_agent; }

protected:
    /** Takes the window's configuration: a BillingConfig or a window type's own that adds to it. */
    BillingWindow(std::shared_ptr<const BillingConfig> config, QWidget *parent);
    ~BillingWindow() override;

    /** The configuration as the window type's own, the type it was made with. */
    template <typename Config> const Config &configAs() const
    {
        static_assert(std::is_base_of_v<BillingConfig, Config>);
        return static_cast<const Config &>(*m_config);
    }

    // Handlers that wait nowhere but must not run while a save waits.
    void list_Pick(int row);
    void cmdTotals_Click();
    void cmdClear_Click();
    void cmdExit_Click();
    /** Empties the window as Clear does. */
    virtual void clearWindow() = 0;

    /**
     * Hands the document to the component; a call that fails counts as not
     * saved, and its report goes to failure.
     */
    bool saveDocument(const TextArray &texts, const AmountArray &amounts, QString *failure);

    /** Adds a row to the panel: the caption (or the widget standing for it) and the value. */
    void addPanelRow(QWidget *caption, QWidget *value);
    QLabel *makeCaption(const QString &text);
    QLabel *makeValueLabel(const QString &caption, Qt::Alignment alignment = Qt::AlignLeft);
    TextBox *makeBox(const QString &caption);
    /** The column on the right under the panel, for the window's buttons. */
    QVBoxLayout *rightColumn() const { return m_right; }
    EnterTable *enterTable() const { return m_enter; }
    ChargesTotals &charges() { return *m_charges; }
    /** Sets the window's title, icon and fixed size once its controls are in place. */
    void finishLayout();

    /** Fills the list anew from the component. */
    void LoadAccountList();
    /** Copies the picked row into the panel; -1 empties the boxes and totals only. */
    void fillFromRow(int row);
    /** Empties every value label, every box and the held agent. */
    void clearPanel();
    /**
     * The document's texts, count of them: the number, the account labels
     * and, when carried, the agent, each where DocumentText puts it; the
     * others empty.
     */
    TextArray documentTexts(const QString &number, int count) const;
    bool accountPicked() const;

private:
    /** The account list, as high as given. */
    void buildList(int height);
    /** The account's value labels and their captions in the panel. */
    void buildAccountLabels();
    /** The charge boxes, Totals and the total labels in the panel, and their totals. */
    void buildCharges();
    int totalsIndex() const { return int(m_config->side.labels.size()); }

    std::shared_ptr<const BillingConfig> m_config;
    QGridLayout *m_panel = nullptr;
    QVBoxLayout *m_right = nullptr;
    EnterTable *m_enter = nullptr;
    std::unique_ptr<ChargesTotals> m_charges;
    QString m_agent;
};

} // namespace tolvane
