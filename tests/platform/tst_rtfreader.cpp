/*
 * Data-driven tests for readRtf and loadRtfFile. Each read_data row gives RTF bytes and the plain
 * text that readRtf must leave in a QTextDocument. A row may also give one character position, and
 * read() checks that character's format using a keyword from the look column. loadFile writes the
 * bytes to a temporary About.rtf, or writes no file for the missing marker. It then checks that
 * loadRtfFile returns success only for rich text, and that it replaces a QTextEdit's text only in
 * that case.
 */
#include "platform/rtfreader.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

using namespace tolvane;

class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    void read_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at");       // a character position to look at, -1 for none
        QTest::addColumn<QString>("look"); // what the character there looks like
        // A row with at set to -1 and an empty look checks only the plain text.
        QTest::newRow("plain") << QByteArray("{\\rtf1\\ansi Hello}") << "Hello" << -1 << "";
        QTest::newRow("paragraphs")
            << QByteArray("{\\rtf1 one\\par two\\par\nthree}") << "one\ntwo\nthree" << -1 << "";
        // Position 1 is the b between \b and \b0, so it must be bold while a and c are not.
        QTest::newRow("bold and off again")
            << QByteArray("{\\rtf1 a\\b b\\b0 c}") << "abc" << 1 << "bold";
        // Closing the group restores the format from before it, so b at position 1 must have
        // normal weight.
        QTest::newRow("group ends bold")
            << QByteArray("{\\rtf1 {\\b a}b}") << "ab" << 1 << "normal";
        QTest::newRow("italic") << QByteArray("{\\rtf1 \\i x}") << "x" << 0 << "italic";
        QTest::newRow("underline")
            << QByteArray("{\\rtf1 \\ul u\\ulnone v}") << "uv" << 0 << "underline";
        // \fs counts half points, so 28 must come out as 14.0 points.
        QTest::newRow("size in half points")
            << QByteArray("{\\rtf1\\fs28 big}") << "big" << 0 << "14pt";
        QTest::newRow("font table")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
                          "\\f1 code}")
            << "code" << 0 << "Courier New";
        QTest::newRow("colour table")
            << QByteArray("{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}\\cf1 red}") << "red" << 0
            << "#ff0000";
        // Each \' takes two hex digits as one byte of the Windows code page, and the space after
        // the first one stays in the text.
        QTest::newRow("hex characters in the Windows code page")
            << QByteArray("{\\rtf1 caf\\'e9 \\'93q\\'94}") << QString::fromUtf8("café “q”") << -1
            << "";
        QTest::newRow("unicode with its fallback skipped")
            << QByteArray("{\\rtf1\\uc1 \\u8364?5}") << QString::fromUtf8("€5") << -1 << "";
        QTest::newRow("negative unicode")
            << QByteArray("{\\rtf1 \\u-3913?}") << QString(QChar(char16_t(61623))) << -1 << "";
        QTest::newRow("escaped braces and backslash")
            << QByteArray("{\\rtf1 \\{a\\}\\\\}") << "{a}\\" << -1 << "";
        // None of the info, starred generator or stylesheet groups may add text, which leaves only
        // x.
        QTest::newRow("skipped destinations")
            << QByteArray("{\\rtf1{\\info{\\title T}}{\\*\\generator W;}{\\stylesheet{\\s0 N;}}x}")
            << "x" << -1 << "";
        // The final \par ends the paragraph with a newline, so the text is "mid\n", and position 0
        // reads the first block's alignment.
        QTest::newRow("centred paragraph") << QByteArray("{\\rtf1\\qc mid\\par}") << "mid\n"
                                           << 0 << "centred";
    }
    void read()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(QString, look);
        QTextDocument document;
        QVERIFY(readRtf(rtf, &document));
        QCOMPARE(document.toPlainText(), text);
        if (at < 0)
            return;
        QTextCursor cursor(&document);
        // charFormat gives the format of the character before the cursor, so moving to at + 1
        // reads the character at index at; in the bold row, at 1 gives position 2, which is the b.
        cursor.setPosition(at + 1);
        const QTextCharFormat f = cursor.charFormat();
        // Any look that matches none of the keywords below is a colour name compared with
        // QColor::name(), for example "#ff0000" in the colour table row.
        if (look == QLatin1String("bold"))
            QCOMPARE(f.fontWeight(), int(QFont::Bold));
        else if (look == QLatin1String("normal"))
            QCOMPARE(f.fontWeight(), int(QFont::Normal));
        else if (look == QLatin1String("italic"))
            QVERIFY(f.fontItalic());
        else if (look == QLatin1String("underline"))
            QVERIFY(f.fontUnderline());
        else if (look == QLatin1String("14pt"))
            QCOMPARE(f.fontPointSize(), 14.0);
        else if (look == QLatin1String("Courier New"))
            QCOMPARE(f.fontFamilies().toStringList(), QStringList{look});
        else if (look == QLatin1String("centred"))
            QCOMPARE(cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        else
            QCOMPARE(f.foreground().color().name(), look);
    }

    void loadFile_data()
    {
        QTest::addColumn<QByteArray>("content"); // "<missing>" for no file
        QTest::addColumn<bool>("loaded");
        QTest::newRow("rich text") << QByteArray("{\\rtf1 new}") << true;
        QTest::newRow("not rich text") << QByteArray("plain words") << false;
        QTest::newRow("missing file") << QByteArray("<missing>") << false;
    }
    void loadFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, loaded);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("About.rtf"));
        // For the missing marker nothing is written, so path names a file that does not exist in
        // the fresh temporary folder.
        if (content != "<missing>") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QTextEdit box;
        // Seeding "old" lets a failed load be shown to leave the box's text untouched.
        box.setPlainText(QStringLiteral("old"));
        QCOMPARE(loadRtfFile(&box, path), loaded);
        QCOMPARE(box.toPlainText(), loaded ? QStringLiteral("new") : QStringLiteral("old"));
    }
};

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
