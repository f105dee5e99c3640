/*
 * Turns line-based table text into JSON objects and passes them to a callback together with their
 * line number. ReadRecords checks the path and fetches the text, then ParseRecords splits, trims
 * and parses it. Records are handed over one by one, so those before a bad line have already
 * reached the callback when TableError is thrown.
 */
#include "framework/tables/table_manager.h"

#include "framework/platform/services.h"

namespace WQ {

TableError::TableError(std::string path, int line, std::string reason)
    : std::runtime_error("table " + path + (line > 0 ? " line " + std::to_string(line) : std::string()) + ": " +
                         reason),
      m_path(std::move(path)),
      m_line(line),
      m_reason(std::move(reason)) {}

namespace {

std::string_view Trim(std::string_view text) {
    const char* space = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

} // namespace

void TableManager::ParseRecords(std::string_view path, std::string_view text,
                                const std::function<void(const nlohmann::json& object, int line)>& onRecord) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The text "[\n{A},\n{B}\n]" gives four pieces, of which 1 and 2 are read. A last record
    // therefore needs a line feed after it, or it counts as the closing piece.
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        std::string_view piece = Trim(pieces[i]);
        // One trailing comma is cut, and the second trim removes blanks that stood before it.
        if (!piece.empty() && piece.back() == ',') piece = Trim(piece.substr(0, piece.size() - 1));
        if (piece.empty()) continue;
        const int line = static_cast<int>(i) + 1;
        // With exceptions switched off, bad JSON comes back as a discarded value and can be
        // reported with its table and line.
        nlohmann::json object = nlohmann::json::parse(piece, nullptr, false);
        if (object.is_discarded()) throw TableError(std::string(path), line, "the line is not valid JSON");
        if (!object.is_object()) throw TableError(std::string(path), line, "the line is not a JSON object");
        onRecord(object, line);
    }
}

void TableManager::ReadRecords(std::string_view path,
                               const std::function<void(const nlohmann::json& object, int line)>& onRecord) {
    if (!Services::IsSafeResourcePath(path)) throw TableError(std::string(path), 0, "not a resource path");
    const std::optional<std::string> text = Services::ReadResourceText(path);
    if (!text) throw TableError(std::string(path), 0, "the table resource is missing or unreadable");
    ParseRecords(path, *text, onRecord);
}

} // namespace WQ
