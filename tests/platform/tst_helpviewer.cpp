/*
 * Checks showHelp against the program folder. With no help file nothing opens; with the built CHM
 * copied into the folder's help subfolder, one HelpViewer window opens on the asked topic, or on
 * the archive's start page when the topic is empty or not in the archive. cleanup deletes the
 * viewer and clears the program folder after each test, so every case starts with no window.
 */
#include "platform/helpviewer.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace tolvane;

namespace
{

// The compiled help file of this build.
QString builtHelpFile()
{
    // The file name contains a space; the copy in each test uses the same name under help.
    return QDir(qEnvironmentVariable("TOLVANE_BUILD_BIN"))
        .filePath(QStringLiteral("help/tolvane help.chm"));
}

} // namespace

class TestHelpViewer : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Deletes the viewer so the next case starts without one.
        delete helpViewer();
        setProgramFolder(QString());
    }

    void missingFileShowsNothing()
    {
        QTemporaryDir folder;
        setProgramFolder(folder.path());
        showHelp();
        // Neither the start page nor a named topic may open a window without the file.
        showHelp(QStringLiteral("adding units.htm"));
        QVERIFY(!helpViewer());
    }

    void opensPages_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("page");
        QTest::newRow("start page") << ""
                                    << "";
        QTest::newRow("topic") << "adding units.htm"
                               << "/adding units.htm";
        QTest::newRow("topic with its own case") << "Utilities.htm"
                                                 << "/Utilities.htm";
        QTest::newRow("missing topic falls back") << "no such page.htm"
                                                  << "";
    }
    void opensPages()
    {
        QFETCH(QString, topic);
        QFETCH(QString, page);
        // Skipped rather than failed when the build made no help file.
        if (!QFile::exists(builtHelpFile()))
            QSKIP("the help file is not built");
        QTemporaryDir folder;
        setProgramFolder(folder.path());
        // QFile::copy does not create folders, so help is made first.
        QDir(folder.path()).mkdir(QStringLiteral("help"));
        QVERIFY(
            QFile::copy(builtHelpFile(), folder.filePath(QStringLiteral("help/tolvane help.chm"))));

        showHelp(topic);

        HelpViewer *viewer = helpViewer();
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        ChmArchive archive;
        QVERIFY(archive.open(folder.filePath(QStringLiteral("help/tolvane help.chm"))));
        // The start page is read from the same archive, so the test does not fix its name.
        const QString expected = page.isEmpty() ? archive.startPage() : page;
        QVERIFY(!expected.isEmpty());
        // Compared without case, so a topic asked for in one case matches a page stored in
        // another.
        QCOMPARE(viewer->currentPage().toLower(), expected.toLower());
        // The page was rendered, not just named: the browser holds some text.
        QVERIFY(!viewer->browser()->toPlainText().trimmed().isEmpty());

        // A second call reuses the one window.
        showHelp();
        QCOMPARE(helpViewer(), viewer);
    }
};

QTEST_MAIN(TestHelpViewer)
#include "tst_helpviewer.moc"
