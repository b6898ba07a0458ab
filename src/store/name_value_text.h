// The name/value text: the line form of every text the program keeps for
// itself (the data file's master store text, the vault's inner text, the
// distribution-jobs file). One record per line, each ended by one CR, the last
// one included: the key, one blank and the value, which runs to the end of the
// line and may hold further blanks. Nothing is escaped or quoted.
//
// Keys are names between two "x" letters ("xAutoLockTimex"); a numbered item
// puts its number, counted from 1, before the closing "x" ("xServiceName12x"),
// and the item count has a key of its own, written before the items.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Store {

struct NameValue {
    std::string key;
    std::string value;
};

// One record split at its first blank. None for a record without a blank or
// with an empty key (an empty record, one that begins with a blank): such
// records are skipped without a message.
std::optional<NameValue> splitRecord(std::string_view record);

// splitRecord without copies: the key and the value as parts of record.
struct NameValueView {
    std::string_view key;
    std::string_view value;
};
std::optional<NameValueView> splitRecordView(std::string_view record);

// The record of key and value, CR included. A CR inside the value would end
// the record early and let the rest pose as records of their own, so CR LF
// and CR become TAB, the stored form of a line break.
std::string nameValueRecord(std::string_view key, std::string_view value);

// The key of a numbered item: numberedKey("xServiceName", 12) is
// "xServiceName12x".
std::string numberedKey(std::string_view name, int64_t number);

// The number of lines of a text (its CR-separated pieces): the most records it
// can hold.
int64_t lineCount(std::string_view text);

// A stored item count as a loop bound. The count is trusted as far as the text
// goes (a count above the records present still gives empty items for the
// missing ones), but never beyond the lines of the text, so that a damaged or
// hostile count can neither hang a load nor exhaust memory. Negative, not a
// number or fractional counts are taken as their whole part, at least 0.
int64_t boundedItemCount(double count, std::string_view text);

}  // namespace Store

namespace CommonModule {

// "true" or "false", the stored form of a Boolean.
std::string booleanText(bool flag);

// Reads the record at the start of rest, the caller's cursor through a text of
// the first product generation. When rest begins with key (letter case
// ignored) and holds a CR, the result is what follows the key and the one
// character after it up to that CR, and rest loses the record and its CR.
// Otherwise the result is empty, prefKeyMissing is set and rest is unchanged;
// so a last record without its CR cannot be read. Guarded:
// "Module1.getPrefValue".
std::string getSequentialPrefValue(const std::string& key, std::string& rest);

// Reads a value that may span lines (the notes of such a text): it runs from
// after the key and one character up to the end mark, key + "Endx" + CR; rest
// loses everything up to and including the end mark. Without the key at the
// start of rest or without an end mark: empty, prefKeyMissing set, rest
// unchanged. Failures pass to the caller.
std::string getDelimitedPrefValue(const std::string& key, std::string& rest);

// The two readings above for a run of records: each reads from where the
// last one ended, and what was read leaves rest once, when the reader ends,
// so a whole text is read in one pass (erasing each record from the front
// would cost the rest of the text per record). rest is not to be used
// otherwise while the reader lives.
class SequentialReader {
public:
    explicit SequentialReader(std::string& rest) : rest_(rest) {}
    ~SequentialReader() { rest_.erase(0, at_); }
    SequentialReader(const SequentialReader&) = delete;
    SequentialReader& operator=(const SequentialReader&) = delete;

    // getSequentialPrefValue of the text not read yet. Guarded:
    // "Module1.getPrefValue".
    std::string value(const std::string& key);
    // getDelimitedPrefValue of the text not read yet.
    std::string delimitedValue(const std::string& key);

private:
    std::string& rest_;
    size_t at_ = 0;
    // The end mark last looked for in vain, and from where.
    std::string missingMark_;
    size_t missingFrom_ = 0;
};

}  // namespace CommonModule
