#pragma once

#include "crossing.h"

#include <QString>

#include <exception>
#include <string>

namespace tolvane
{

/**
 * An error raised by a call, carrying a number and a description the way
 * the program's error handlers and the start-up error log report them.
 *
 * A failing read throws this instead of handing back an empty record set,
 * so that callers can tell "nothing found" from "could not look".
 */
class TOLVEX_EXPORT RuntimeError : public std::exception
{
public:
    RuntimeError(long number, QString description, QString source = QString())
        : m_number(number), m_description(std::move(description)), m_source(std::move(source)),
          m_what(m_description.toStdString())
    {
    }

    long number() const noexcept { return m_number; }
    const QString &description() const noexcept { return m_description; }
    const QString &source() const noexcept { return m_source; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    long m_number;
    QString m_description;
    QString m_source;
    std::string m_what;
};

/** Error numbers the program raises itself. */
namespace ErrorNumber
{
constexpr long InvalidProcedureCall = 5; // an argument the operation does not know
constexpr long Overflow = 6;
constexpr long TypeMismatch = 13;
constexpr long FileNotFound = 53;
constexpr long PathFileAccess = 75;
constexpr long CannotCreateObject = 429;    // class not registered or not creatable
constexpr long FileNotFoundDll = 48;        // component library cannot be loaded
constexpr long ItemNotFound = 3265;         // no field of that name in a record set
constexpr long NoCurrentRecord = 3021;      // record set at BOF or EOF
constexpr long DatabaseError = -2147467259; // the database refused or failed an operation
constexpr long ObjectClosed = 3704;         // operation on a closed record set
} // namespace ErrorNumber

} // namespace tolvane
