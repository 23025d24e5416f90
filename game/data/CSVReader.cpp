/*
 * Reads a CSV table into rows of typed values keyed by the header's names. ReadNew fetches the
 * bytes, at once or through the Load task on Android, and both ways meet in ParseFile, which
 * decodes to UTF-8 and parses. Parsing cuts the text into lines, the lines into fields, and then
 * cleans and types each value. The cutting works on views into the decoded text, so that text must
 * outlive them. The callback gets none when the file cannot be read, and may itself be empty.
 */
#include "game/data/CSVReader.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "engine/core/Debug.h"
#include "engine/data/Json.h"
#include "engine/platform/DataFolder.h"
#include "engine/system/Application.h"
#include "game/data/InvariantNumber.h"

namespace game {
namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The converter lets code points past U+10FFFF through (and the old five- and six-byte forms), which
// are not UTF-8 and could never be saved: each of their bytes becomes U+FFFD, as any byte that does not
// decode.
std::string WellFormed(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::string_view rest = text; !rest.empty();) {
        size_t length = engine::Utf8CharLength(rest);
        if (length == 0) {
            out += kReplacement;
            length = 1;
        } else {
            out.append(rest.substr(0, length));
        }
        rest.remove_prefix(length);
    }
    return out;
}

// `bytes` from the encoding `from` to UTF-8; a byte that does not decode becomes U+FFFD.
std::string ToUtf8(const char* from, const unsigned char* bytes, size_t size) {
    std::string out;
    iconv_t cd = iconv_open("UTF-8", from);
    // iconv_open answers (iconv_t)-1 when it has no converter.
    if (cd == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
        engine::Debug::LogError(std::string("CSVReader: no converter from ") + from);
        return out;
    }
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes));
    size_t inLeft = size;
    char buffer[4096];
    // Each turn converts as much as fits in `buffer`; iconv moves `in` and `inLeft` forward
    // itself, so the next turn goes on where this one stopped.
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (done != static_cast<size_t>(-1)) break;
        // The buffer is full but its contents are already in `out`, so the loop just goes on with
        // it emptied.
        if (errno == E2BIG) continue;
        out += kReplacement;
        if (errno == EINVAL) break;  // a sequence cut off at the end
        ++in;                        // EILSEQ: skip the byte that does not decode
        --inLeft;
        // Puts the converter back in its initial state before it goes on after the bad byte.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return WellFormed(out);
}

// The pieces between line ends.
std::vector<std::string_view> SplitLines(std::string_view text) {
    // The list has at least one piece, and a text that ends in a line end gets an empty last one:
    // "a\r\nb\n" gives "a", "b" and "".
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // A pair of different line end characters is one line end, while "\n\n" is two with an
        // empty line between them. Counting a pair as two would put an empty line after each row,
        // and ParseData would stop there.
        size_t length = (c == '\r' && next == '\n') || (c == '\n' && next == '\r') ? 2 : 1;
        lines.push_back(text.substr(start, i - start));
        i += length;
        start = i;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The pieces between the commas that have an even number of double quotes after them on the line.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<bool> splits(line.size(), false);
    bool evenAfter = true;
    // Going backwards gives the count of quotes after each comma in one pass. In 1,"a,b",2 the
    // commas have 2, 1 and 0 quotes after them, so only the first and last split, leaving 1, "a,b"
    // and 2.
    for (size_t i = line.size(); i-- > 0;) {
        if (line[i] == '"')
            evenAfter = !evenAfter;
        else if (line[i] == ',')
            splits[i] = evenAfter;
    }
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (!splits[i]) continue;
        fields.push_back(line.substr(start, i - start));
        start = i + 1;
    }
    // The rest after the last split is a field too, so an empty line yields one empty field.
    fields.push_back(line.substr(start));
    return fields;
}

std::string TrimQuotes(std::string_view s) {
    auto trimmed = [](char c) {
        for (char t : CSVReader::TRIM_CHARS)
            if (c == t) return true;
        return false;
    };
    while (!s.empty() && trimmed(s.front())) s.remove_prefix(1);
    while (!s.empty() && trimmed(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// The two characters \n must become a line break before the other backslashes are dropped, or a\nb
// would end up as anb. The second trim looks at the ends again after that replacement.
std::string CleanField(std::string_view field) {
    std::string s = TrimQuotes(field);
    std::string lines;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            lines.push_back('\n');
            ++i;
        } else {
            lines.push_back(s[i]);
        }
    }
    std::string out;
    for (char c : TrimQuotes(lines))
        if (c != '\\') out.push_back(c);
    return out;
}

// Whether a line holds any text: a line of blanks, commas and quotes is an empty row.
bool HasText(std::string_view line) {
    for (char c : line)
        if (c != ',' && c != '"' && !std::isspace(static_cast<unsigned char>(c))) return true;
    return false;
}

// Int is tried before float, so a text that both accept becomes an int; what neither accepts stays
// text.
CSVReader::Value TypeField(std::string text) {
    if (auto i = InvariantNumber::ParseInt(text)) return *i;
    if (auto f = InvariantNumber::ParseFloat(text)) return *f;
    return text;
}
}  // namespace

