// The list windows of the menu on a large facility, each opened headless from
// the real main window's menu item as a click runs it (the check, the window,
// its fill), against the raw reads it makes:
//
//     bench_lists [--sizes 2000,20000,200000] [--rounds N] [--folder PREFIX]
//                 [--windows mnuManagePrivate,...] [--show-sql]
//
// A size is a number of units; a facility of that size lets half of them, to
// as many private as commercial renters, and holds two statements and two
// receipts per account. Installations are kept in PREFIX-<units> (default
// /tmp/tolvane-bench-lists-<units>) and reused.
//
// Windows: "Update Unit Numbers and Sizes", "Update Private Accounts",
// "Update Commercial Accounts", "Private Account Statements" and "Delete
// Private Invoices". Each is timed from its menu item to the filled window
// painted, its component made as the program makes it (the registered
// library), against its raw reads: the SQL texts the components ran for its
// check and its fill (traced once), run with the sqlite3 API on the
// connection the components share, every row stepped and every column read as
// text. The two alternate round by round; medians. Goals: within 1.5x the raw
// reads at 2k and 20k units, within 2x at 200k; a component made as a window
// makes it within 1 ms.
//
// Connection: at the smallest size, each window's open as the program opens
// it (its component made through the registered library shares the
// connection the run's components hold open) against the same open with its
// component handed that open connection (no settings read, no lookup, no
// check). Goal: within 1.2x. The two alternate round by round. Beside them,
// for reference and measured after them, the open with no connection open,
// as at start-up: a new connection, its key derived by SQLCipher. Each
// column says when its opens derived a key they should not have (counted
// where SQLCipher asks the crypto library, so the component library's
// connections count as the program's do).
//
// The installations hold the program's pictures (the window icon, the
// main window's background), which the windows load and paint as in a
// program folder.
//
// The unit window also keeps its figures of before: a header click that
// sorts the list by a column's text (its sorting switched on for this; goal
// under 0.5 s at 200,000 units), and the process's growth for the open window
// against the record set's own size (goal within 2x).

#include "benchsupport.h"

#include "tests/support/keyderivations.h"

#include "common/modGlobal.h"
#include "datastore/installation.h"
#include "facility/frmUpdateUnits.h"
#include "forms/reportlist.h"
#include "platform/comfactory.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "platform/registry.h"
#include "shell/frmMain.h"
#include "shell/menudispatch.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QMdiSubWindow>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <vector>

using namespace tolvane;

namespace
{

/** One list window of the menu. */
struct WindowCase {
    const char *menuName;
    const char *key; // the main window's registry key of the open window
    /** What the list shows, counted on the raw connection. */
    const char *listCount;
    /** The window has the unit box, which holds every unit. */
    bool unitBox;
};

const WindowCase Windows[] = {
    {"mnuUtilsUpdateUnits", "frmUpdateUnits", "SELECT count(*) FROM tblUnit", false},
    {"mnuManagePrivate", "frmUpdatePrivate", "SELECT count(*) FROM tblPrivate", true},
    {"mnuManageCommercial", "frmUpdateCommercial", "SELECT count(*) FROM tblCommercial", true},
    {"mnuBillingPrivate", "frmBillPrivate", "SELECT count(*) FROM tblPrivate", false},
    {"mnuDeletePrivateInvoices", "frmDeletePrvInvoice",
     "SELECT count(*) FROM tblInvoices WHERE Private = 'YES'", false},
};

QString g_prefix = QStringLiteral("/tmp/tolvane-bench-lists");
/** The windows measured: all, or those --windows names. */
std::vector<const WindowCase *> g_windows;

QString caption(const WindowCase &w)
{
    const MenuTarget *target = menuTarget(QString::fromLatin1(w.menuName));
    return target ? target->caption : QString::fromLatin1(w.menuName);
}

qint64 count(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw RuntimeError(0, QString::fromUtf8(sqlite3_errmsg(db)));
    const qint64 n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return n;
}

/** The reads components run while traced: every statement that returns rows, as run. */
struct Trace {
    QList<QByteArray> reads;

