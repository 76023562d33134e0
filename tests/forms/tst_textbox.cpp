/*
 * Tests TextBox's typing limit. The limit stops what the user can type, paste or grow by editing
 * keys, but it never cuts text the program sets. typingLimit sets program text, then replays a
 * small script of keys, selections and typed characters, and compares the result. pasteIsCut
 * checks that pasted text is cut to the limit.
 */
#include "forms/textbox.h"

#include "support/shownwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

class tst_TextBox : public QObject
{
    Q_OBJECT

private slots:
    void typingLimit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("programText");
        QTest::addColumn<QString>(
            "typed"); // '<' Backspace, '#' Delete, '^' Home, '>' Right, '*' all
        QTest::addColumn<QString>("result");

        QTest::newRow("typing stops at the limit") << 3 << QString() << u"abcde"_s << u"abc"_s;
        QTest::newRow("no limit") << 0 << QString() << u"abcde"_s << u"abcde"_s;
        QTest::newRow("program text is kept whole")
            << 3 << u"1250.00"_s << QString() << u"1250.00"_s;
        QTest::newRow("a longer program text cannot grow")
            << 3 << u"1250.00"_s << u"9"_s << u"1250.00"_s;
        // Two backspaces turn "1250.00" into "1250.". That is still longer than 3, so the 9 is
        // refused.
        QTest::newRow("shortening it stays possible, growing again not")
            << 3 << u"1250.00"_s << u"<<9"_s << u"1250."_s;
        // Four backspaces leave "1". Then x and 9 are typed to reach the limit of 3, and z is
        // refused.
        QTest::newRow("under the limit after shortening, typing resumes")
            << 3 << u"12345"_s << u"<<<<x9z"_s << u"1x9"_s;
        QTest::newRow("a letter typed inside the text goes to the caret")
            << 10 << u"Smth"_s << u"^>>i"_s << u"Smith"_s;
        QTest::newRow("typing over the selected text replaces it")
            << 10 << u"A-101"_s << u"*A-102"_s << u"A-102"_s;
        QTest::newRow("Delete removes the selected text") << 10 << u"A-101"_s << u"*#"_s << u""_s;
        // The first typed character replaces all five selected characters. Typing then continues
        // up to the limit of 5, giving "B-201" and dropping the last two 9s.
        QTest::newRow("a full box takes a replacement of its selection")
            << 5 << u"A-101"_s << u"*B-20199"_s << u"B-201"_s;
        QTest::newRow("a longer program text can be typed over")
            << 3 << u"1250.00"_s << u"*9.5"_s << u"9.5"_s;
        // Home and Right put the caret after A. The box is full, so x is refused. Backspace then
        // deletes the A, which proves the caret did not move.
        QTest::newRow("inside a full box typing stops, the caret stays")
            << 5 << u"A-101"_s << u"^>x<"_s << u"-101"_s;
    }

    void typingLimit()
    {
        QFETCH(int, limit);
        QFETCH(QString, programText);
        QFETCH(QString, typed);
        QFETCH(QString, result);

        Window window;
        auto *box = window.add(new TextBox);
        box->setTypingLimit(limit);
        QVERIFY(window.show());
        box->setFocus();
        // The text is set by the program after the focus is in the box, so the script's keys act
        // on it with the caret wherever setText leaves it.
        box->setText(programText);
        for (QChar c : typed) {
            if (c == u'<')
                QTest::keyClick(box, Qt::Key_Backspace);
            else if (c == u'#')
                QTest::keyClick(box, Qt::Key_Delete);
            else if (c == u'^')
                QTest::keyClick(box, Qt::Key_Home);
            else if (c == u'>')
                QTest::keyClick(box, Qt::Key_Right);
            else if (c == u'*')
                box->selectAll();
            else
                QTest::keyClicks(box, QString(c));
        }
        QCOMPARE(box->text(), result);

        // The limit holds for the user only, also after typing.
        const QString longer = u"a text much longer than any limit"_s;
        // Text set by the program is kept whole even after the user has typed.
        box->setText(longer);
        QCOMPARE(box->text(), longer);
    }

    void pasteIsCut()
    {
        Window window;
        auto *box = window.add(new TextBox);
        box->setTypingLimit(5);
        QVERIFY(window.show());
        QApplication::clipboard()->setText(u"hello world"_s);
        // On a platform without a working clipboard, the text does not come back, and the test is
        // skipped rather than failed.
        if (QApplication::clipboard()->text() != u"hello world"_s)
            QSKIP("no clipboard on this platform");
        box->setFocus();
        // The 11-character clipboard text is cut to its first 5 characters.
        QTest::keySequence(box, QKeySequence::Paste);
        QCOMPARE(box->text(), u"hello"_s);
    }
};

QTEST_MAIN(tst_TextBox)
#include "tst_textbox.moc"
