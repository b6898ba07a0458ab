#include "transfer/text_exports.h"

#include <cstdint>

#include "framework/ci_dictionary.h"
#include "framework/date.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "store/store_state.h"
#include "util/date_texts.h"
#include "util/import_texts.h"

namespace Transfer {
namespace {

constexpr char kTab = '\t';
constexpr char kCR = '\r';

// text with every TAB (a stored line break) replaced by with.
void appendNotes(std::string& out, const std::string& notes, const std::string& with) {
    size_t from = 0;
    for (size_t tab = notes.find(kTab); tab != std::string::npos; tab = notes.find(kTab, from)) {
        out.append(notes, from, tab - from);
        out += with;
        from = tab + 1;
    }
    out.append(notes, from, std::string::npos);
}

// Blanks after text up to width characters, and one more: a text of width
// characters or more gets none.
void appendPadding(std::string& out, const std::string& text, int64_t width) {
    const int64_t length = fw::len(text);
    if (length <= width) out.append(static_cast<size_t>(width - length + 1), ' ');
}

}  // namespace

std::string passwordWalletLineBreak() {
    return fw::chr(194);
}

std::vector<size_t> exportedServices() {
    const std::vector<std::string>& categories = Store::categoryList;
    fw::CIDictionary<uint32_t> bucketOf;
    for (size_t i = 0; i < categories.size(); ++i) {
        // The list holds each category once; the first entry wins all the same.
        if (!bucketOf.hasKey(categories[i])) bucketOf.set(categories[i], static_cast<uint32_t>(i));
    }
    const size_t count = Store::serviceNames.size();
    constexpr uint32_t kNone = UINT32_MAX;
    std::vector<uint32_t> bucket(count, kNone);
    std::vector<size_t> start(categories.size() + 1, 0);
    for (size_t s = 0; s < count; ++s) {
        if (const uint32_t* found = bucketOf.find(Store::serviceCategories[s])) {
            bucket[s] = *found;
            ++start[*found + 1];
        }
        fw::yieldToEventLoop();
    }
    for (size_t i = 1; i < start.size(); ++i)
        start[i] += start[i - 1];
    std::vector<size_t> order(start.back());
    for (size_t s = 0; s < count; ++s) {
        if (bucket[s] != kNone) order[start[bucket[s]]++] = s;
    }
    return order;
}

std::string proposedExportName(const std::string& prefix) {
    return prefix + fw::replaceAllExact(fw::Date().shortDate(), "/", "-");
}

std::string cxTabText(const std::string& header) {
    using namespace Store;
    std::string out = header;
    out += kCR;
    out += kCR;
    for (size_t s : exportedServices()) {
        out += serviceCategories[s];
        out += kTab;
        out += Module1::stripControlCharacters(serviceNames[s]);
        out += kTab;
        out += serviceUsernames[s];
        out += kTab;
        out += servicePasswords[s];
        out += kTab;
        out += serviceTypes[s];
        out += kTab;
        out += serviceWebAddresses[s];
        out += kTab;
        out += serviceUpdateTimes[s];
        out += kTab;
        appendNotes(out, serviceNotes[s], ">");
        out += kTab;
        out += serviceSubCategories[s];
        out += kTab;
        out += fw::formatHash(serviceUseCounts[s]);
        out += kTab;
        out += serviceLastUseTimes[s];
        out += kCR;
        fw::yieldToEventLoop();
    }
    return out;
}

std::string printableText() {
    using namespace Store;
    std::string out;
    for (size_t s : exportedServices()) {
        out += "Service: ";
        out += serviceNames[s];
        appendPadding(out, serviceNames[s], 20);
        out += "  Username: ";
        out += serviceUsernames[s];
        appendPadding(out, serviceUsernames[s], 15);
        out += "  Password: ";
        out += servicePasswords[s];
        if (!serviceWebAddresses[s].empty()) {
            appendPadding(out, servicePasswords[s], 15);
            out += "  Web: ";
            out += serviceWebAddresses[s];
        }
        if (!serviceNotes[s].empty()) {
            out += "  Notes: ";
            appendNotes(out, serviceNotes[s], "\r");
        }
        out += kCR;
        fw::yieldToEventLoop();
    }
    return out;
}

std::string passwordWalletText() {
    using namespace Store;
    const std::string lineBreak = passwordWalletLineBreak();
    std::string out;
    for (size_t s : exportedServices()) {
        out += serviceNames[s];
        out += kTab;
        out += serviceWebAddresses[s];
        out += kTab;
        out += serviceUsernames[s];
        out += kTab;
        out += servicePasswords[s];
        out += kTab;
        appendNotes(out, serviceNotes[s], lineBreak);
        out += kTab;
        out += serviceCategories[s];
        out += kCR;
        fw::yieldToEventLoop();
    }
    return out;
}

namespace {

enum class Column {
    Name,
    Username,
    Password,
    WebAddress,
    Category,
    Type,
    LastModified,
    Notes,
    Blank
};

std::vector<Column> columnsOf(const std::vector<std::string>& texts) {
    static const std::pair<const char*, Column> kColumns[] = {
        {"Name", Column::Name},
        {"Username", Column::Username},
        {"Password", Column::Password},
        {"Web Address", Column::WebAddress},
        {"Category", Column::Category},
        {"Type", Column::Type},
        {"Last Modified", Column::LastModified},
        {"Notes", Column::Notes},
        {"Blank", Column::Blank}};
    std::vector<Column> columns;
    for (const std::string& text : texts) {
        // The rows are the window's own texts, compared as spelt.
        for (const auto& [name, column] : kColumns) {
            if (text == name) columns.push_back(column);
        }
    }
    return columns;
}

}  // namespace

std::string customText(const std::vector<std::string>& columnTexts) {
    using namespace Store;
    const std::vector<Column> columns = columnsOf(columnTexts);
    std::string out;
    for (size_t s : exportedServices()) {
        const size_t lineStart = out.size();
        for (Column column : columns) {
            switch (column) {
                case Column::Name:
                    out += serviceNames[s];
                    break;
                case Column::Username:
                    out += serviceUsernames[s];
                    break;
                case Column::Password:
                    out += servicePasswords[s];
                    break;
                case Column::WebAddress:
                    out += serviceWebAddresses[s];
                    break;
                case Column::Category:
                    out += serviceCategories[s];
                    break;
                case Column::Type:
                    out += serviceTypes[s];
                    break;
                case Column::LastModified:
                    out += CommonModule::formatGMTDate(
                        fw::Date::utcFromTotalSeconds(fw::val(serviceUpdateTimes[s])));
                    break;
                case Column::Notes:
                    appendNotes(out, serviceNotes[s], "\r");
                    break;
                case Column::Blank:
                    break;
            }
            out += kTab;
        }
        // The TAB after the last column gives way to the line's end.
        if (out.size() > lineStart) out.pop_back();
        out += kCR;
        fw::yieldToEventLoop();
    }
    return out;
}

}  // namespace Transfer
