#pragma once

#include "tolvex/sqlcipherdatastore.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tolvane::testing
{

/**
 * A throw-away installation for one test: a temporary program folder with a
 * tolvane.ini (a random password, mode 0600) and a new keyed database
 * tolv/tolv.tvx holding the tables and no rows.
 *
 * While it lives, the program folder (setProgramFolder) is this folder, the
 * registry is a file inside it, and Com::CreateObject (so RenewDataStore)
 * makes components on its database without a registered library. The
 * destructor puts all three back.
 *
 *     TestInstallation inst;
 *     auto store = inst.newDataStore();
 *     QVERIFY(store->AddUnit({"A1", "10X10", "U1", ""}, Money::fromCents(4500)));
 *
 * Windows that load pictures or rich texts need copyResources() first.
 */
class TestInstallation
{
public:
    TestInstallation();
    ~TestInstallation();
    TestInstallation(const TestInstallation &) = delete;
    TestInstallation &operator=(const TestInstallation &) = delete;

    /** False when the folder or its database could not be made (the test should fail). */
    bool isValid() const { return m_valid; }

    QString path() const { return m_dir.path(); }
    QString databasePath() const;
    QString password() const { return m_password; }

    /** A new component on this installation's database, as the factory makes one. */
    std::shared_ptr<SqlCipherDataStore> newDataStore() const;

    /** Copies the program's images/ and text/ resources into the folder; false when one fails. */
    bool copyResources() const;

    /**
     * Installs the built component library into the folder and registers it
     * in this installation's registry; from then on Com::CreateObject loads
     * it and makes components as the program does (their data layer the
     * library's own, not the test's). False, with a warning, when it fails.
     */
    bool installComponent() const;

private:
    QTemporaryDir m_dir;
    QString m_password;
    QString m_previousFolder;
    QString m_previousRegistry;
    bool m_valid = false;
};

/**
 * Whether a store took a part of a test's facility: done as it came, with a
 * warning naming the part when the store refused it.
 */
bool stored(bool done, const char *what);

} // namespace tolvane::testing
