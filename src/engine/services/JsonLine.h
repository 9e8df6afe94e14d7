#pragma once
#include <string>
#include <string_view>

namespace engine::services {

// Pieces of a one-line JSON object appended to a buffer the caller keeps, so an event line costs no
// allocation once the buffer has grown. The text is what the JSON library writes for the same values.

/// `"text"` with JSON's escapes, UTF-8 kept as it is; bytes that are not UTF-8 are replaced.
void AppendJsonString(std::string& line, std::string_view text);
/// `"key":`, after a comma unless it is the first key of its object.
void AppendJsonKey(std::string& line, std::string_view key);
/// A whole number without a fraction ("value":40), as the services show them; another number as
/// its shortest text that reads back the same; infinity or NaN, which JSON has not, as null.
void AppendJsonNumber(std::string& line, double value);

}  // namespace engine::services
