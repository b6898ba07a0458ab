#include "transfer/text_exports.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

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

// What stands for a TAB, CR or LF of a field in a tab text that has no line
// break mark of its own.
constexpr std::string_view kBlank = " ";
constexpr std::string_view kCXTabLineBreak = ">";

constexpr bool splitsRecords(unsigned char c) {
    return c == '\t' || c == '\n' || c == '\r';
}

// text with every TAB, CR and LF written as mark: raw, any of them would
// split the record or its fields for every reader of a tab text. Most
// fields hold none: the library's searches find that fast, and the field
// is appended whole.
void appendField(std::string& out, std::string_view text, std::string_view mark) {
    if (text.empty()) return;  // a "Blank" column has not even a data pointer
    const bool any = std::memchr(text.data(), '\t', text.size()) != nullptr ||
                     std::memchr(text.data(), '\r', text.size()) != nullptr ||
                     std::memchr(text.data(), '\n', text.size()) != nullptr;
    if (!any) {
        out += text;
        return;
    }
    size_t from = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!splitsRecords(static_cast<unsigned char>(text[i]))) continue;
        out.append(text.data() + from, i - from);
        out += mark;
        from = i + 1;
    }
    out.append(text.data() + from, text.size() - from);
}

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
    // The list holds each category once; the first entry wins all the same.
    fw::CIDictionary<size_t> positionOf;
    for (size_t i = 0; i < categories.size(); ++i) {
        if (!positionOf.hasKey(categories[i])) positionOf.set(categories[i], i);
    }
    std::vector<size_t> order;
    std::vector<size_t> position(Store::serviceNames.size());
    for (size_t s = 0; s < Store::serviceNames.size(); ++s) {
        if (const size_t* found = positionOf.find(Store::serviceCategories[s])) {
            position[s] = *found;
            order.push_back(s);
        }
        fw::yieldToEventLoop();
    }
    std::stable_sort(order.begin(), order.end(),
                     [&position](size_t a, size_t b) { return position[a] < position[b]; });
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
    const auto field = [&out](std::string_view text) {
        appendField(out, text, kCXTabLineBreak);
        out += kTab;
    };
    for (size_t s : exportedServices()) {
        field(serviceCategories[s]);
        field(Module1::stripControlCharacters(serviceNames[s]));
        field(serviceUsernames[s]);
        field(servicePasswords[s]);
        field(serviceTypes[s]);
        field(serviceWebAddresses[s]);
        field(serviceUpdateTimes[s]);
        field(serviceNotes[s]);
        field(serviceSubCategories[s]);
        field(fw::formatCount(serviceUseCounts[s]));
        appendField(out, serviceLastUseTimes[s], kCXTabLineBreak);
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
    const auto field = [&out, &lineBreak](std::string_view text) {
        appendField(out, text, lineBreak);
        out += kTab;
    };
    for (size_t s : exportedServices()) {
        field(serviceNames[s]);
        field(serviceWebAddresses[s]);
        field(serviceUsernames[s]);
        field(servicePasswords[s]);
        field(serviceNotes[s]);
        appendField(out, serviceCategories[s], lineBreak);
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

// The service's field for the column; "Blank" adds nothing.
void appendColumn(std::string& out, Column column, size_t s) {
    using namespace Store;
    std::string_view text;
    std::string date;
    switch (column) {
        case Column::Name:
            text = serviceNames[s];
            break;
        case Column::Username:
            text = serviceUsernames[s];
            break;
        case Column::Password:
            text = servicePasswords[s];
            break;
        case Column::WebAddress:
            text = serviceWebAddresses[s];
            break;
        case Column::Category:
            text = serviceCategories[s];
            break;
        case Column::Type:
            text = serviceTypes[s];
            break;
        case Column::LastModified:
            date = CommonModule::formatGMTDate(
                fw::Date::utcFromTotalSeconds(fw::val(serviceUpdateTimes[s])));
            text = date;
            break;
        case Column::Notes:
            text = serviceNotes[s];
            break;
        case Column::Blank:
            break;
    }
    appendField(out, text, kBlank);
}

}  // namespace

std::string customText(const std::vector<std::string>& columnTexts) {
    using namespace Store;
    const std::vector<Column> columns = columnsOf(columnTexts);
    std::string out;
    for (size_t s : exportedServices()) {
        const size_t lineStart = out.size();
        for (Column column : columns) {
            appendColumn(out, column, s);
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