    static int onStatement(unsigned, void *context, void *statement, void *text)
    {
        auto *stmt = static_cast<sqlite3_stmt *>(statement);
        const char *sql = static_cast<const char *>(text);
        // A statement of a trigger comes as a comment; it is part of its statement.
        if (sql && sql[0] == '-' && sql[1] == '-')
            return 0;
        if (!sqlite3_stmt_readonly(stmt) || sqlite3_column_count(stmt) == 0)
            return 0;
        char *expanded = sqlite3_expanded_sql(stmt);
        const QByteArray run = QByteArray(expanded ? expanded : sqlite3_sql(stmt)).trimmed();
        sqlite3_free(expanded);
        // The schema reads are the openings' checks of the shared
        // connection, which stays traced while the components come and go.
        if (!run.toUpper().startsWith("PRAGMA") && !run.contains("sqlite_master"))
            static_cast<Trace *>(context)->reads.append(run);
        return 0;
    }
};

/**
 * An installation of the size, set up as the program finds its own: the
 * component library beside it (a link to the one built) and registered in a
 * registry of its own, so that windows make their components through the
 * real creation path, whatever that path keeps between components.
 */
class Facility
{
public:
    explicit Facility(int units) : m_folder(QStringLiteral("%1-%2").arg(g_prefix).arg(units))
    {
        bench::DataGenOptions options;
        options.units = units;
        options.privateAccounts = units / 4;
        options.commercialAccounts = units / 4;
        options.documents = 2 * units;
        m_store = bench::openInstallation(m_folder, options);
        if (count(raw(), "SELECT count(*) FROM tblInvoices") == 0 && units >= 4)
            throw RuntimeError(0, QStringLiteral("%1 holds no statements (made by an older "
                                                 "bench?): remove it and run again")
                                      .arg(m_folder));

        // The library built beside the benchmark, as the program loads it.
        const QString built =
            QDir(QCoreApplication::applicationDirPath()).filePath(InstallPath::Component);
        if (!QFileInfo(built).isFile())
            throw RuntimeError(0, QStringLiteral("the component library was not found"));
        const QString library = QDir(m_folder).filePath(InstallPath::Component);
        QFile::remove(library);
        if (!QFile::link(built, library))
            throw RuntimeError(0, QStringLiteral("cannot link %1").arg(library));
        for (const QString &picture : {InstallPath::Icon, InstallPath::Background}) {
            const QString target = QDir(m_folder).filePath(picture);
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::remove(target);
            if (!QFile::copy(QStringLiteral(TOLVANE_SOURCE_DIR "/resources/") + picture, target))
                throw RuntimeError(0, QStringLiteral("cannot copy %1").arg(picture));
        }
        use();
        QString error;
        if (!Com::RegisterServer(library, &error))
            throw RuntimeError(0, error);
    }

    /** Points the program's globals at this installation, components made as the program does. */
    void use() const
    {
        setProgramFolder(m_folder);
        Registry::setStoreFile(QDir(m_folder).filePath(QStringLiteral("registry.json")));
        Com::setFactoryOverride({});
        gBusinessName = QStringLiteral("Harbour Point Self Storage");
    }

    /** Components handed the open connection: nothing read, looked up or checked. */
    void useOpenConnection()
    {
        Com::setFactoryOverride([db = connection()](const QString &) {
            return std::shared_ptr<clsDataStore>(std::make_shared<SqlCipherDataStore>(db));
        });
    }

    /** Lets go the bench's own holds on the connection; the next use takes it up again. */
    void letGo()
    {
        m_store.reset();
        Com::setFactoryOverride({});
    }

    /** Components whose reads go into the trace. */
    void useTraced(Trace *trace) const
    {
        Com::setFactoryOverride([folder = m_folder, trace](const QString &) {
            std::shared_ptr<SqlCipherDataStore> store =
                SqlCipherDataStore::openInstallation(folder);
            sqlite3_trace_v2(store->database().handle(), SQLITE_TRACE_STMT, &Trace::onStatement,
                             trace);
            return std::shared_ptr<clsDataStore>(store);
        });
    }

    QString databasePath() const { return QDir(m_folder).filePath(InstallPath::Database); }
    sqlite3 *raw() { return store().database().handle(); }
    SqlCipherDataStore &store()
    {
        if (!m_store)
            m_store = SqlCipherDataStore::openInstallation(m_folder);
        return *m_store;
    }
    std::shared_ptr<Database> connection()
    {
        return Database::openShared(databasePath(),
                                    InstallationSettings::load(m_folder).databasePassword);
    }

private:
    QString m_folder;
    std::unique_ptr<SqlCipherDataStore> m_store;
};

QMdiSubWindow *openFrame(frmMain &main, const WindowCase &w)
{
    return main.child(QString::fromLatin1(w.key));
}

/** Counts the paints of a widget while it lives. */
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget *widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~PaintCount() override { m_widget->removeEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        m_count += event->type() == QEvent::Paint;
        return false;
    }

private:
    QWidget *m_widget;
    int m_count = 0;
};

