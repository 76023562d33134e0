#include "sqlcipherdatastore.h"

#include <QFile>

#include <cstring>

using namespace tolvane;

namespace
{

void report(long *errorNumber, char *errorText, int errorTextSize, long number,
            const QString &description)
{
    if (errorNumber)
        *errorNumber = number;
    if (errorText && errorTextSize > 0) {
        const QByteArray text = description.toUtf8();
        const int n = int(qMin<qsizetype>(text.size(), errorTextSize - 1));
        std::memcpy(errorText, text.constData(), size_t(n));
        errorText[n] = '\0';
    }
}

} // namespace

/**
 * The component's entry point: opens the installation of the program folder
 * (its tolvane.ini and tolv/tolv.tvx). Returns a new instance the caller
 * owns, or null with the error number and description filled in.
 */
clsDataStore *tolvex_CreateDataStore(const char *programFolder, long *errorNumber, char *errorText,
                                     int errorTextSize)
{
    report(errorNumber, errorText, errorTextSize, 0, QString());
    try {
        const QString folder = programFolder ? QFile::decodeName(programFolder) : QString();
        return SqlCipherDataStore::openInstallation(folder).release();
    } catch (const RuntimeError &e) {
        report(errorNumber, errorText, errorTextSize, e.number(), e.description());
    } catch (const std::exception &e) {
        report(errorNumber, errorText, errorTextSize, ErrorNumber::CannotCreateObject,
               QString::fromUtf8(e.what()));
    }
    return nullptr;
}

// The factory's type must stay the one the program loads it as.
static_assert(std::is_same_v<decltype(&tolvex_CreateDataStore), CreateDataStoreFn>);
