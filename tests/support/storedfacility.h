#pragma once

// A facility stored through the component, for the tests that open every
// menu window on it: which texts it holds is the test's, the records it
// holds are the same for all.

#include "datastore/records.h"
#include "support/testinstallation.h"

#include "common/modGlobal.h"
#include "platform/msgbox.h"
#include "reports/DataReport.h"

#include <functional>

namespace tolvane::testing
{

/** The texts a stored facility holds, asked for record by record. */
struct FacilityTexts {
    /** The business profile, texts 0 to 11. */
    TextArray profile;
    /** The number and the size of unit 1 to 6. */
    std::function<QString(int unit)> unitNo;
    std::function<QString(int unit)> unitSize;
    /** A new private account of the renter (1 or 2) on the unit, its number given. */
    std::function<TextArray(const QString &account, int unit, int renter)> renter;
    /** The new commercial account C-1 on unit 2. */
    std::function<TextArray()> company;
    /**
     * The texts of a statement or receipt of a private or the commercial
     * account, laid over the blank one that holds its number and account.
     */
    std::function<TextArray(TextArray blank, bool isPrivate)> document;
};

/**
 * Plain texts for a facility: the profile of the records fixtures, units
 * of sizes 10X10 and 10X20 in turn, renters Doe and Roe, the
 * company C-1 on A-02, and the documents as their blanks hold them.
 */
inline FacilityTexts plainFacilityTexts()
{
    const auto unitNo = [](int i) {
        return QStringLiteral("A-%1").arg(i, 2, 10, QLatin1Char('0'));
    };
    FacilityTexts texts;
    texts.profile = profile();
    texts.unitNo = unitNo;
    texts.unitSize = [](int i) {
        return i % 2 ? QStringLiteral("10X10") : QStringLiteral("10X20");
    };
    texts.renter = [unitNo](const QString &account, int unit, int renter) {
        return privateAccount(account, unitNo(unit), renter == 1 ? u"Doe" : u"Roe");
    };
    texts.company = [unitNo] { return commercialAccount(u"C-1", unitNo(2)); };
    texts.document = [](TextArray t, bool) { return t; };
    return texts;
}

/**
 * A facility of the profile, six units (two let, two vacant, one out of
 * service, one held by a locked-out renter), two private accounts and one
 * commercial, two private statements and one commercial, and a receipt of
 * each kind. While it lives it is the program's data store; the destructor
 * lets the globals go.
 */
struct StoredFacility {
    TestInstallation inst;
    std::shared_ptr<SqlCipherDataStore> store;

    /** Stores the facility; false, with a warning naming the part, when the store refused one. */
    bool fill(const FacilityTexts &texts)
    {
        if (!stored(inst.isValid() && inst.copyResources(), "the installation"))
            return false;
        store = inst.newDataStore();
        if (!stored(store->AddBusinessProfile(texts.profile, 0.05, cents(1500), 5), "the profile"))
            return false;
        gBusinessName = texts.profile.at(ProfileText::BusinessName);
        gTaxRate = 0.05;

        const auto unitId = [](int i) { return QStringLiteral("U%1").arg(i); };
        for (int i = 1; i <= 6; ++i) {
            if (!stored(store->AddUnit(unitRecord(texts.unitNo(i), unitId(i), texts.unitSize(i)),
                                       cents(4500)),
                        "a unit"))
                return false;
        }
        if (!stored(
                store->UpdateUnit(unitUpdate(unitId(5), texts.unitNo(5), u"NO", texts.unitSize(5)),
                                  cents(4500)),
                "the unit out of service"))
            return false;

        const QDate opened(2026, 11, 1);
        const TextArray locked = texts.renter(QStringLiteral("P-2"), 6, 2);
        if (!stored(
                store->SaveNewPrivateAccount(texts.renter(QStringLiteral("P-1"), 1, 1), opened,
                                             openingAmounts(10000)) &&
                    store->SaveNewPrivateAccount(locked, opened, openingAmounts(10000)) &&
                    store->SaveNewCommercialAccount(texts.company(), opened, openingAmounts(10000)),
                "an account"))
            return false;
        // The second renter is locked out, so that the locked-out report has a row.
        if (!stored(store->UpdatePrivateAccount(
                        privateUpdate(locked, texts.unitNo(6), u"YES", texts.unitNo(6)), opened,
                        cents(4500)),
                    "the lock-out"))
            return false;

        const QDate day(2026, 12, 1);
        const auto doc = [&](TextArray blank) {
            const bool isPrivate = blank.at(DocumentText::Account).startsWith(u'P');
            return texts.document(std::move(blank), isPrivate);
        };
        return stored(
                   store->SaveNewPrivateInvoice(doc(statement(u"P-01", u"P-1", QString())),
                                                statementAmounts(2000), day) &&
                       store->SaveNewCommercialInvoice(doc(statement(u"C-02", u"C-1", QString())),
                                                       statementAmounts(2000), day) &&
                       store->SaveNewPrivateInvoice(doc(statement(u"P-03", u"P-2", QString())),
                                                    statementAmounts(3000), day),
                   "a statement") &&
               stored(store->SaveNewPrivateReceipt(doc(receipt(u"P-01", u"P-1", QString())),
                                                   receiptAmounts(2000, 500), day) &&
                          store->SaveNewCommercialReceipt(doc(receipt(u"C-02", u"C-1", QString())),
                                                          receiptAmounts(2000, 500), day),
                      "a receipt");
    }

    ~StoredFacility()
    {
        MsgBoxScript::uninstall();
        DataReport::release();
        gDataStore.reset();
        gRecordset.reset();
        gBusinessName.clear();
        gTaxRate = 0;
    }
};

} // namespace tolvane::testing
