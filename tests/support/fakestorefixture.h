#pragma once

#include "support/fakedatastore.h"

#include "common/modGlobal.h"
#include "platform/comfactory.h"
#include "platform/msgbox.h"

#include <memory>

namespace tolvane::testing
{

/**
 * Makes a test's store the program's data store and every component the
 * program creates meanwhile (a window renews its component as it opens), so
 * that no window reaches the component of an installation registered for
 * the user. For tests without a TestInstallation, which does the same for
 * its own database.
 */
inline void useAsDataStore(const std::shared_ptr<clsDataStore> &store)
{
    gDataStore = store;
    Com::setFactoryOverride([store](const QString &) { return store; });
}

/** The program has no data store again, and makes none of the test's. */
inline void stopUsingDataStore()
{
    Com::setFactoryOverride({});
    gDataStore.reset();
}

/**
 * While it lives, a fake component is the program's data store (as
 * useAsDataStore() makes it) and the message layer answers through its
 * script; the destructor takes both away.
 */
struct FakeStoreInUse {
    std::shared_ptr<FakeDataStore> store = std::make_shared<FakeDataStore>();

    FakeStoreInUse()
    {
        useAsDataStore(store);
        MsgBoxScript::install();
    }
    ~FakeStoreInUse()
    {
        MsgBoxScript::uninstall();
        stopUsingDataStore();
    }
};

} // namespace tolvane::testing
