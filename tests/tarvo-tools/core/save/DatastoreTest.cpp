/*
 * Tests elements, the stores that list them and the records kept for them, up to a full round trip
 * through a save file. `Wallet` plays the element: it turns its coins into a record when the store
 * saves and is handed a record, or null, when the store initialises. Records are matched to
 * elements by guid, so tests set the guid by hand where two objects must share one. Stores hold
 * plain pointers to elements, which here are locals of the test.
 */
#include <regex>
#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Random.h"
#include "SaveTestFixture.h"
#include "tarvo-tools/core/save/datastores/StoreSaveable.h"

namespace DatastoreTests {

using namespace TarvoTools::Core::DesignPatterns::Datastores;

struct CoinSave : ElementSave {
    int coins = 0;
};

/// An element whose record is its coin count.
class Wallet : public ElementSaveable<CoinSave> {
public:
    int coins = 0;
    // Tells a record with zero coins from no record at all, which the coin count alone can't do.
    bool sawRecord = false;

protected:
    // A null record means that none could be used; the coins then keep the value they had.
    void FromElementSave(const CoinSave* record) override {
        sawRecord = record != nullptr;
        if (record) coins = record->coins;
    }
    CoinSave ToElementSave() const override {
        CoinSave record;
        record.coins = coins;
        return record;
    }
};

}  // namespace DatastoreTests

// The quoted name becomes the key in the saved JSON, so changing it would stop existing records
// from matching.
ENGINE_REGISTER_TYPE(DatastoreTests::CoinSave) { type.Field("coins", &DatastoreTests::CoinSave::coins); }

namespace DatastoreTests {
namespace {

using DatastoreTest = SaveTest;

TEST(Element, NewElementsGetDistinctCanonicalGuids) {
    // A fixed seed puts the engine's generator in a known state before the elements take their
    // guids.
    engine::Random::InitState(1);
    const Element a, b;
    EXPECT_TRUE(std::regex_match(a.Guid(), std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"))) << a.Guid();
    EXPECT_NE(a.Guid(), b.Guid());
    EXPECT_EQ(a.Name(), "Unnamed");
}

TEST(Element, CallbacksWaitForInitializeAndRunOnce) {
    Element element;
    std::vector<int> calls;
    element.AfterInitialization([&] { calls.push_back(1); });
    EXPECT_TRUE(calls.empty());
    element.Initialize();
    // The element is already initialised, so this callback runs at once. The second `Initialize`
    // repeats neither callback, which leaves 1, 2.
    element.AfterInitialization([&] { calls.push_back(2); });
    element.Initialize();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(Store, LookupsAreExactAndInListOrder) {
    Element first, second, third;
    first._name = "Gem";
    second._name = "Gem";
    third._name = "gem";
    Store<Element> store;
    store.elements = {&first, &second, &third};
    // Two elements are called "Gem" and the earlier one in the list wins; the other can still be
    // reached by its guid.
    EXPECT_EQ(store.GetElementByName("Gem"), &first);
    EXPECT_EQ(store.GetElementByName("gem"), &third);
    EXPECT_EQ(store.GetElementByGuid(second.Guid()), &second);
    EXPECT_EQ(store.GetElementByGuid("missing"), nullptr);
}

TEST(StoreSave, GetAndSetByGuid) {
    StoreSave save;
    // An unknown guid gives an empty string instead of an error.
    EXPECT_EQ(save.GetData("unknown"), "");
    save.SetData("g", "one");
    save.SetData("h", "other");
    // Overwrites the value in place: "g" keeps the first slot, so the size stays 2 and "h" is
    // still at index 1.
    save.SetData("g", "two");
    ASSERT_EQ(save.datas.size(), 2u);
    EXPECT_EQ(save.GetData("g"), "two");
    EXPECT_EQ(save.datas[1].Guid(), "h");
}

TEST_F(DatastoreTest, StoreSaveableKeepsElementRecordsInOneFile) {
    Wallet wallet;
    wallet.guid = "w-1";
    StoreSaveable<Wallet> store;
    store.saveName = "Wallets";
    store.elements = {&wallet};
    store.Initialize();
    // No file exists yet, so the element gets a null record, but it is initialised all the same.
    EXPECT_FALSE(wallet.sawRecord);
    EXPECT_TRUE(wallet.initialized);
    wallet.coins = 40;
    store.Save();
    // The record is JSON text stored as a string inside the outer JSON, hence the escaped quotes.
    EXPECT_EQ(ReadFile("Wallets.save"), R"({"datas":[{"guid":"w-1","value":"{\"coins\":40}"}]})");

    Wallet reloaded;
    reloaded.guid = "w-1";
    // A second store with the same save name and guid, but new objects, so the 40 coins can come
    // from nowhere but the file.
    StoreSaveable<Wallet> again;
    again.saveName = "Wallets";
    again.elements = {&reloaded};
    again.Initialize();
    EXPECT_TRUE(reloaded.sawRecord);
    EXPECT_EQ(reloaded.coins, 40);
}

TEST_F(DatastoreTest, ABrokenRecordIsReportedAndHandedOnAsNone) {
    // The outer JSON is valid and just the inner value is broken, so the failure belongs to this
    // one element and the error names its guid.
    WriteFile("Broken.save", R"({"datas":[{"guid":"w-2","value":"{coins"}]})");
    Wallet wallet;
    wallet.guid = "w-2";
    StoreSaveable<Wallet> store;
    store.saveName = "Broken";
    store.elements = {&wallet};
    store.Initialize();
    EXPECT_FALSE(wallet.sawRecord);
    EXPECT_TRUE(wallet.initialized);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "w-2"), 1u);
}

TEST(StoreSaveable, SaveNameDefaultsToAFreshGuid) {
    const StoreSaveable<Wallet> a, b;
    // A guid has 32 hex digits and 4 hyphens, 36 characters.
    EXPECT_EQ(a.saveName.size(), 36u);
    EXPECT_NE(a.saveName, b.saveName);
}

}  // namespace
}  // namespace DatastoreTests
