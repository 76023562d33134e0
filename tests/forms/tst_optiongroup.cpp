/*
 * Checks that OptionGroup chooses its radio option by caption, ignoring the access-key ampersand,
 * and checks at most one option. An unknown or empty caption must clear every option. A click must
 * emit chosenChanged with the caption, and clearChoice must empty the choice.
 */
#include "forms/optiongroup.h"

#include "support/shownwindow.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

class tst_OptionGroup : public QObject
{
    Q_OBJECT

private slots:
    void optionGroup_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("checked");

        QTest::newRow("chosen by caption") << u"Monthly"_s << u"Monthly"_s << 1;
        QTest::newRow("access key ignored") << u"Annually"_s << u"Annually"_s << 2;
        QTest::newRow("unknown caption chooses none") << u"Fortnightly"_s << QString() << -1;
        QTest::newRow("empty caption chooses none") << QString() << QString() << -1;
    }

    void optionGroup()
    {
        QFETCH(QString, set);
        QFETCH(QString, chosen);
        QFETCH(int, checked);

        OptionGroup group(u"[ Billing Cycle ]"_s, {u"Weekly"_s, u"Monthly"_s, u"&Annually"_s});
        // Weekly is chosen first, so every row shows that the second call replaces or clears an
        // earlier choice.
        group.setChosen(u"Weekly"_s);
        group.setChosen(set);
        QCOMPARE(group.chosen(), chosen);
        // Only the option at index checked may be on; -1 means none.
        for (int i = 0; i < group.count(); ++i)
            QCOMPARE(group.option(i)->isChecked(), i == checked);
        QCOMPARE(group.accessibleName(), u"[ Billing Cycle ]"_s);
    }

    void optionGroupByClick()
    {
        Window window;
        auto *group = window.add(new OptionGroup(u"Locked Out"_s, {u"YES"_s, u"NO"_s}));
        QVERIFY(window.show());
        QSignalSpy changed(group, &OptionGroup::chosenChanged);
        QTest::mouseClick(group->option(0), Qt::LeftButton);
        QCOMPARE(group->chosen(), u"YES"_s);
        // The first argument of the first emission is the chosen caption, not its index.
        QCOMPARE(changed.value(0).value(0).toString(), u"YES"_s);
        group->clearChoice();
        QCOMPARE(group->chosen(), QString());
    }
};

QTEST_MAIN(tst_OptionGroup)
#include "tst_optiongroup.moc"