/** Chooses the menu item and lets the window show its rows; returns its frame. */
QMdiSubWindow *chooseMenuItem(frmMain &main, const WindowCase &w)
{
    main.menuItem(QString::fromLatin1(w.menuName))->trigger();
    QMdiSubWindow *sub = openFrame(main, w);
    if (!sub)
        throw RuntimeError(0, QStringLiteral("%1 did not open").arg(caption(w)));
    // The pending events lay the window out and paint it, as the event loop
    // does after a click; a platform that has not painted its rows by then is
    // made to.
    auto *list = sub->widget()->findChild<ReportList *>();
    if (!list)
        throw RuntimeError(0, QStringLiteral("%1 has no list").arg(caption(w)));
    const PaintCount painted(list->viewport());
    QCoreApplication::processEvents();
    if (painted.count() == 0)
        sub->repaint();
    return sub;
}

void closeWindow(frmMain &main, const WindowCase &w)
{
    if (QMdiSubWindow *sub = openFrame(main, w))
        sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

/** Checks that the window shows what it should: its rows, and every unit in its unit box. */
void checkFilled(QMdiSubWindow *sub, const WindowCase &w, Facility &f)
{
    const auto *list = sub->widget()->findChild<ReportList *>();
    const qint64 rows = count(f.raw(), w.listCount);
    if (!list || list->rowCount() != rows)
        throw RuntimeError(0, QStringLiteral("%1 shows %2 rows, not %3")
                                  .arg(caption(w))
                                  .arg(list ? list->rowCount() : -1)
                                  .arg(rows));
    if (w.unitBox) {
        const auto *box = sub->widget()->findChild<QComboBox *>();
        const qint64 units = count(f.raw(), "SELECT count(*) FROM tblUnit");
        if (!box || box->count() != units)
            throw RuntimeError(0, QStringLiteral("%1's unit box holds %2 units, not %3")
                                      .arg(caption(w))
                                      .arg(box ? box->count() : -1)
                                      .arg(units));
    }
    if (!MsgBoxScript::takeRecords().isEmpty())
        throw RuntimeError(0, QStringLiteral("%1 showed a message").arg(caption(w)));
}

double openAndClose(frmMain &main, const WindowCase &w, Facility &f)
{
    QElapsedTimer t;
    t.start();
    QMdiSubWindow *sub = chooseMenuItem(main, w);
    const double ms = bench::msSince(t);
    checkFilled(sub, w, f);
    closeWindow(main, w);
    return ms;
}

/** The reads of a window, as its components ran them. */
QList<QByteArray> traceReads(frmMain &main, const WindowCase &w, Facility &f)
{
    Trace trace;
    f.useTraced(&trace);
    RenewDataStore(); // the main window's component, which the check reads through
    QMdiSubWindow *sub = chooseMenuItem(main, w);
    // The connection the traced components share stays open for the
    // components to come, and for the bench's own counts.
    sqlite3_trace_v2(f.raw(), 0, nullptr, nullptr);
    checkFilled(sub, w, f);
    closeWindow(main, w);
    f.use();
    gDataStore.reset(); // the traced components go before the trace does
    RenewDataStore();
    return trace.reads;
}

struct Figures {
    QString window;
    qint64 rows = 0;
    int reads = 0;
    double open = 0, raw = 0;
};

double goalAt(int units)
{
    return units >= 200000 ? 2.0 : 1.5;
}

void printTable(int units, const std::vector<Figures> &figures, double component)
{
    const double goal = goalAt(units);
    std::printf("%-30s %8s %5s %11s %10s %7s\n", "window", "rows", "reads", "menu->shown",
                "raw reads", "ratio");
    for (const Figures &r : figures) {
        const double ratio = r.open / r.raw;
        std::printf("%-30s %8lld %5d %9.1fms %8.1fms %6.2fx  %s (goal <= %.1fx)\n",
                    qPrintable(r.window), r.rows, r.reads, r.open, r.raw, ratio,
                    ratio <= goal ? "ok    " : "MISSED", goal);
    }
    std::printf("%-30s %36.2fms  (one component made as a window makes it; goal <= 1 ms) %s\n",
                "of each window", component, component <= 1.0 ? "ok" : "MISSED");
}

/** The unit window's header-click sort and its memory against its record set. */
void unitWindowExtras(frmMain &main, Facility &f, int units, int rounds)
{
    const WindowCase &w = Windows[0];
    if (std::find(g_windows.begin(), g_windows.end(), &w) == g_windows.end())
        return;
    bench::trimHeap();
    const qint64 before = bench::residentBytes();
    QMdiSubWindow *sub = chooseMenuItem(main, w);
    bench::trimHeap();
    const double growth = double(bench::residentBytes() - before);
    const double own = double(bench::recordsetBytes(*f.store().GetUnitList()));

    ReportList *list = qobject_cast<frmUpdateUnits *>(sub->widget())->lvUnits;
    list->setHeaderSorting(true);
    std::vector<double> sort;
    for (int i = 0; i < rounds; ++i) {
        const int column = i % 2 == 0 ? 1 : 2; // unit number, then size
        QElapsedTimer t;
        t.start();
        emit list->header()->sectionClicked(column);
        list->viewport()->repaint();
        sort.push_back(bench::msSince(t));
    }
    closeWindow(main, w);
    const double s = bench::median(sort);
    std::printf("unit window: header-click sort %.1f ms %s; growth %.1f MB for a record set of "
                "%.1f MB, %.2fx (goal <= 2x) %s\n",
                s,
                units < 200000 ? ""
                : s <= 500.0   ? "(goal < 500 ms) ok"
                               : "(goal < 500 ms) MISSED",
                growth / 1e6, own / 1e6, growth / own, growth <= 2 * own ? "ok" : "MISSED");
}

/**
 * Each window's open as the program opens it against the same open with its
 * component handed the open connection, and the open with none open.
 */
void connectionTable(frmMain &main, Facility &f, int units, int rounds)
{
    std::printf("\nat %d units, each open as is (its component shares the connection the run's "
                "components hold) against the same open with its component handed that "
                "connection\n",
                units);
    std::printf("%-30s %11s %11s %7s   %15s\n", "window", "as is", "handed", "ratio", "none open");
    // In the program a component of the library always holds its connection:
    // each window makes its own before the one it replaces goes. The handed
    // opens replace it with the bench's, so one is kept here, as the program
    // keeps one; without it every open as is would start on a connection
    // just opened, its pages not yet read and decrypted.
    for (const WindowCase *window : g_windows) {
        f.use();
        std::shared_ptr<clsDataStore> programs =
            Com::CreateObject(QString::fromLatin1(TOLVEX_CLASS_NAME));
        const WindowCase &w = *window;
        std::vector<double> asIs, handed, noneOpen;
        int asIsKeyed = 0, handedKeyed = 0, noneOpenKeyed = 0;
        auto keyedBy = [](int &keyed, const std::function<void()> &open) {
            const int before = tolvane::testing::keyDerivations();
            open();
            keyed += tolvane::testing::keyDerivations() - before;
        };
        auto timeAsIs = [&] {
            f.use();
            // The main window's component, made by the library as the program's is,
            // holds the library's connection open.
            RenewDataStore();
            keyedBy(asIsKeyed, [&] { asIs.push_back(openAndClose(main, w, f)); });
        };
        auto timeHanded = [&] {
            f.useOpenConnection();
            keyedBy(handedKeyed, [&] { handed.push_back(openAndClose(main, w, f)); });
        };
        for (int i = 0; i < rounds; ++i)
            bench::alternate(i, timeAsIs, timeHanded);
        // Apart from the two: every hold let go, the window opens as at
        // start-up, its component first (which the check reads through).
        programs.reset();
        for (int i = 0; i < rounds; ++i) {
            f.letGo();
            f.use();
            gDataStore.reset();
            keyedBy(noneOpenKeyed, [&] {
                QElapsedTimer t;
                t.start();
                RenewDataStore();
                chooseMenuItem(main, w);
                noneOpen.push_back(bench::msSince(t));
            });
            checkFilled(openFrame(main, w), w, f);
            closeWindow(main, w);
        }
        const double a = bench::median(asIs);
        const double h = bench::median(handed);
        std::printf("%-30s %9.1fms %9.1fms %6.2fx  %s %9.1fms (%.1fx)%s%s%s\n",
                    qPrintable(caption(w)), a, h, a / h, a / h <= 1.2 ? "ok    " : "MISSED",
                    bench::median(noneOpen), bench::median(noneOpen) / h,
                    asIsKeyed ? "  (as is keyed a connection!)" : "",
                    handedKeyed ? "  (handed keyed a connection: no baseline!)" : "",
                    noneOpenKeyed != rounds ? "  (none open did not key one each time!)" : "");
    }
    std::printf("(goal: as is within 1.2x handed)\n");
}

void run(int units, int rounds, bool connectionFigures, bool showSql)
{
    Facility f(units);
    std::printf("\n== %d units, %lld private and %lld commercial accounts, %lld statements ==\n",
                units, count(f.raw(), "SELECT count(*) FROM tblPrivate"),
                count(f.raw(), "SELECT count(*) FROM tblCommercial"),
                count(f.raw(), "SELECT count(*) FROM tblInvoices"));
    f.use();
    frmMain main;
    main.resize(1200, 900);
    main.show();
    QCoreApplication::processEvents();

    // Each window opened once first, so that what a window loads the first
    // time (fonts, styles) is not counted; that open shows what it reads.
    std::vector<QList<QByteArray>> reads;
    for (const WindowCase *w : g_windows) {
        reads.push_back(traceReads(main, *w, f));
        if (showSql) {
            std::printf("%s reads:\n", qPrintable(caption(*w)));
            for (const QByteArray &sql : reads.back())
                std::printf("    %s\n", sql.constData());
        }
    }

    const size_t windows = g_windows.size();
    std::vector<std::vector<double>> open(windows), raw(windows);
    std::vector<double> component;
    for (int i = 0; i < rounds; ++i) {
        for (size_t k = 0; k < windows; ++k) {
            auto timeRaw = [&] {
                QElapsedTimer t;
                t.start();
                for (const QByteArray &sql : reads[k])
                    bench::rawRead(f.raw(), sql, bench::RawValues::AsText);
                raw[k].push_back(bench::msSince(t));
            };
            auto timeOpen = [&] { open[k].push_back(openAndClose(main, *g_windows[k], f)); };
            bench::alternate(i + int(k), timeRaw, timeOpen);
        }
        QElapsedTimer t;
        t.start();
        bench::keep(qint64(Com::CreateObject(QString::fromLatin1(TOLVEX_CLASS_NAME)) != nullptr));
        component.push_back(bench::msSince(t));
    }

    std::vector<Figures> figures;
    for (size_t k = 0; k < windows; ++k)
        figures.push_back({caption(*g_windows[k]), count(f.raw(), g_windows[k]->listCount),
                           int(reads[k].size()), bench::median(open[k]), bench::median(raw[k])});
    printTable(units, figures, bench::median(component));
    unitWindowExtras(main, f, units, rounds);
    if (connectionFigures)
        connectionTable(main, f, units, rounds);
    // Closing the main window would end the program; it goes with this scope.
    gDataStore.reset();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption sizesOpt(QStringLiteral("sizes"),
                                      QStringLiteral("Facility sizes in units, comma-separated."),
                                      QStringLiteral("N,..."), QStringLiteral("2000,20000,200000"));
    const QCommandLineOption roundsOpt(QStringLiteral("rounds"),
                                       QStringLiteral("Rounds of each measurement."),
                                       QStringLiteral("N"), QStringLiteral("5"));
    const QCommandLineOption folderOpt(QStringLiteral("folder"),
                                       QStringLiteral("Prefix of the installations' folders."),
                                       QStringLiteral("PREFIX"), g_prefix);
    const QCommandLineOption windowsOpt(
        QStringLiteral("windows"),
        QStringLiteral("Only these windows, by menu item (mnuManagePrivate,...)."),
        QStringLiteral("NAME,..."));
    const QCommandLineOption sqlOpt(QStringLiteral("show-sql"),
                                    QStringLiteral("Print the reads of each window."));
    parser.addOptions({sizesOpt, roundsOpt, folderOpt, windowsOpt, sqlOpt});
    parser.process(app);
    g_prefix = parser.value(folderOpt);
    const int rounds = qMax(1, parser.value(roundsOpt).toInt());
    const std::vector<int> sizes = bench::sizesFrom(parser.value(sizesOpt));
    const QStringList only = parser.value(windowsOpt).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const WindowCase &w : Windows) {
        if (only.isEmpty() || only.contains(QString::fromLatin1(w.menuName)))
            g_windows.push_back(&w);
    }
    if (g_windows.empty()) {
        std::fprintf(stderr, "bench_lists: no such window\n");
        return 2;
    }
    if (sizes.empty() || sizes.front() < 4) {
        std::fprintf(stderr, "bench_lists: sizes of at least 4 units\n");
        return 2;
    }

    MsgBoxScript::install();
    std::printf("medians of %d rounds; a window from its menu item to its filled window "
                "painted, against the raw reads of the SQL its components ran\n",
                rounds);
    try {
        for (size_t i = 0; i < sizes.size(); ++i)
            run(sizes[i], rounds, i == 0, parser.isSet(sqlOpt));
    } catch (const RuntimeError &e) {
        std::fprintf(stderr, "bench_lists: %s\n", qPrintable(e.description()));
        return 1;
    }
    Com::setFactoryOverride({});
    MsgBoxScript::uninstall();
    return 0;
}
