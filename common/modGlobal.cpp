#include "modGlobal.h"

#include "platform/comfactory.h"
#include "platform/pointer.h"
#include "platform/programfolder.h"
#include "platform/registry.h"
#include "platform/singleinstance.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace tolvane
{

std::shared_ptr<clsDataStore> gDataStore;
RecordsetPtr gRecordset;
QString gBusinessName;
double gTaxRate = 0.0;
QString gProcName;

bool RenewDataStore()
{
    try {
        gDataStore = Com::CreateObject(QString::fromLatin1(TOLVEX_CLASS_NAME));
        return true;
    } catch (const RuntimeError &) {
        return false;
    }
}

void CloseRecordset()
{
    if (!gRecordset)
        return;
    try {
        if (gRecordset->isOpen())
            gRecordset->close();
    } catch (...) {
        // A set that cannot be closed is released all the same.
    }
    gRecordset.reset();
}

namespace
{

bool insideEditor(const QWidget *widget)
{
    // The line edit of an editable combo box or a spin box belongs to that
    // control, which keeps its text as it is.
    for (const QWidget *p = widget->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p))
            return true;
        if (p->isWindow())
            break;
    }
    return false;
}

// Removes blanks at both ends of a document through a cursor, so that the
// formatting of what stays is kept.
void trimDocument(QTextDocument *document)
{
    const QString text = document->toPlainText();
    qsizetype lead = 0;
    while (lead < text.size() && text.at(lead) == QLatin1Char(' '))
        ++lead;
    if (lead == text.size()) {
        if (lead > 0) {
            QTextCursor all(document);
            all.select(QTextCursor::Document);
            all.removeSelectedText();
        }
        return;
    }
    qsizetype trail = 0;
    while (trail < text.size() && text.at(text.size() - 1 - trail) == QLatin1Char(' '))
        ++trail;
    if (trail > 0) {
        QTextCursor end(document);
        end.movePosition(QTextCursor::End);
        end.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, int(trail));
        end.removeSelectedText();
    }
    if (lead > 0) {
        QTextCursor start(document);
        start.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, int(lead));
        start.removeSelectedText();
    }
}

QString trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace

void TrimFormText(QWidget *window)
{
    if (!window)
        return;
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        if (insideEditor(box))
            continue;
        const QString trimmed = trimBlanks(box->text());
        if (trimmed != box->text())
            box->setText(trimmed);
    }
    for (QTextEdit *box : window->findChildren<QTextEdit *>())
        trimDocument(box->document());
    for (QPlainTextEdit *box : window->findChildren<QPlainTextEdit *>())
        trimDocument(box->document());
}

namespace
{

std::function<qint64()> &pauseClock()
{
    static std::function<qint64()> clock;
    return clock;
}

qint64 clockNow()
{
    return pauseClock() ? pauseClock()() : QDateTime::currentMSecsSinceEpoch();
}

qint64 wholeSecond(qint64 msecs)
{
    return msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);
}

} // namespace

void setPauseClock(std::function<qint64()> msecsSinceEpoch)
{
    pauseClock() = std::move(msecsSinceEpoch);
}

bool Pause(std::int16_t seconds)
{
    // Ends at the (n + 1)-th change of the clock's second after the start.
    // With the real clock the wait sleeps in the event loop until that
    // moment instead of testing the clock over and over, and it is bounded by
    // a monotonic deadline, so that a clock set backwards cannot stretch it.
    // An injected clock only moves when it is read, so it is read after every
    // round of pending events.
    const qint64 start = clockNow();
    const qint64 startSecond = wholeSecond(start);
    const qint64 endMs = (startSecond + qint64(seconds) + 1) * 1000;
    const qint64 budget = endMs - start;
    QElapsedTimer monotonic;
    monotonic.start();
    for (;;) {
        const qint64 now = clockNow();
        if (wholeSecond(now) - startSecond > seconds)
            return true;
        if (pauseClock()) {
            if (QCoreApplication::instance())
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            continue;
        }
        const qint64 left = std::min(budget - monotonic.elapsed(), endMs - now);
        if (left <= 0)
            return true;
        if (!QCoreApplication::instance()) {
            QThread::msleep(std::uint64_t(left));
            continue;
        }
        QEventLoop loop;
        QTimer::singleShot(int(left), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

namespace
{

std::function<void()> &shutDownHook()
{
    static std::function<void()> hook;
    return hook;
}

QList<std::function<void()>> &shutDownReleases()
{
    static QList<std::function<void()>> releases;
    return releases;
}

} // namespace

void setShutDownHook(std::function<void()> hook)
{
    shutDownHook() = std::move(hook);
}

void addShutDownRelease(std::function<void()> release)
{
    shutDownReleases().append(std::move(release));
}

void ShutDownProgram()
{
    std::fflush(nullptr);
    for (const auto &release : shutDownReleases()) {
        try {
            release();
        } catch (...) {
            // The program ends whatever a release does.
        }
    }
    CloseRecordset();
    gDataStore.reset();
    QDir::setCurrent(programFolder());
    setPointer(Pointer::Default);
    if (shutDownHook()) {
        shutDownHook()();
        return;
    }
    // The lock goes first, so that the next start finds no lock at all.
    SingleInstance::release();
    std::fflush(nullptr);
    // Ends here: no window's close handling runs, and nothing asks a question.
    ::_exit(0);
}

std::uint32_t SelectRootKey(std::int16_t hkcr, std::int16_t hkcc, std::int16_t hkcu,
                            std::int16_t hkdd, std::int16_t hklm, std::int16_t hkpd,
                            std::int16_t hku)
{
    using namespace Registry;
    const std::pair<std::int16_t, HKEY> order[] = {
        {hkcr, HKEY_CLASSES_ROOT}, {hkcc, HKEY_CURRENT_CONFIG}, {hkcu, HKEY_CURRENT_USER},
        {hkdd, HKEY_DYN_DATA},     {hklm, HKEY_LOCAL_MACHINE},  {hkpd, HKEY_PERFORMANCE_DATA},
        {hku, HKEY_USERS},
    };
    for (const auto &[flag, root] : order) {
        if (flag != 0)
            return root;
    }
    return 0;
}

QString ReadRegistryString(const QString &keyPath, const QString &valueName, std::int16_t hkcr,
                           std::int16_t hkcc, std::int16_t hkcu, std::int16_t hkdd,
                           std::int16_t hklm, std::int16_t hkpd, std::int16_t hku,
                           std::int16_t addBackslash)
{
    using namespace Registry;
    constexpr std::uint32_t BufferSize = 255;
    QByteArray buffer(int(BufferSize), ' ');
    std::uint32_t size = BufferSize;
    QString result;

    const HKEY root = SelectRootKey(hkcr, hkcc, hkcu, hkdd, hklm, hkpd, hku);
    HKEY key = 0;
    if (root != 0 &&
        RegOpenKeyExA(root, keyPath.toLatin1(), 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        if (RegQueryValueExA(key, valueName.toLatin1(), &buffer, &size) == ERROR_SUCCESS) {
            const QString text =
                size == 0 ? QString() : QString::fromLatin1(buffer.left(int(size) - 1));
            result = trimBlanks(text);
            if (addBackslash != 0 && !result.endsWith(QLatin1Char('\\')))
                result += QLatin1Char('\\');
        }
    }
    RegCloseKey(key);
    return result;
}

} // namespace tolvane
