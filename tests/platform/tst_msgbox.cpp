// The message box as it is shown when no script answers it.

#include "platform/msgbox.h"
#include "platform/pictures.h"
#include "platform/programfolder.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tolvane;
using namespace Qt::StringLiterals;

namespace
{

/** What the box showed. */
struct Shown {
    // The fields are filled once, from the first visible box, by answerNextBox.
    QIcon windowIcon;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    bool seen = false;
};

/** Presses the default button of the next message box once it is up, noting what it showed. */
void answerNextBox(Shown &shown)
{
    // A heap timer polls every 10 ms, because MsgBox runs its own loop and returns only once the
    // box is answered.
    auto *timer = new QTimer;
    timer->setInterval(10);
    // shown is captured by reference, so it must outlive the box; the timer keeps polling until a
    // box appears.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &shown] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box || !box->isVisible())
                continue;
            // Recorded before the click, while the box still holds what it showed.
            shown = {box->windowIcon(), box->windowTitle(), box->text(), box->textFormat(), true};
            box->defaultButton()->click();
            // After the first box the timer deletes itself, so it answers exactly one box.
            timer->deleteLater();
            return;
        }
    });
    timer->start();
}

} // namespace

class tst_MsgBox : public QObject
{
    Q_OBJECT

private slots:
    void carriesTheProgramIcon_data()
    {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("answer");
        QTest::newRow("nothing found")
            << "No Private Statement Records Were Found! " << int(vbExclamation) << int(vbOK);
        // Style values add an icon to a button set; the default button answers, so Yes must be the
        // default of a Yes/No question.
        QTest::newRow("print question")
            << "Do you want to print this invoice now? " << int(vbQuestion + vbYesNo) << int(vbYes);
        // A style of 0 asks for no icon, yet the window icon must still be the program's.
        QTest::newRow("no icon of its own") << "Account Record Deleted! " << 0 << int(vbOK);
    }
    void carriesTheProgramIcon()
    {
        QFETCH(QString, prompt);
        QFETCH(int, style);
        QFETCH(int, answer);
        // A program folder without the icon file: the built-in icon stands in.
        QTemporaryDir folder;
        setProgramFolder(folder.path());
        // With no script installed, the box is really shown and must be answered by the timer.
        MsgBoxScript::uninstall();
        Shown shown;
        answerNextBox(shown);

        QCOMPARE(MsgBox(prompt, style), answer);

        QVERIFY(shown.seen);
        QCOMPARE(shown.title, u"Tolvane"_s);
        QCOMPARE(shown.text, prompt);
        QCOMPARE(shown.format, Qt::PlainText);
        QVERIFY(!shown.windowIcon.isNull());
        // Compared as 32-pixel images, since QIcon objects cannot be compared directly.
        QCOMPARE(shown.windowIcon.pixmap(32).toImage(), programIcon().pixmap(32).toImage());
        setProgramFolder(QString());
    }
};

QTEST_MAIN(tst_MsgBox)
#include "tst_msgbox.moc"
