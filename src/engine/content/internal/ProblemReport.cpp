/*
 * Builds messages that name a place in a content file and collects them by severity. FieldSteps
 * lengthen the field path on the way into nested data and cut it back on the way out, so Add turns
 * the place into text at once, while the steps are alive.
 */
#include "engine/content/internal/ProblemReport.h"

#include <cstdio>
#include <iterator>

#include "engine/core/Log.h"

namespace engine::content {

// The length is saved before appending, and the destructor cuts back to it, so nested steps must
// end in reverse order. Adding "points" to "Chunk" saves 5 and gives "Chunk.points".
FieldStep::FieldStep(Location& where, std::string_view name) : where_(where), previousSize_(where.field.size()) {
    if (!where.field.empty()) where.field += '.';
    where.field += name;
}

FieldStep::FieldStep(Location& where, std::size_t index) : where_(where), previousSize_(where.field.size()) {
    where.field += '[';
    where.field += std::to_string(index);
    where.field += ']';
}

void ProblemReport::Add(const Location& where, std::string_view message) {
    problems_.push_back(DescribeProblem(where, message));
}

std::vector<std::string> ProblemReport::Take() {
    std::vector<std::string> all = std::move(problems_);
    for (std::vector<std::string>* soft : {&bindingProblems_, &warnings_}) {
        all.insert(all.end(), std::make_move_iterator(soft->begin()), std::make_move_iterator(soft->end()));
        soft->clear();
    }
    // A moved-from vector has unspecified contents, so clearing it makes the report truly empty.
    problems_.clear();
    return all;
}

void LogReport(const ProblemReport& report) {
    for (const std::string& problem : report.problems()) Log::Error(problem);
    for (const std::string& warning : report.warnings()) Log::Warning(warning);
}

std::string DescribePlace(const Location& where) {
    std::string text(where.file);
    if (!where.object.empty()) {
        text += ": ";
        text += where.object;
        // The separator is written only when a field follows, so a place never ends in one.
        if (!where.field.empty()) text += " \u203A ";
    } else if (!where.field.empty()) {
        text += ": ";
    }
    text += where.field;
    return text;
}

std::string DescribeProblem(const Location& where, std::string_view message) {
    std::string text = DescribePlace(where);
    text += ": ";
    text += message;
    return text;
}

std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

}  // namespace engine::content
