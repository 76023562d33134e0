#pragma once

#include "support/testinstallation.h"

#include "datastore/database.h"
#include "datastore/runtimeerror.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>

namespace tolvane::testing
{

/**
 * Fixtures of the unit window tests.
 *
 * A component on a test installation's database whose named operations fail
 * as a broken database would: they throw RuntimeError instead of answering.
 * Every other operation works as the real component does.
 *
 *     auto store = std::make_shared<FaultyDataStore>(inst, QSet<QString>{"FindUnitByNumber"});
 *     gDataStore = store;
 *
 * Only the operations overridden below can fail; add others as tests need them.
 */
class FaultyDataStore : public SqlCipherDataStore
{
public:
    static constexpr long FailureNumber = ErrorNumber::DatabaseError;
    static inline const QString FailureText = QStringLiteral("disk I/O error");

    FaultyDataStore(const TestInstallation &inst, QSet<QString> failing)
        : SqlCipherDataStore(Database::open(inst.databasePath(), inst.password())),
          m_failing(std::move(failing))
    {
    }

    RecordsetPtr FindUnitByNumber(const QString &unitNo) override
    {
        fail("FindUnitByNumber");
        return SqlCipherDataStore::FindUnitByNumber(unitNo);
    }
    RecordsetPtr GetLastUnitID() override
    {
        fail("GetLastUnitID");
        return SqlCipherDataStore::GetLastUnitID();
    }
    RecordsetPtr GetUnitList() override
    {
        fail("GetUnitList");
        return SqlCipherDataStore::GetUnitList();
    }
    RecordsetPtr GetOutOfServiceUnits() override
    {
        fail("GetOutOfServiceUnits");
        return SqlCipherDataStore::GetOutOfServiceUnits();
    }
    bool AddUnit(const TextArray &texts, Money rate) override
    {
        fail("AddUnit");
        return SqlCipherDataStore::AddUnit(texts, rate);
    }
    bool UpdateUnit(const TextArray &texts, Money rate) override
    {
        fail("UpdateUnit");
        return SqlCipherDataStore::UpdateUnit(texts, rate);
    }
    bool ReopenUnit(const QString &unitId) override
    {
        fail("ReopenUnit");
        return SqlCipherDataStore::ReopenUnit(unitId);
    }

private:
    void fail(const char *operation) const
    {
        if (m_failing.contains(QLatin1String(operation)))
            throw RuntimeError(FailureNumber, FailureText, QLatin1String(operation));
    }

    QSet<QString> m_failing;
};

/** One row of tblUnit as GetUnitList delivers it. */
struct StoredUnit {
    QString id, number, size, inService;
    qint64 rateCents = 0;
};

/** Every unit of the store, in the order GetUnitList delivers them. */
inline QList<StoredUnit> storedUnits(clsDataStore &store)
{
    QList<StoredUnit> units;
    const RecordsetPtr rs = store.GetUnitList();
    for (; !rs->eof(); rs->moveNext()) {
        units.append({rs->text(QStringLiteral("UnitID")), rs->text(QStringLiteral("UnitNo")),
                      rs->text(QStringLiteral("UnitSize")), rs->text(QStringLiteral("InService")),
                      rs->value(QStringLiteral("Rate")).value<Money>().cents()});
    }
    return units;
}

/** The stored unit with the identifier, or one with an empty identifier. */
inline StoredUnit storedUnit(clsDataStore &store, const QString &id)
{
    for (const StoredUnit &unit : storedUnits(store)) {
        if (unit.id == id)
            return unit;
    }
    return {};
}

/**
 * Stores units U1..Un numbered, ... with the size 10X10 and the
 * rate 45.00 plus one dollar per unit; the listed identifiers are then taken
 * out of service. Returns false when the store refused one.
 */
inline bool addUnits(clsDataStore &store, int count, const QStringList &outOfService = {})
{
    for (int i = 1; i <= count; ++i) {
        const QString number = QStringLiteral("A-%1").arg(i, 2, 10, QLatin1Char('0'));
        const QString id = QStringLiteral("U%1").arg(i);
        const Money rate = Money::fromCents(4500 + 100 * (i - 1));
        if (!store.AddUnit({number, QStringLiteral("10X10"), id, QString()}, rate))
            return false;
        if (outOfService.contains(id) &&
            !store.UpdateUnit(
                {id, number, QStringLiteral("10X10"), QStringLiteral("NO"), QString()}, rate))
            return false;
    }
    return true;
}

} // namespace tolvane::testing
