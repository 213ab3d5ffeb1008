/*
 * Turns --rows arguments into rows of data tables. RowSources splits each argument, then FillRows
 * streams each file through MarkedText into a CsvReader, whose callback adds a row at a time. The
 * callback picks its conversion by a flag that MarkedText may still set from the file's first
 * bytes, so these must be settled before a record is parsed. FillRows stops at the first source
 * that fails, and rows added until then stay in their tables.
 */
#include "TableRows.h"

#include <algorithm>
#include <span>

#include "Csv.h"
#include "Diagnostics.h"
#include <corvane/content/CVTable.h>
#include <corvane/markup/CVMiscTools.h>
#include <corvane/platform/TextEncoding.h>

namespace corvane::cli {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// A CSV file's text on its way to the reader: its first bytes tell a byte-order mark, which
// is taken off. Raises CsvError for a mark that contradicts --encoding, or for UTF-16 text.
class MarkedText {
public:
  MarkedText(CsvReader& reader, bool& utf8, bool encodingGiven)
      : reader_(reader), utf8_(utf8), encodingGiven_(encodingGiven) {}

  // Pieces may be cut anywhere, even inside the mark, so bytes are held back until there are
  // three. With the pieces EF and BB BF 61, the head grows from one byte to four, and the reader
  // gets only 61.
  void Feed(std::string_view piece) {
    if (started_) return reader_.Feed(piece);
    head_ += piece;
    if (head_.size() >= kUtf8Mark.size()) Start();
  }
  void Finish() {
    // A file of fewer than three bytes has not been started by Feed; its text must reach the
    // reader before the end does.
    if (!started_) Start();
    reader_.Finish();
  }
  bool MarkFound() const noexcept { return markFound_; }

private:
  void Start() {
    started_ = true;
    std::string_view text = head_;
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
      throw CsvError{{}, "the file is UTF-16 text (it starts with a byte-order mark); read UTF-8 with --encoding utf-8, "
                         "or Windows-1252"};
    if (text.starts_with(kUtf8Mark)) {
      if (encodingGiven_ && !utf8_)
        throw CsvError{{}, "the file starts with a UTF-8 byte-order mark, but --encoding says windows-1252"};
      markFound_ = true;
      // Set before the text is fed, since feeding may already run the callback that reads this
      // flag.
      utf8_ = true;
      text.remove_prefix(kUtf8Mark.size());
    }
    // The text is a view into head_, which may be cleared only afterwards.
    reader_.Feed(text);
    head_.clear();
  }

  CsvReader& reader_;
  bool& utf8_;
  bool encodingGiven_;
  bool started_ = false;
  bool markFound_ = false;
  std::string head_;
};

} // namespace

void AddRowOptions(CLI::App& command, RowArguments& arguments) {
  // Each --rows takes one value, so a positional argument after it is not taken for another pair.
  command.add_option("--rows", arguments.rows,
                     "Fill the data table TABLE with the records of a CSV file (RFC 4180) first; may be given more "
                     "than once")
      ->type_name("TABLE=FILE.csv")
      ->allow_extra_args(false);
  command.add_flag("--raw-rows", arguments.raw,
                   "Take the CSV cells as HTML; without it & < > \" ' are written as entities");
  // A function notes that the option was given, since the default value alone cannot tell that:
  // windows-1252 contradicts a UTF-8 mark only when it was asked for. The transform puts the name
  // in lower case first, so FillRows can compare it exactly.
  command
      .add_option_function<std::string>(
          "--encoding",
          [&arguments](const std::string& encoding) {
            arguments.encoding = encoding;
            arguments.encodingGiven = true;
          },
          "The CSV files' encoding: windows-1252 (the default, the pages' own) or utf-8, converted to the page's "
          "code page with a numeric character reference for each character it lacks")
      ->type_name("NAME")
      ->transform(CLI::IsMember({"windows-1252", "utf-8"}, CLI::ignore_case));
}

std::optional<std::vector<RowSource>> RowSources(const RowArguments& arguments) {
  std::vector<RowSource> sources;
  for (const std::string& argument : arguments.rows) {
    // The first equals sign divides, so a file name may hold others: "T=a=b.csv" gives T and
    // "a=b.csv".
    const auto equals = argument.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == argument.size()) {
      ToolError("--rows expects TABLE=FILE.csv, not '" + argument + "'");
      return std::nullopt;
    }
    sources.push_back({argument.substr(0, equals), argument.substr(equals + 1)});
  }
  return sources;
}

bool FillRows(LoadedForm& form, const std::vector<RowSource>& sources, const RowArguments& arguments) {
  for (const RowSource& source : sources) {
    auto* table = FindNamed<TCVTable>(form, source.table, ", not a TCVTable");
    if (table == nullptr) return false;
    bool utf8 = arguments.encoding == "utf-8";
    // A negative limit becomes 0 before the cast, which would otherwise make it a huge number.
    const auto wanted = static_cast<std::size_t>(std::max(table->MaxRows(), 0));
    std::vector<std::string> converted;
    CsvReader reader(
        [&](std::span<const std::string> record) {
          // The table may be full before the first record, by a limit of 0 or by an earlier source
          // for the same table.
          if (static_cast<std::size_t>(table->RowCount()) >= wanted) return false;
          // CSV holds text, not markup, unless --raw-rows says it is HTML.
          if (utf8) {
            converted.clear();
            for (const std::string& cell : record)
              converted.push_back(arguments.raw ? Utf8ToCp1252WithReferences(cell) : Utf8ToHtml(cell));
            table->AddRow(std::span<const std::string>(converted));
          } else if (arguments.raw) {
            table->AddRow(record);
          } else {
            table->AddTextRow(record);
          }
          // With a limit of 2, the first row gives true and the second false: no further record is
          // wanted.
          return static_cast<std::size_t>(table->RowCount()) < wanted;
        },
        static_cast<std::size_t>(table->ColumnList().Count()));
    MarkedText text(reader, utf8, arguments.encodingGiven);
    std::string csvName;
    try {
      if (!ReadInputInPieces(source.file, csvName, [&](std::string_view piece) { text.Feed(piece); })) return false;
      text.Finish();
    } catch (const CsvError& e) {
      // The name is set before the first piece arrives, so it is known here for standard input
      // too.
      Diagnostic d = ErrorIn(csvName, e.reason);
      d.position = e.position;
      Report(std::move(d));
      return false;
    }
    if (text.MarkFound() && !arguments.encodingGiven) {
      Diagnostic d = ErrorIn(csvName, "the file starts with a UTF-8 byte-order mark and is read as UTF-8");
      d.severity = Severity::Warning;
      d.position = FormPosition{};
      d.code = "utf8-csv";
      Report(std::move(d));
    }
  }
  return true;
}

} // namespace corvane::cli
