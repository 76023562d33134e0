/*
 * Tests frmAboutTolvane against settings saved in a fresh fixture folder. `load` checks the title,
 * the icon, the version and maker labels, and the RTF description, both with the description file
 * present and without it. `link` stores a browser command in the fixture's registry and clicks
 * each of the two link labels. It then checks which program and arguments the fixture's process
 * starter recorded. A rejected address or an empty command must start nothing.
 */
#include "startupfixture.h"

#include "platform/pictures.h"

#include "datastore/installation.h"
#include "shell/frmAboutTolvane.h"

#include <QLabel>
#include <QTest>
#include <QTextEdit>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

namespace
{

// Returns the first label whose text matches exactly, or null. A null result makes the caller's
// QVERIFY fail.
QLabel *label(const QWidget &box, const QString &text)
{
    for (QLabel *l : box.findChildren<QLabel *>()) {
        if (l->text() == text)
            return l;
    }
    return nullptr;
}

} // namespace

class TestAboutBox : public QObject
{
    Q_OBJECT

private slots:
    void load_data()
    {
        QTest::addColumn<bool>("withFiles");
        QTest::newRow("with icon and text") << true;
        QTest::newRow("icon and text missing") << false;
    }
    void load()
    {
        QFETCH(bool, withFiles);
        // The fixture comes first because it sets the program folder that the settings and the box
        // read from.
        StartupFixture f;
        InstallationSettings settings;
        settings.makerWebAddress = QStringLiteral("https://www.corvel.example");
        settings.makerAddress1 = QStringLiteral("12 Quay Street");
        settings.makerAddress2 = QStringLiteral("Harbourtown, HT 40112");
        QVERIFY(settings.save(f.folder.path()));
        if (withFiles) {
            QDir(f.folder.path()).mkpath(QStringLiteral("text"));
            QFile rtf(f.path(QStringLiteral("text/About.rtf")));
            QVERIFY(rtf.open(QIODevice::WriteOnly));
            // The control word \b0 is followed by two spaces. The first space ends the control
            // word and the second is text, so the plain text reads "office software." with a
            // single space.
            rtf.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Self-storage \\b office\\b0  "
                      "software.\\par}");
        }

        frmAboutTolvane box;

        QCOMPARE(box.windowTitle(), QStringLiteral("About Tolvane"));
        // No icon file: the built-in icon stands in, as in every window.
        QVERIFY(!box.windowIcon().isNull());
        // The icons are compared as 32-pixel images because QIcon itself has no equality test.
        QCOMPARE(box.windowIcon().pixmap(32).toImage(), programIcon().pixmap(32).toImage());
        QVERIFY(label(box, QStringLiteral("Version 5.1.1")));
        QVERIFY(label(box, QStringLiteral("12 Quay Street")));
        QVERIFY(label(box, QStringLiteral("Harbourtown, HT 40112")));
        QVERIFY(label(box, QStringLiteral("https://www.corvel.example")));
        auto *text = box.findChild<QTextEdit *>();
        // Trimming means a trailing paragraph break from \par does not affect the comparison.
        QCOMPARE(text->toPlainText().trimmed(),
                 withFiles ? QStringLiteral("Self-storage office software.") : QString());
    }

    void link_data()
    {
        QTest::addColumn<QString>(
            "command"); // the registry's browser command; "<built-in>" keeps the default
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("started"); // program, then arguments; empty: nothing
        QTest::newRow("desktop opener")
            << "/usr/bin/xdg-open"
            << "https://www.corvel.example"
            << QStringList{u"/usr/bin/xdg-open"_s, u"https://www.corvel.example"_s};
        // The quoted path keeps its space as one program name. The option follows it, and the
        // address is added as the last argument.
        QTest::newRow("quoted program with an option")
            << u"\"/opt/web browser/bin/web\" --new-window"_s << u"http://corvel.example/tolvane"_s
            << QStringList{u"/opt/web browser/bin/web"_s, u"--new-window"_s,
                           u"http://corvel.example/tolvane"_s};
        // The whole address, including ';' and '$(', must reach the program as a single argument.
        QTest::newRow("shell characters stay in the one argument")
            << "/usr/bin/xdg-open"
            << "https://corvel.example/a?b=1;rm$(x)"
            << QStringList{u"/usr/bin/xdg-open"_s, u"https://corvel.example/a?b=1;rm$(x)"_s};
        // Only web addresses are opened. A file address starts nothing.
        QTest::newRow("not a web address") << "/usr/bin/xdg-open"
                                           << "file:///etc/passwd" << QStringList{};
        QTest::newRow("an option in place of an address") << "/usr/bin/xdg-open"
                                                          << "--help" << QStringList{};
        // With an empty command there is nothing to run, so a click starts nothing.
        QTest::newRow("no browser command") << ""
                                            << "https://www.corvel.example" << QStringList{};
    }
    void link()
    {
        QFETCH(QString, command);
        QFETCH(QString, address);
        QFETCH(QStringList, started);
        StartupFixture f;
        InstallationSettings settings;
        settings.makerWebAddress = address;
        QVERIFY(settings.save(f.folder.path()));
        // The command is stored as the key's default value, whose name is the empty string.
        Registry::setValue(Registry::HKEY_CLASSES_ROOT,
                           QStringLiteral("htmlfile\\shell\\open\\command"), QString(), command);
        frmAboutTolvane box;
        box.show();

        // Both labels do the same.
        for (const QString &text :
             {QStringLiteral("Click here to visit our web site at"), address}) {
            // The log is cleared before each label, so each click is judged on its own.
            f.started.clear();
            QLabel *link = label(box, text);
            QVERIFY2(link, qPrintable(text));
            QTest::mouseClick(link, Qt::LeftButton);
            if (started.isEmpty()) {
                QVERIFY(f.started.isEmpty());
            } else {
                // Exactly one process per click: a second start would fail here.
                QCOMPARE(f.started.size(), 1);
                QCOMPARE(f.started.first(), started);
            }
        }
    }
};

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
