#pragma once
// The reader of the packaged comma-separated tables: reads a file of the data folder, decodes it (UTF-8
// with a byte-order mark, else code page 51949, EUC-KR), splits it into rows and typed fields and hands
// the rows to a callback, keyed by column name.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/FrameTask.h"
#include "game/foundation/Callback.h"
#include "game/foundation/Immortal.h"

namespace game {

class CSVReader : public Immortal<CSVReader> {
  public:
    /// A typed field: a 32-bit integer, a 32-bit float or text.
    using Value = std::variant<int, float, std::string>;
    /// One row: column name → value.
    using Row = std::map<std::string, Value>;
    /// The rows of a table, in file order.
    using Rows = std::vector<Row>;
    /// Receives the rows of a read, or none when the file could not be read.
    using Result = Callback1<std::optional<Rows>>;

    /// Stripped from both ends of a field. (Lines split at CR LF, LF CR, LF or CR, tried in that
    /// order at each position; fields at each comma followed, up to the line's end, by an even number
    /// of double quotes, so a comma inside quotes does not split.)
    static constexpr char TRIM_CHARS[] = {'"'};

    /// Reads the table `file` (relative to the data folder, without ".csv") and delivers its rows to
    /// `result`: before returning, or on a later frame on Android. A missing file logs "no file " + file
    /// (not on Android) and delivers none.
    void ReadNew(const std::string& file, Result result);
    /// The Android read: a frame task that waits for the file `path` (in the data folder, with its
    /// extension) on a later frame and delivers its rows, or none without a log line.
    engine::FrameTask Load(std::string path, Result result);

    /// The encoding named by a byte-order mark at the start of `buffer` ("utf-8", "utf-16", "utf-16BE",
    /// "utf-32"), or none; never reads past the buffer's end.
    static std::optional<std::string> GetFileEncoding(const std::vector<unsigned char>& buffer);
    /// The text of a file's bytes: UTF-8 after its mark when GetFileEncoding says "utf-8", otherwise
    /// the whole buffer from EUC-KR. Undecodable bytes become U+FFFD.
    static std::string Decode(const std::vector<unsigned char>& buffer);
    /// Where a table ended before its last line with text: the line (1-based) of the empty first field,
    /// and how many lines with text there are from it on (0 when the rest is blank).
    struct EarlyEnd {
        int line = 0;
        int unread = 0;
    };
    /// The rows of decoded text; an empty list for fewer than two lines. A row whose first field is empty
    /// ends the table; `earlyEnd`, when given, learns where and what was left.
    static Rows ParseData(const std::string& fileContent, EarlyEnd* earlyEnd = nullptr);

    /// The text form of a value: an integer's decimal digits, a float's shortest text, or the text.
    static std::string ValueText(const Value& value);

  private:
    // Decodes and parses the bytes of the file `path`, saying in one line when the table ends early.
    static Rows ParseFile(const std::string& path, const std::vector<unsigned char>& bytes);
};

}  // namespace game
