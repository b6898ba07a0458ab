// The case-blind dictionary beside a standard container: the inner keys of
// a vault of 1,000 and 10,000 services (eleven a service, in the writer's
// order, values as views into the text they were read from) loaded as the
// vault's load does (room for the entries, each key set deferred, placed at
// the first use) and read once in order, as the item table's pass reads
// them; the same into a std::unordered_map of the keys as texts with a
// case-blind hash and equality (room reserved, a later repeat keeping the
// first spelling). Both hash with the dictionary's hash, so only the
// containers differ. In turns, fresh containers each turn; the counter
// dictionary_per_map is the median ratio of the pairs.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bench_services.h"
#include "framework/ci_dictionary.h"
#include "framework/text.h"
#include "per_floor.h"
#include "store/service_item_table.h"

namespace {

// The vault's inner records of services 1 to count: the keys' and the
// values' bytes each in one text, as a load reads them from one.
struct InnerRecords {
    std::string keyText;
    std::string valueText;
    std::vector<std::pair<std::string_view, std::string_view>> records;
};

InnerRecords innerRecords(int64_t count) {
    using namespace Store;
    constexpr ServiceField kWriterOrder[kFieldCount] = {
        kFieldName,       kFieldType,     kFieldUsername,    kFieldPassword,
        kFieldNotes,      kFieldCategory, kFieldSubCategory, kFieldWebAddress,
        kFieldUpdateTime, kFieldUseCount, kFieldLastUseTime};
    std::vector<std::pair<size_t, size_t>> keyRuns, valueRuns;
    InnerRecords inner;
    for (int64_t i = 1; i <= count; ++i) {
        const ServiceRecordClass s =
            bench::benchService(i, "q7#Lm2!vR9xT" + std::to_string(i), 3786825600 - i * 60);
        const std::string values[kFieldCount] = {
            s.ServiceName,        s.ServiceCategory,
            s.ServiceSubCategory, s.ServiceUsername,
            s.ServicePassword,    s.ServiceType,
            s.ServiceWebAddress,  s.ServiceUpdateTime,
            s.ServiceNotes,       std::to_string(s.ServiceUseCount),
            s.ServiceLastUseTime};
        for (const ServiceField f : kWriterOrder) {
            const std::string key = std::string(kServiceFieldHeads[f]) + std::to_string(i) + "x";
            keyRuns.emplace_back(inner.keyText.size(), key.size());
            inner.keyText += key;
            valueRuns.emplace_back(inner.valueText.size(), values[f].size());
            inner.valueText += values[f];
        }
    }
    const std::string_view keys(inner.keyText), values(inner.valueText);
    for (size_t k = 0; k < keyRuns.size(); ++k)
        inner.records.emplace_back(keys.substr(keyRuns[k].first, keyRuns[k].second),
                                   values.substr(valueRuns[k].first, valueRuns[k].second));
    return inner;
}

struct CaseBlindHash {
    size_t operator()(const std::string& key) const { return fw::ci_detail::hashKey(key); }
};
struct CaseBlindEqual {
    bool operator()(const std::string& a, const std::string& b) const { return fw::equalsCI(a, b); }
};
using PlainMap = std::unordered_map<std::string, std::string_view, CaseBlindHash, CaseBlindEqual>;

void BM_CIDictionaryLoadPerMap(benchmark::State& state) {
    const InnerRecords inner = innerRecords(state.range(0));
    std::optional<fw::CIDictionary<std::string_view>> dictionary;
    std::optional<PlainMap> map;
    bench::timeInTurns(
        state, "dictionary_per_map",
        [&] {
            dictionary.emplace();
            map.emplace();
        },
        [&] {
            dictionary->reserve(inner.records.size());
            for (const auto& [key, value] : inner.records)
                dictionary->setDeferred(fw::CIDictionary<std::string_view>::prepare(key), value);
            size_t bytes = 0;
            dictionary->forEachEntry(
                [&](std::string_view, std::string_view value) { bytes += value.size(); });
            benchmark::DoNotOptimize(bytes);
        },
        [&] {
            map->reserve(inner.records.size());
            for (const auto& [key, value] : inner.records) {
                const auto [at, added] = map->try_emplace(std::string(key), value);
                if (!added) at->second = value;
            }
            size_t bytes = 0;
            for (const auto& entry : *map)
                bytes += entry.second.size();
            benchmark::DoNotOptimize(bytes);
        });
    if (dictionary && map && dictionary->count() != map->size())
        state.SkipWithError("the containers hold different counts");
}

}  // namespace

BENCHMARK(BM_CIDictionaryLoadPerMap)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