// On Android the result arrives on a later frame; elsewhere the callback runs before this method
// returns, so a caller must be ready for both.
void CSVReader::ReadNew(const std::string& file, Result result) {
    std::string path = file + ".csv";
    if (engine::Application::platform() == engine::RuntimePlatform::Android) {
        StartTask(Load(path, std::move(result)));
        return;
    }
    // Asked separately so that an absent file is only logged, while one that exists but cannot be
    // read is an error.
    if (!engine::DataFolder::Exists(path)) {
        engine::Debug::Log("no file " + file);
        if (result) result(std::nullopt);
        return;
    }
    auto bytes = engine::DataFolder::ReadAllBytes(path);
    if (!bytes) {
        engine::Debug::LogError("cannot read file " + file);
        if (result) result(std::nullopt);
        return;
    }
    Rows rows = ParseFile(path, *bytes);
    if (result) result(std::move(rows));
}

// The path is taken by value because the task outlives ReadNew's local string.
engine::FrameTask CSVReader::Load(std::string path, Result result) {
    co_await engine::NextFrame{};  // the request completes on a later frame
    auto bytes = engine::DataFolder::ReadAllBytes(path);
    if (!bytes) {
        if (result) result(std::nullopt);
        co_return;
    }
    Rows rows = ParseFile(path, *bytes);
    if (result) result(std::move(rows));
}

CSVReader::Rows CSVReader::ParseFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    EarlyEnd end;
    Rows rows = ParseData(Decode(bytes), &end);
    // Empty rows at the end of a file leave this count at 0, so they end the table without a
    // warning.
    if (end.unread > 0)
        engine::Debug::LogWarning(
            path + ":" + std::to_string(end.line) + ": the table ends here, at an empty first field; " +
            std::to_string(end.unread) +
            (end.unread == 1 ? " line with text from here on is" : " lines with text from here on are") +
            " not read");
    return rows;
}

std::optional<std::string> CSVReader::GetFileEncoding(const std::vector<unsigned char>& buffer) {
    auto starts = [&buffer](std::initializer_list<unsigned char> mark) {
        return buffer.size() >= mark.size() && std::equal(mark.begin(), mark.end(), buffer.begin());
    };
    if (starts({0xEF, 0xBB, 0xBF})) return "utf-8";
    // Must come before the two-byte mark below, which is also how this one begins.
    if (starts({0xFF, 0xFE, 0x00, 0x00})) return "utf-32";
    if (starts({0xFF, 0xFE})) return "utf-16";
    if (starts({0xFE, 0xFF})) return "utf-16BE";
    return std::nullopt;
}

std::string CSVReader::Decode(const std::vector<unsigned char>& buffer) {
    auto encoding = GetFileEncoding(buffer);
    // The three bytes of the mark are skipped, or they would become part of the first column's
    // name.
    if (encoding && *encoding == "utf-8") return ToUtf8("UTF-8", buffer.data() + 3, buffer.size() - 3);
    return ToUtf8("EUC-KR", buffer.data(), buffer.size());
}

CSVReader::Rows CSVReader::ParseData(const std::string& fileContent, EarlyEnd* earlyEnd) {
    Rows list;
    std::vector<std::string_view> lines = SplitLines(fileContent);
    // A header alone, or an empty text, makes a table without rows.
    if (lines.size() < 2) return list;
    std::vector<std::string_view> header = SplitFields(lines[0]);
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string_view> values = SplitFields(lines[i]);
        // The test is on the raw field: a first field written as "" still holds two quotes and
        // does not end the table, while a line starting with a comma does.
        if (values.empty() || values[0].empty()) {
            if (earlyEnd) {
                earlyEnd->line = static_cast<int>(i) + 1;
                earlyEnd->unread = static_cast<int>(
                    std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end(), HasText));
            }
            break;
        }
        Row entry;
        // The shorter of the two lists decides: under the header a,b,c the row 1,2 has no entry
        // for c, and a fourth value would be dropped. Names are used as written in the header;
        // only the values are cleaned.
        for (size_t j = 0; j < header.size() && j < values.size(); ++j)
            entry[std::string(header[j])] = TypeField(CleanField(values[j]));
        list.push_back(std::move(entry));
    }
    return list;
}

std::string CSVReader::ValueText(const Value& value) {
    if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) return InvariantNumber::ToText(*f);
    return std::get<std::string>(value);
}

}  // namespace game
