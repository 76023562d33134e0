// Every source folder includes only the folders on the floors below it, so
// the layers of the program stay visible in its file tree.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

namespace
{

// Higher floors may include lower ones. The windows share one floor, where
// they may use the report printing beside them.
const QHash<QString, int> &floors()
{
    // Maps each folder to its floor. Four folders share floor 4, and folders not in this table are
    // not checked by allowed.
    static const QHash<QString, int> table{
        {QStringLiteral("datastore"), 0}, {QStringLiteral("platform"), 1},
        {QStringLiteral("common"), 2},    {QStringLiteral("forms"), 3},
        {QStringLiteral("facility"), 4},  {QStringLiteral("accounts"), 4},
        {QStringLiteral("billing"), 4},   {QStringLiteral("reports"), 4},
        {QStringLiteral("shell"), 5},
    };
    return table;
}

// Decides whether a file in folder from may include from folder to. For example, forms (3) may
// include common (2), but common may not include forms.
bool allowed(const QString &from, const QString &to)
{
    if (from == to)
        return true;
    // tolvex has no floor, so it is handled before the lookup and may include only datastore or
    // itself.
    if (from == QLatin1String("tolvex"))
        return to == QLatin1String("datastore");
    // An include naming a folder without a floor is not checked.
    if (!floors().contains(from) || !floors().contains(to))
        return true;
    const int a = floors().value(from);
    const int b = floors().value(to);
    // On one floor, only a floor-4 folder including reports passes: billing may include reports,
    // but reports may not include billing.
    if (a == b)
        return a == 4 && to == QLatin1String("reports");
    return b < a;
}

} // namespace

class tst_Floors : public QObject
{
    Q_OBJECT

private slots:
    void includesGoDownOnly()
    {
        // The datastore check fails at once when the source root is wrong or unset, so the test
        // never scans nothing and passes.
        const QDir root(qEnvironmentVariable("TOLVANE_SOURCE_DIR"));
        QVERIFY(root.exists(QStringLiteral("datastore")));
        // Lines are trimmed before matching. Only quoted includes that start with a lowercase
        // folder name are checked, not angle-bracket ones.
        static const QRegularExpression include(QStringLiteral("^#include \"([a-z]+)/"));
        QStringList wrong;
        int files = 0;
        QStringList folders = floors().keys();
        folders.append(QStringLiteral("tolvex"));
        for (const QString &folder : folders) {
            // Without the Subdirectories flag, only files directly inside each folder are read.
            QDirIterator it(root.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                            QDir::Files);
            while (it.hasNext()) {
                QFile file(it.next());
                QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
                ++files;
                while (!file.atEnd()) {
                    const QString line = QString::fromUtf8(file.readLine()).trimmed();
                    const QRegularExpressionMatch m = include.match(line);
                    if (m.hasMatch() && !allowed(folder, m.captured(1)))
                        wrong.append(root.relativeFilePath(file.fileName()) + QStringLiteral(": ") +
                                     line);
                }
            }
        }
        // Guards against a root that holds too few sources to prove anything.
        QVERIFY(files > 50);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(tst_Floors)
#include "tst_floors.moc"
