/*
 * Builds the text of content problems: nested FieldStep objects extend one shared field path, and
 * Add joins that place and a message into a single line.
 */
#include "engine/content/internal/ProblemReport.h"

#include <cstdio>

namespace engine::content {

// The old length is saved before anything is appended, and the destructor cuts back to it, so
// steps on one location must end in reverse order. From "Chunk", a step "points" gives
// "Chunk.points" and later returns to length 5.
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
    std::string text = where.file;
    text += ": ";
    if (!where.object.empty()) {
        text += where.object;
        text += where.field.empty() ? ": " : " \u203A ";
    }
    if (!where.field.empty()) {
        text += where.field;
        text += ": ";
    }
    text += message;
    problems_.push_back(std::move(text));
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
