// "Update Unit Numbers and Sizes" of a large facility, opened headless from
// the real main window's menu item, against the component's two reads that
// it makes (the menu's check and the window's list), measured in the same
// rounds, which alternate:
//
//     bench_lists [units ...] [--rounds N] [--folder PREFIX]
//                                     (default 2000 20000 200000)
//
// Figures per size: the time from the menu item to the filled window shown
// (and, of it, the fresh component the window opens as it loads); the time of
// a header click that sorts the list by a column's text (the unit list keeps
// its order, so its sorting is switched on for this); and the process's
// growth for the open window against the record set's own size. Goals: the
// fill within 1.5x the reads, the sort of 200,000 rows under 0.5 s, the
// growth within 2x the record set. Installations are kept in
// PREFIX-<units> (default /tmp/tolvane-bench-lists-<units>) and reused.

#include "benchsupport.h"

#include "common/modGlobal.h"
#include "facility/frmUpdateUnits.h"
#include "forms/reportlist.h"
#include "platform/comfactory.h"
#include "platform/programfolder.h"
#include "platform/registry.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMdiSubWindow>

#include <cstdio>
#include <functional>
#include <vector>

using namespace tolvane;

namespace
{

/** The program's globals and component factory pointed at the installation. */
void useInstallation(const QString &folder)
{
    setProgramFolder(folder);
    Registry::setStoreFile(QDir(folder).filePath(QStringLiteral("registry.json")));
    Com::setFactoryOverride([folder](const QString &) -> std::shared_ptr<clsDataStore> {
        return SqlCipherDataStore::openInstallation(folder);
    });
    gBusinessName = QStringLiteral("Harbour Point Self Storage");
}

/** The open "Update Unit Numbers and Sizes" window, or null. */
frmUpdateUnits *openWindow(frmMain &main)
{
    QMdiSubWindow *sub = main.child(QStringLiteral("frmUpdateUnits"));
    return sub ? qobject_cast<frmUpdateUnits *>(sub->widget()) : nullptr;
}

/** Chooses the menu item and lets the window show its rows. */
frmUpdateUnits *chooseMenuItem(frmMain &main)
{
    main.menuItem(QStringLiteral("mnuUtilsUpdateUnits"))->trigger();
    frmUpdateUnits *window = openWindow(main);
    if (!window)
        throw RuntimeError(0, QStringLiteral("the window did not open"));
    QCoreApplication::processEvents();
    window->lvUnits->viewport()->repaint();
    return window;
}

void closeWindow(frmMain &main)
{
    if (QMdiSubWindow *sub = main.child(QStringLiteral("frmUpdateUnits")))
        sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

/** A facility of the size: a unit in two let, half of those to private renters. */
QString g_prefix = QStringLiteral("/tmp/tolvane-bench-lists");

std::unique_ptr<SqlCipherDataStore> facility(int units, QString *folder)
{
    *folder = QStringLiteral("%1-%2").arg(g_prefix).arg(units);
    bench::DataGenOptions options;
    options.units = units;
    options.privateAccounts = units / 4;
    options.commercialAccounts = units / 4;
    return bench::openInstallation(*folder, options);
}

void run(int units, int rounds)
{
    // The window once open before on a small facility, so that what any
    // window loads the first time (fonts, styles) is not counted against the
    // list, and no large rows were freed just before.
    QString folder;
    facility(200, &folder);
    useInstallation(folder);
    frmMain main;
    main.resize(1200, 900);
    main.show();
    QCoreApplication::processEvents();
    chooseMenuItem(main);
    closeWindow(main);

    auto store = facility(units, &folder);
    useInstallation(folder);
    RenewDataStore();
    bench::trimHeap();
    const qint64 before = bench::residentBytes();
    chooseMenuItem(main);
    bench::trimHeap();
    const double growth = double(bench::residentBytes() - before);
    const double own = double(bench::recordsetBytes(*store->GetUnitList()));
    closeWindow(main);

    // Time: the window from the menu against the two reads it makes, and the
    // fresh component it opens, alternating.
    std::vector<double> fill, reads, component;
    auto timeReads = [&] {
        QElapsedTimer t;
        t.start();
        const RecordsetPtr check = store->GetUnitsByStatus(QStringLiteral("3"));
        const RecordsetPtr list = store->GetUnitList();
        reads.push_back(bench::msSince(t));
        if (list->recordCount() != units && check->recordCount() != units)
            throw RuntimeError(0, QStringLiteral("the reads found another number of units"));
    };
    auto timeFill = [&] {
        QElapsedTimer t;
        t.start();
        frmUpdateUnits *window = chooseMenuItem(main);
        fill.push_back(bench::msSince(t));
        if (window->lvUnits->rowCount() != units)
            throw RuntimeError(0, QStringLiteral("the list shows another number of units"));
        closeWindow(main);
    };
    for (int i = 0; i < rounds; ++i) {
        bench::alternate(i, timeReads, timeFill);
        QElapsedTimer t;
        t.start();
        bench::keep(qint64(SqlCipherDataStore::openInstallation(folder).get() != nullptr));
        component.push_back(bench::msSince(t));
    }

    // The header click: each click sorts the rows once, turning the direction.
    frmUpdateUnits *window = chooseMenuItem(main);
    window->lvUnits->setHeaderSorting(true);
    std::vector<double> sort;
    for (int i = 0; i < rounds; ++i) {
        const int column = i % 2 == 0 ? 1 : 2; // unit number, then size
        QElapsedTimer t;
        t.start();
        emit window->lvUnits->header()->sectionClicked(column);
        window->lvUnits->viewport()->repaint();
        sort.push_back(bench::msSince(t));
    }
    closeWindow(main);

    const double f = bench::median(fill);
    const double r = bench::median(reads);
    std::printf("%8d units: fill %8.1f ms, reads %8.1f ms, ratio %5.2fx (goal <= 1.5x) %s; "
                "of the fill, opening a component %.1f ms\n",
                units, f, r, f / r, f / r <= 1.5 ? "ok" : "MISSED", bench::median(component));
    std::printf("%8s        header-click sort %8.1f ms %s; growth %.1f MB for a record set of "
                "%.1f MB, %.2fx (goal <= 2x) %s\n",
                "", bench::median(sort),
                units < 200000                 ? ""
                : bench::median(sort) <= 500.0 ? "(goal < 500 ms) ok"
                                               : "(goal < 500 ms) MISSED",
                growth / 1e6, own / 1e6, growth / own, growth <= 2 * own ? "ok" : "MISSED");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<int> sizes;
    int rounds = 5;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--rounds") && i + 1 < argc)
            rounds = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (arg == QLatin1String("--folder") && i + 1 < argc)
            g_prefix = QString::fromLocal8Bit(argv[++i]);
        else
            sizes.push_back(arg.toInt());
    }
    if (sizes.empty())
        sizes = {2000, 20000, 200000};
    try {
        for (int units : sizes)
            run(units, rounds);
    } catch (const RuntimeError &e) {
        std::fprintf(stderr, "bench_lists: %s\n", qPrintable(e.description()));
        return 1;
    }
    Com::setFactoryOverride({});
    return 0;
}
