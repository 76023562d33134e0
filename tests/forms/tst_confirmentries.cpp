/*
 * Tests confirmEntries, which asks "Is everything correct?" as a Yes/No question with No as the
 * default. It returns true only when the answer is Yes and the window watched by the HandlerGuard
 * still exists. whileShown deletes the window while the box is up, to model a window closed during
 * the question.
 */
#include "forms/confirmentries.h"

#include "forms/handlerguard.h"
#include "platform/msgbox.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

using namespace tolvane;

class tst_ConfirmEntries : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { MsgBoxScript::uninstall(); }

    void answer_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("closedWhileAsked");
        QTest::addColumn<bool>("confirmed");

        QTest::newRow("yes confirms") << QList<int>{vbYes} << false << true;
        QTest::newRow("no does not") << QList<int>{vbNo} << false << false;
        // The box closed with Enter or Escape gives its default, No.
        QTest::newRow("no answer is No") << QList<int>{} << false << false;
        // What the window held went with it: there is nothing left to save.
        QTest::newRow("yes for a window closed meanwhile is No")
            << QList<int>{vbYes} << true << false;
    }

    void answer()
    {
        QFETCH(QList<int>, answers);
        QFETCH(bool, closedWhileAsked);
        QFETCH(bool, confirmed);

        QPointer<QWidget> window = new QWidget;
        // The guard deletes the window when the test ends. If the window was already deleted, the
        // QPointer is null and deleting null does nothing.
        const auto cleanup = qScopeGuard([&window] { delete window.data(); });
        // The HandlerGuard watches the window through a QPointer, which is how confirmEntries can
        // see that the window went away during the question.
        const HandlerGuard guard(window);
        MsgBoxScript::install(answers);
        if (closedWhileAsked)
            MsgBoxScript::whileShown([&window](const MsgBoxRecord &) { delete window.data(); });
        QCOMPARE(confirmEntries(guard), confirmed);
        const QList<MsgBoxRecord> records = MsgBoxScript::takeRecords();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].prompt, QStringLiteral("Is everything correct? "));
        // The box must offer Yes/No buttons, the question icon and No as the default, so Enter
        // alone never confirms.
        QCOMPARE(records[0].buttons(), int(vbYesNo));
        QCOMPARE(records[0].icon(), int(vbQuestion));
        QCOMPARE(records[0].defaultButton(), int(vbDefaultButton2));
    }
};

QTEST_MAIN(tst_ConfirmEntries)
#include "tst_confirmentries.moc"
