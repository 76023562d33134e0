#include "forms/confirmentries.h"

#include "platform/msgbox.h"

#include <QTest>

using namespace tolvane;

class tst_ConfirmEntries : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { MsgBoxScript::uninstall(); }

    void answer_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("confirmed");

        QTest::newRow("yes confirms") << QList<int>{vbYes} << true;
        QTest::newRow("no does not") << QList<int>{vbNo} << false;
        // The box closed with Enter or Escape gives its default, No.
        QTest::newRow("no answer is No") << QList<int>{} << false;
    }

    void answer()
    {
        QFETCH(QList<int>, answers);
        QFETCH(bool, confirmed);

        MsgBoxScript::install(answers);
        QCOMPARE(confirmEntries(), confirmed);
        const QList<MsgBoxRecord> records = MsgBoxScript::takeRecords();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].prompt, QStringLiteral("Is everything correct? "));
        QCOMPARE(records[0].buttons(), int(vbYesNo));
        QCOMPARE(records[0].icon(), int(vbQuestion));
        QCOMPARE(records[0].defaultButton(), int(vbDefaultButton2));
    }
};

QTEST_MAIN(tst_ConfirmEntries)
#include "tst_confirmentries.moc"
