#include "framework/text_dictionary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A load's text of count records "xKey<n>x value<n>..." (values long enough
// to need storage of their own as strings).
std::string recordsText(int count, const std::string& tag) {
    std::string text;
    for (int n = 0; n < count; ++n)
        text +=
            "xKey" + std::to_string(n) + "x " + tag + " value number " + std::to_string(n) + "\r";
    return text;
}

// Loads text as the preferences loader does: the dictionary takes the text
// and each value is a view into it.
void load(fw::TextDictionary& dictionary, std::string text) {
    const std::string_view bytes = dictionary.take(std::move(text));
    size_t begin = 0;
    while (begin < bytes.size()) {
        const size_t end = bytes.find('\r', begin);
        const std::string_view line = bytes.substr(begin, end - begin);
        const size_t blank = line.find(' ');
        dictionary.setDeferred(fw::TextDictionary::prepare(line.substr(0, blank)),
                               line.substr(blank + 1));
        begin = end + 1;
    }
}

// The values of recordsText(count, tag).
void expectValues(const fw::TextDictionary& dictionary, int count, const std::string& tag) {
    for (int n = 0; n < count; ++n) {
        EXPECT_EQ(dictionary.value("XKEY" + std::to_string(n) + "X"),
                  tag + " value number " + std::to_string(n))
            << n;
    }
}

// Values read as views hold through the index's growth, later sets and
// removals, and the storage the loads and sets leave unused is given back.
TEST(TextDictionary, ValuesSurviveGrowthAndUnusedStorageIsGivenBack) {
    fw::TextDictionary dictionary;
    load(dictionary, recordsText(3000, "first"));
    // Single sets, far more than the index had room for.
    for (int n = 0; n < 20000; ++n)
        dictionary.set("xOther" + std::to_string(n) + "x", std::string(40, 'a' + n % 26));
    EXPECT_EQ(dictionary.count(), 23000u);
    expectValues(dictionary, 3000, "first");
    EXPECT_EQ(dictionary.value("xother25x"), std::string(40, 'z'));

    // The same keys loaded again and again: each load's values replace the
    // last ones, whose text is then unused.
    for (int round = 0; round < 30; ++round)
        load(dictionary, recordsText(3000, "round " + std::to_string(round)));
    for (int n = 0; n < 20000; ++n)
        EXPECT_TRUE(dictionary.remove("xother" + std::to_string(n) + "x"));
    // A set after the loads gives back what no value shows any more.
    dictionary.set("xLastx", "last");
    EXPECT_EQ(dictionary.count(), 3001u);
    expectValues(dictionary, 3000, "round 29");
    EXPECT_EQ(dictionary.value("xLastx"), "last");
    EXPECT_LT(dictionary.heldBytes(), 4 * recordsText(3000, "round 29").size());
}

// A value set from the dictionary's own bytes is copied before any storage
// is given back, and a deferred value from outside the taken text is copied.
TEST(TextDictionary, ValuesFromItsOwnBytesOrElsewhereAreCopied) {
    fw::TextDictionary dictionary;
    load(dictionary, recordsText(2000, "own"));
    for (int n = 0; n < 2000; ++n) {
        const std::string key = "xKey" + std::to_string(n) + "x";
        // Each set replaces the value it copies: the old text grows unused.
        dictionary.set(key, *dictionary.find(key));
    }
    expectValues(dictionary, 2000, "own");

    {
        std::string elsewhere = "a value in a string of the caller's";
        dictionary.setDeferred(fw::TextDictionary::prepare("xElsewherex"), elsewhere);
        elsewhere.assign(elsewhere.size(), '#');
    }
    EXPECT_EQ(dictionary.value("xelsewherex"), "a value in a string of the caller's");
}

// A copy owns its values: the original may change or end; a move takes the
// values along and leaves the other dictionary empty.
TEST(TextDictionary, CopiesOwnTheirValuesAndMovesTakeThem) {
    auto original = std::make_unique<fw::TextDictionary>();
    load(*original, recordsText(500, "kept"));
    original->set("xSinglex", "single value that needs an allocation");
    fw::TextDictionary copy = *original;
    fw::TextDictionary assigned;
    assigned.set("xGonex", "gone");
    assigned = *original;

    original->set("xSinglex", "changed");
    original->clear();
    original.reset();
    for (const fw::TextDictionary* dictionary : {&copy, &assigned}) {
        EXPECT_EQ(dictionary->value("xsinglex"), "single value that needs an allocation");
        EXPECT_FALSE(dictionary->hasKey("xGonex"));
        EXPECT_EQ(dictionary->value("xKey499x"), "kept value number 499");
    }

    fw::TextDictionary moved = std::move(copy);
    EXPECT_EQ(copy.count(), 0u);  // NOLINT(bugprone-use-after-move): a move leaves it empty
    copy.set("xNewx", "a new value in the emptied dictionary");
    EXPECT_EQ(moved.value("xKey0x"), "kept value number 0");
    EXPECT_EQ(moved.value("xsinglex"), "single value that needs an allocation");
    EXPECT_FALSE(moved.hasKey("xNewx"));
    EXPECT_EQ(copy.value("xNewx"), "a new value in the emptied dictionary");
}

