#pragma once

#include "support/fakedatastore.h"

#include "common/modGlobal.h"
#include "platform/msgbox.h"

#include <memory>

namespace tolvane::testing
{

/**
 * While it lives, a fake component is the program's data store and the
 * message layer answers through its script; the destructor takes both away.
 */
struct FakeStoreInUse {
    std::shared_ptr<FakeDataStore> store = std::make_shared<FakeDataStore>();

    FakeStoreInUse()
    {
        gDataStore = store;
        MsgBoxScript::install();
    }
    ~FakeStoreInUse()
    {
        MsgBoxScript::uninstall();
        gDataStore.reset();
    }
};

} // namespace tolvane::testing
