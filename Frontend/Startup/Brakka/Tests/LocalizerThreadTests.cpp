/*
 * Puts lookups under load from eight threads: against a fixed dictionary, during a second load,
 * and as the first use after a binary load. The worker threads count wrong answers in atomics, and
 * the main thread checks the counts after joining them. Since the texts are derived from the key
 * number, a thread can work out the right answer without sharing any state.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "BinaryFiles.h"
#include "Brakka/Dictionary.h"
#include "Kasp/Language.h"
#include "Localizer.h"
#include "TestFiles.h"
#include "qelcore/utility/UTF.h"

#ifndef LOCALIZER_THREAD_SUITE
// A build can define the name beforehand to register the same tests under another suite.
#define LOCALIZER_THREAD_SUITE LocalizerThreads
#endif

namespace {

// Eight threads share found, missing and default-only texts, so values are
// retained and released concurrently while lookups run under the lock.
TEST(LOCALIZER_THREAD_SUITE, EightThreadsLocalizeConcurrently) {
    BrakkaTest::TempFolder folder;
    Kasp::SetLanguageString(u"en_US");
    std::u16string text;
    for (int i = 0; i < 200; ++i) text += u"/K" + qelcore::utility::UTF8to16(std::to_string(i)) + u"=Value " +
                                          qelcore::utility::UTF8to16(std::to_string(i)) + u"\r\n";
    BrakkaTest::WriteBytes(folder.Path() / "zdictionary.dat",
                           BrakkaTest::EncodeFile(text, BrakkaTest::FileEncoding::kUTF16LE));
    FE::Localizer localizer;
    ASSERT_TRUE(localizer.LoadDictionary(qelcore::utility::UTF8to16(folder.Path().string())));

    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 2000; ++round) {
                // Keys 200 to 249 are not in the file, so they take the default: round 30 on
                // thread 3 gives 213. As 7 and 250 share no factor, a thread meets all 250 numbers
                // in 250 rounds, eight times over in the whole run.
                const int i = (round * 7 + t) % 250;
                const std::string key = "$$$/K" + std::to_string(i) + "=Default";
                const std::u16string expected =
                    i < 200 ? u"Value " + qelcore::utility::UTF8to16(std::to_string(i)) : u"Default";
                if (localizer.Localize(key.c_str()) != expected) ++mismatches;
                if (localizer.Localize("OK") != u"OK") ++mismatches;
            }
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(mismatches.load(), 0);
}

// Lookups on eight threads while a second dictionary loads: each answer is
// the text before the load or after it, never anything else, and (under
// ThreadSanitizer) no lookup touches the dictionary being loaded.
TEST(LOCALIZER_THREAD_SUITE, LookupsDuringALoadSeeOneDictionaryOrTheOther) {
    BrakkaTest::TempFolder app, user;
    // Set before the threads start, since the load looks for its file by language.
    Kasp::SetLanguageString(u"en_US");
    std::u16string before, after;
    for (int i = 0; i < 500; ++i) {
        const std::u16string n = qelcore::utility::UTF8to16(std::to_string(i));
        before += u"/K" + n + u"=Old " + n + u"\r\n";
        after += u"/K" + n + u"=New " + n + u"\r\n";
    }
    BrakkaTest::WriteBytes(app.Path() / "zdictionary.dat", BrakkaTest::EncodeFile(before, BrakkaTest::FileEncoding::kUTF16LE));
    BrakkaTest::WriteBytes(user.Path() / "zdictionary.dat", BrakkaTest::EncodeFile(after, BrakkaTest::FileEncoding::kLatin1));
    FE::Localizer localizer;
    ASSERT_TRUE(localizer.LoadDictionary(qelcore::utility::UTF8to16(app.Path().string())));

    std::atomic<bool> loaded{false};
    std::atomic<int> wrong{0}, sawNew{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            // Runs at least 3000 rounds and goes on until the load is done, so lookups cover the
            // whole time of the load, however long it takes.
            for (int round = 0; round < 3000 || !loaded; ++round) {
                const int i = (round * 13 + t) % 500;
                const std::u16string n = qelcore::utility::UTF8to16(std::to_string(i));
                const std::u16string got = localizer.Localize(("$$$/K" + std::to_string(i) + "=Default").c_str());
                // Both files hold all 500 keys, so even "Default" counts as wrong: it would mean
                // that a lookup saw a dictionary still being filled.
                if (got == u"New " + n) ++sawNew;
                else if (got != u"Old " + n) ++wrong;
                // Bounds the loop for a load that takes very long.
                if (round > 1000000) break;
            }
        });
    }
    // Runs on the main thread while the eight others are looking up.
    ASSERT_TRUE(localizer.LoadDictionary(qelcore::utility::UTF8to16(user.Path().string())));
    loaded = true;
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(localizer.Localize("$$$/K7=x"), u"New 7");
}

// The first lookups after a binary load build the key index: eight threads
// making them at once all find every key, and the write after them too.
TEST(LOCALIZER_THREAD_SUITE, FirstLookupsAfterABinaryLoadRaceSafely) {
    Brakka::Dictionary source(true);
    for (int i = 0; i < 2000; ++i) {
        const std::u16string value = u"Value " + qelcore::utility::UTF8to16(std::to_string(i));
        source.Set(("/K" + std::to_string(i)).c_str(), value.data(), value.size());
    }
    const std::string file = BrakkaTest::Written(source, Brakka::WriteFormat::kBinary);
    // The index is built once per loaded dictionary, so each attempt needs a fresh one to bring
    // the race about again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        Brakka::Dictionary d;
        d.LoadFromMemory(file.data(), file.size());
        ASSERT_TRUE(d.IsValid());
        std::atomic<int> ready{0}, wrong{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&, t] {
                // Works as a barrier: no thread goes on until all eight have counted themselves,
                // so that their first lookups fall close together.
                ++ready;
                while (ready.load() < 8) std::this_thread::yield();
                for (int round = 0; round < 300; ++round) {
                    // The factor 251 starts the threads far apart, at 0, 251, 502 and so on, and
                    // numbers from 2000 to 2099 are misses that must give the default.
                    const int i = (round * 37 + t * 251) % 2100;
                    const std::u16string got(d.Lookup(("$$$/K" + std::to_string(i) + "=Default").c_str()).View());
                    const std::u16string expected =
                        i < 2000 ? u"Value " + qelcore::utility::UTF8to16(std::to_string(i)) : u"Default";
                    if (got != expected) ++wrong;
                }
            });
        }
        for (std::thread& th : threads) th.join();
        EXPECT_EQ(wrong.load(), 0);
        const char16_t changed[] = u"changed";
        // Set returns the index that /K5 had in the file; a write that missed the loaded key would
        // add an entry and raise the count.
        EXPECT_EQ(d.Set("/K5", changed, 7), 5);
        EXPECT_EQ(d.Count(), 2000u);
    }
}

}  // namespace
