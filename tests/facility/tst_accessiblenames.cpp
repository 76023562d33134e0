/*
 * Builds each facility window, with message boxes answered by a script, and gathers the widgets
 * that take input. Each input must resolve to a non-blank name through nameOf(). Each name listed
 * for that window must appear among the resolved names, compared exactly and with no order. The
 * window and the global data store are released at the end of each row.
 */
#include "facility/frmAddBusiness.h"
#include "facility/frmAddUnits.h"
#include "facility/frmUpdateBusiness.h"
#include "facility/frmUpdateUnits.h"
#include "facility/frmVacantUnits.h"

#include "common/modGlobal.h"
#include "platform/msgbox.h"
#include "support/testinstallation.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace tolvane;
using namespace tolvane::testing;

using WindowMaker = std::function<QWidget *()>;
// Registers the factory type so it can be carried in a QTest data column.
Q_DECLARE_METATYPE(WindowMaker)

/**
 * Every control of a facility window that takes input names itself to
 * assistive technology: by a caption label whose buddy it is, its own
 * accessible name, or, for an option button, its own caption.
 */
class tst_AccessibleNames : public QObject
{
    Q_OBJECT

    static QString nameOf(QWidget *control, const QList<QLabel *> &labels)
    {
        // Sources are tried in order: the accessible name first, then the text of a label whose
        // buddy is the control, then a radio button's caption. An empty result fails the test.
        if (!control->accessibleName().isEmpty())
            return control->accessibleName();
        for (QLabel *label : labels) {
            if (label->buddy() == control)
                return label->text();
        }
        if (auto *option = qobject_cast<QRadioButton *>(control))
            return option->text();
        return QString();
    }

private slots:
    void inputsCarryTheirCaptions_data()
    {
        QTest::addColumn<WindowMaker>("make");
        QTest::addColumn<QStringList>("expected"); // some of the names, in no order

        // The expected names keep the leading spaces the captions have, because the match is exact
        // and not trimmed.
        QTest::newRow("add units")
            << WindowMaker([] { return new frmAddUnits; })
            << QStringList{QStringLiteral(" Number or Name"), QStringLiteral(" Rate")};
        QTest::newRow("update units")
            << WindowMaker([] { return new frmUpdateUnits; })
            << QStringList{QStringLiteral(" Unit Number or Name"), QStringLiteral("YES")};
        // No names are listed, yet every input of this window must still resolve to a name.
        QTest::newRow("reopen units")
            << WindowMaker([] { return new frmVacantUnits; }) << QStringList{};
        // The two tax-rate spellings differ only by the leading space, and each must be present on
        // its own.
        QTest::newRow("first-use profile") << WindowMaker([] { return new frmAddBusiness; })
                                           << QStringList{QStringLiteral("* Business Name"),
                                                          QStringLiteral(" Select Tax Rate  =>"),
                                                          QStringLiteral("Select Tax Rate  =>")};
        QTest::newRow("profile update")
            << WindowMaker([] { return new frmUpdateBusiness; })
            << QStringList{QStringLiteral(" Late Payment Terms"), QStringLiteral(" FAX Phone")};
    }

    void inputsCarryTheirCaptions()
    {
        QFETCH(WindowMaker, make);
        QFETCH(QStringList, expected);

        TestInstallation inst;
        QVERIFY(inst.isValid());
        // The script answers any message box raised while the window is built and is removed
        // before the checks run.
        MsgBoxScript::install();
        std::unique_ptr<QWidget> window(make());
        MsgBoxScript::uninstall();

        const QList<QLabel *> labels = window->findChildren<QLabel *>();
        QList<QWidget *> inputs;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            // A line edit whose parent is a spin box is skipped, because the spin box itself is
            // counted as the input.
            const bool input = qobject_cast<QComboBox *>(w) || qobject_cast<QRadioButton *>(w) ||
                               qobject_cast<QAbstractSpinBox *>(w) ||
                               (qobject_cast<QLineEdit *>(w) &&
                                !qobject_cast<QAbstractSpinBox *>(w->parentWidget()));
            if (input)
                inputs.append(w);
        }
        QStringList names;
        for (QWidget *input : std::as_const(inputs)) {
            const QString name = nameOf(input, labels);
            // A nameless control is reported by its object name.
            QVERIFY2(!name.trimmed().isEmpty(), qPrintable(input->objectName()));
            names.append(name);
        }
        for (const QString &name : std::as_const(expected))
            QVERIFY2(names.contains(name), qPrintable(name));
        // The window is destroyed first, then the global store is released, so the next row starts
        // without either.
        window.reset();
        gDataStore.reset();
    }
};

QTEST_MAIN(tst_AccessibleNames)
#include "tst_accessiblenames.moc"
