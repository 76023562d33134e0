#pragma once

// What a window whose load fails leaves its constructor with.

#include "datastore/runtimeerror.h"

#include <QString>

#include <functional>

namespace tolvane::testing
{

/** The description of the error the call throws; empty when it throws none. */
inline QString thrownError(const std::function<void()> &call)
{
    try {
        call();
    } catch (const RuntimeError &error) {
        return error.description();
    }
    return QString();
}

} // namespace tolvane::testing