// setAt copies its value in and, like setDeferred and the placing of
// deferred sets, gives no storage back: views of values read before stay
// valid, so a caller that read the store once writes while it keeps them.
TEST(TextDictionary, WritesByPositionCopyTheValueAndMoveNoOtherValue) {
    fw::TextDictionary dictionary;
    load(dictionary, recordsText(5000, "loaded"));
    std::vector<std::string_view> views;
    dictionary.forEachPositioned([&](size_t position, std::string_view, std::string_view value) {
        EXPECT_EQ(position, views.size());
        views.push_back(value);
    });
    ASSERT_EQ(views.size(), 5000u);
    const std::vector<std::string> before(views.begin(), views.end());
    for (size_t k = 0; k < views.size(); k += 2) {
        auto value = std::make_unique<std::string>(std::string(200, 'w') + std::to_string(k));
        dictionary.setAt(k, *value);
        value.reset();
        dictionary.setDeferred(fw::TextDictionary::prepare("xNew" + std::to_string(k) + "x"),
                               std::string(100, 'n'));
    }
    EXPECT_EQ(dictionary.count(), 7500u);
    for (size_t k = 0; k < views.size(); ++k) {
        EXPECT_EQ(views[k], before[k]) << k;
        if (k % 2 == 0) {
            EXPECT_EQ(dictionary.valueAt(k), std::string(200, 'w') + std::to_string(k));
            EXPECT_EQ(dictionary.value("xKey" + std::to_string(k) + "x"), dictionary.valueAt(k));
        } else {
            EXPECT_EQ(dictionary.valueAt(k), before[k]);
        }
    }
    dictionary.set("xLastx", "last");
    EXPECT_EQ(dictionary.valueAt(2), std::string(200, 'w') + "2");
    EXPECT_EQ(dictionary.value("xKey1x"), "loaded value number 1");
}

// Values of another dictionary's go in without a copy once its storage is
// shared: they outlive that dictionary's clear, its give-backs and its end,
// the share is not counted as held, and the sharer's own give-back and
// copies keep them.
TEST(TextDictionary, ValuesOfASharedStorageOutliveTheDictionaryThatMadeIt) {
    auto other = std::make_unique<fw::TextDictionary>();
    load(*other, recordsText(3000, "other"));
    other->set("xSinglex", std::string(300, 's'));
    fw::TextDictionary sharer;
    load(sharer, recordsText(3000, "own"));
    const size_t held = sharer.heldBytes();
    sharer.shareStorageOf(*other);
    sharer.shareStorageOf(*other);
    sharer.shareStorageOf(sharer);
    EXPECT_EQ(sharer.heldBytes(), held);

    // Every other key's value set in place, and new keys deferred.
    for (int n = 0; n < 3000; n += 2) {
        const std::string key = "xKey" + std::to_string(n) + "x";
        sharer.setAtShared(static_cast<size_t>(n), *other->find(key));
        sharer.setDeferredShared(fw::TextDictionary::prepare("xShared" + std::to_string(n) + "x"),
                                 *other->find("xSinglex"));
    }
    const auto expectShared = [](const fw::TextDictionary& dictionary) {
        for (int n = 0; n < 3000; ++n) {
            const std::string tag = n % 2 == 0 ? "other" : "own";
            EXPECT_EQ(dictionary.value("xKey" + std::to_string(n) + "x"),
                      tag + " value number " + std::to_string(n))
                << n;
            if (n % 2 != 0) continue;
            EXPECT_EQ(dictionary.value("xShared" + std::to_string(n) + "x"),
                      std::string(300, 's'));
        }
    };
    for (int round = 0; round < 10; ++round)
        load(*other, recordsText(3000, "round " + std::to_string(round)));
    other->set("xSinglex", "changed");
    other->clear();
    other.reset();
    expectShared(sharer);

    // The sharer's own give-back, once loads of other keys leave most of
    // what it holds unused, moves the values into its own storage.
    std::string fill;
    for (int n = 0; n < 3000; ++n)
        fill += "xFill" + std::to_string(n) + "x " + std::string(100, 'f') + "\r";
    for (int round = 0; round < 20; ++round)
        load(sharer, fill);
    const size_t beforeGiveBack = sharer.heldBytes();
    // The next load finds out what is unused (an empty one here).
    sharer.take(std::string());
    EXPECT_LT(sharer.heldBytes(), beforeGiveBack / 2);
    expectShared(sharer);
    const fw::TextDictionary copy = sharer;
    sharer.clear();
    expectShared(copy);
}

}  // namespace
